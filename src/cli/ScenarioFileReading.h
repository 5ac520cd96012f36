#pragma once
// A scenario file as torix-cli's --scenario reads it (app/ScenarioFile.h): FileError when it
// cannot be read, ScenarioFileError naming the line of a bad one.

#include <string>

#include "app/ScenarioFile.h"

ScenarioText ReadScenarioFile(const std::string& path);
