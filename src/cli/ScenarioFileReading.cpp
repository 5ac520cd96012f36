/*
 * Copies the whole file in binary mode into a string before parsing; errno is cleared first so a
 * failed open reports its own cause.
 */
#include "cli/ScenarioFileReading.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/FileError.h"

ScenarioText ReadScenarioFile(const std::string& path)
{
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        throw FileErrorOf(errno, FileOperation::Read, std::filesystem::absolute(path).lexically_normal().string());
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScenarioFile(text.str(), path);
}
