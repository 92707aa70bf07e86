#pragma once
// Run-length encoder producing what MrDecodeRLE reads: a header byte with bit 7 set
// copies the next (h & 0x7F) bytes; a header below 0x80 repeats the next byte h times.

#include "base/MfTypes.h"

#include <span>
#include <vector>

std::vector<MtUInt8> MrEncodeRLE(std::span<const MtUInt8> input);
