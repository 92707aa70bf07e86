#pragma once
// Writes a whole file for the format writers: false when it cannot be written.

#include "base/MfTypes.h"

#include <filesystem>
#include <span>

bool MrWriteFormatFile(const std::filesystem::path& path, std::span<const MtUInt8> bytes);
