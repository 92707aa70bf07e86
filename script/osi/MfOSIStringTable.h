#pragma once
// A loaded string-table block used in place: its first 32-bit word counts the values that
// share it, the second is the entry count, and the entries (length byte, text, zero byte)
// begin at byte 16.

#include "foundation/MfTypes.h"

#include <cstdlib>

inline constexpr MtULong kOSIStringTableHeader = 16;

void MrOSIRetainStringTable(MtUInt8* block);
// Lowers the count; frees the block (allocated with malloc) when it reaches 0.
void MrOSIReleaseStringTable(MtUInt8* block);

MtULong MrOSIStringTableCount(const MtUInt8* block);
// Entry index (below the count): its text and length.
const char* MrOSIStringTableEntry(const MtUInt8* block, MtULong index, MtULong& length);
