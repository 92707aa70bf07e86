/*
 * Replaces a file's contents with the given bytes, untranslated.
 */
#include "tools/formats/MfFormatFile.h"

#include <fstream>

bool MrWriteFormatFile(const std::filesystem::path& path, std::span<const MtUInt8> bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing brings out errors still hidden by buffering; a failed open or write also yields
    // false.
    return bool(file.flush());
}
