#pragma once
// The help page on the input files of the file commands: README's section on them, in
// Markdown, taken from README when the build is configured, so the text is written once.

#include <QString>

QString InputFilesHelp();
