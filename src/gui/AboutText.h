#pragma once
// What the About box says: the version, and the libraries the programs use with their
// licences.

#include <QString>

QString AboutText();
