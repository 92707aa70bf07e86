#pragma once
// LZSS encoder producing exactly what MrDecodeLZSS reads: a 4,096-byte ring pre-filled
// with spaces, writing from 0xFEE, flag bytes least significant bit first (1 = literal),
// references of 3 to 18 bytes as position (12 bits) and length - 3 (4 bits).

#include "base/MfTypes.h"

#include <span>
#include <vector>

std::vector<MtUInt8> MrEncodeLZSS(std::span<const MtUInt8> input);
