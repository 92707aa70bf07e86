/*
 * Writes the bytes to path with ".partial" appended, then renames the result to path.
 */
#include "foundation/MfWholeFile.h"

#include <cstdio>
#include <string>

bool MrWriteWholeFile(const char* path, std::span<const MtUInt8> bytes)
{
    const std::string temporary = std::string(path) + ".partial";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close comes first in the test, so it happens on every path and a flush that fails there
    // stops the rename.
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
