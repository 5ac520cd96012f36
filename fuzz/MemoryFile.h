#pragma once
// A file in memory that the fuzz targets' readers open by name (/proc/self/fd/N) as they
// open any file, refilled with each input.

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "FuzzChecks.h"

struct MemoryFile {
    explicit MemoryFile(const char* label) : fd(memfd_create(label, 0)), name("/proc/self/fd/" + std::to_string(fd))
    {
        if (fd < 0)
            Fail("no memfd");
    }
    void Hold(std::string_view bytes) const
    {
        if (ftruncate(fd, 0) != 0 || pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            Fail("memfd write");
    }
    int fd;
    std::string name;
};
