#pragma once
// One directory entry of a block archive (".blk"), 56 bytes on disk, little-endian:
// name[40] (NUL-terminated bare file name), stored size, decoded size, flags, offset.

#include "base/MfTypes.h"

struct McBlock {
    static constexpr MtULong kNameSize = 40;
    static constexpr MtULong kEntrySize = 56;
    static constexpr MtULong kCodedFlag = 0x1;

    char mName[kNameSize];
    MtULong mBlkSize = 0;
    MtULong mFullSize = 0;
    MtULong mFlags = 0;
    MtULong mOffset = 0;

    // Reads an entry from its 56 on-disk bytes; false when the name is empty (a zeroed
    // directory names nothing) or has no terminator.
    bool Read(const MtUInt8* bytes);

    // The directory's name order: A-Z fold to lower case, bytes compare unsigned, a proper
    // prefix sorts first; -1, 0 or 1.
    static int StrCmp(const char* a, const char* b);
};

inline bool operator<(const char* name, const McBlock& entry)
{
    return McBlock::StrCmp(name, entry.mName) < 0;
}

inline bool operator==(const char* name, const McBlock& entry)
{
    return McBlock::StrCmp(name, entry.mName) == 0;
}
