#pragma once
// Puts a fuzz input into a file of its own for the readers that open files by path.

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

inline const std::string& MrFuzzFolder()
{
    static const std::string folder = [] {
        std::string pattern = "/tmp/quarvine-fuzz-XXXXXX";
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

inline std::string MrWriteFuzzFile(const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = MrFuzzFolder() + "/" + name;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}
