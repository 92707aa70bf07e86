/*
 * Checks a loaded string-table block once, then reads its entries in place and counts the values
 * that share it. MrOSIMakeStringTable must have accepted a block before the other functions get
 * it, since they test no bounds. The share count lives in the block's own first word, and the
 * release that brings it to 0 frees the block.
 */
#include "script/osi/MfOSIStringTable.h"

#include "foundation/MfBlockFileLoad.h"
#include "script/osi/MfOSIError.h"

#include <cstring>

McOSIVariant MrOSIMakeStringTable(void* data, MtULong size)
{
    auto* block = static_cast<MtUInt8*>(data);
    bool whole = block && size >= kOSIStringTableHeader;
    if (whole) {
        MtULong count = MrOSIStringTableCount(block);
        MtULong position = kOSIStringTableHeader;
        // Steps from length byte to length byte: an entry of length 3 takes 5 bytes, so one at 16
        // puts the next at 21. Testing position < size first keeps the unsigned subtraction from
        // wrapping.
        for (MtULong i = 0; whole && i < count; ++i) {
            // Each entry needs its length byte, its text and its zero byte.
            whole = position < size && size - position >= block[position] + 2u;
            if (whole)
                position += block[position] + 2u;
        }
    }
    if (!whole) {
        MrBlockFileRelease(data);
        MrOSIError("Malformed string table");
    }
    // Whatever the file held in the first word is replaced, so the new value starts as the sole
    // holder.
    const MtULong one = 1;
    std::memcpy(block, &one, 4);
    return McOSIVariant::Pointer(kOSIStringTable, block);
}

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
        MrBlockFileRelease(block);
}

MtULong MrOSIStringTableCount(const MtUInt8* block)
{
    return MtULong(block[4]) | (MtULong(block[5]) << 8) | (MtULong(block[6]) << 16) |
           (MtULong(block[7]) << 24);
}

const char* MrOSIStringTableEntry(const MtUInt8* block, MtULong index, MtULong& length)
{
    // Entries differ in length, so reaching one means walking over all those before it. The index
    // is not checked here.
    const MtUInt8* entry = block + kOSIStringTableHeader;
    for (MtULong i = 0; i < index; ++i)
        entry += entry[0] + 2u;
    length = entry[0];
    return reinterpret_cast<const char*>(entry + 1);
}
