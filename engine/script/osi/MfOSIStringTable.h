#pragma once
// A loaded string-table block used in place: its first 32-bit word counts the values that
// share it, the second is the entry count, and the entries (length byte, text, zero byte)
// begin at byte 16.

#include "base/MfTypes.h"
#include "script/osi/MfOSIVariant.h"

inline constexpr MtULong kOSIStringTableHeader = 16;

// The script value of a string-table file as MrBlockFileLoad loaded it: the value takes the
// block over and holds its one reference. A block whose entries do not lie wholly inside its
// size is released and refused with the script error "Malformed string table", so reading an
// entry never steps past the block.
McOSIVariant MrOSIMakeStringTable(void* block, MtULong size);

void MrOSIRetainStringTable(MtUInt8* block);
// Lowers the count; releases the block when it reaches 0.
void MrOSIReleaseStringTable(MtUInt8* block);

MtULong MrOSIStringTableCount(const MtUInt8* block);
// Entry index (below the count): its text and length.
const char* MrOSIStringTableEntry(const MtUInt8* block, MtULong index, MtULong& length);
