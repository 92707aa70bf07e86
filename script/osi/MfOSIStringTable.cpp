/*
 * Keeps the number of sharers of a string-table block inside the block itself, and finds entries
 * by walking from the first one.
 */
#include "script/osi/MfOSIStringTable.h"

#include <cstring>

void MrOSIRetainStringTable(MtUInt8* block)
{
    MtULong count;
    std::memcpy(&count, block, 4);
    ++count;
    std::memcpy(block, &count, 4);
}

void MrOSIReleaseStringTable(MtUInt8* block)
{
    if (!block)
        return;
    MtULong count;
    std::memcpy(&count, block, 4);
    --count;
    std::memcpy(block, &count, 4);
    if (count == 0)
        std::free(block);
}

MtULong MrOSIStringTableCount(const MtUInt8* block)
{
    return MtULong(block[4]) | (MtULong(block[5]) << 8) | (MtULong(block[6]) << 16) |
           (MtULong(block[7]) << 24);
}

const char* MrOSIStringTableEntry(const MtUInt8* block, MtULong index, MtULong& length)
{
    const MtUInt8* entry = block + kOSIStringTableHeader;
    // Each step passes the length byte, the text and its zero byte: a length of 3 moves on 5
    // bytes.
    for (MtULong i = 0; i < index; ++i)
        entry += entry[0] + 2u;
    length = entry[0];
    return reinterpret_cast<const char*>(entry + 1);
}
