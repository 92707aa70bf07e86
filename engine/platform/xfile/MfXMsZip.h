#pragma once
// The MSZIP compression of the "tzip" and "bzip" X-file forms: after the 16-byte header, a
// 32-bit size of the whole decompressed file (header included), then blocks of a 16-bit
// decompressed size, a 16-bit compressed size (the "CK" signature included), "CK" and raw
// deflate data that may refer back to the previous block's output.

#include "base/MfTypes.h"

#include <span>
#include <vector>

// Decompresses what follows the header; raises McCatchMessage{kFileBad} on damaged data.
std::vector<MtUInt8> MrXInflateMsZip(std::span<const MtUInt8> compressed);
