#pragma once
// MSZIP compression for the "tzip" and "bzip" X-file forms, the inverse of MrXInflateMsZip.

#include "base/MfTypes.h"

#include <span>
#include <vector>

// The 32-bit whole-file size (header included) and the "CK" blocks for body, the text or
// binary form after the 16-byte header.
std::vector<MtUInt8> MrXDeflateMsZip(std::span<const MtUInt8> body);
