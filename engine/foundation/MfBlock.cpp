/*
 * Decodes one archive directory entry and defines the name order that directory lookups depend on.
 */
#include "foundation/MfBlock.h"

#include "foundation/MfLittleEndian.h"

#include <cstring>

bool McBlock::Read(const MtUInt8* bytes)
{
    // The terminator must lie within the 40 name bytes, or StrCmp would later run past mName. A
    // refused entry leaves the object unchanged.
    if (bytes[0] == 0 || !std::memchr(bytes, 0, kNameSize))
        return false;
    std::memcpy(mName, bytes, kNameSize);
    mBlkSize = MrLoadLE32(bytes + 40);
    mFullSize = MrLoadLE32(bytes + 44);
    mFlags = MrLoadLE32(bytes + 48);
    mOffset = MrLoadLE32(bytes + 52);
    return true;
}

int McBlock::StrCmp(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (!*a || !*b)
            return *a ? 1 : (*b ? -1 : 0);
        // Letters fold to lower case, so '_' (0x5F) sorts before every letter.
        auto fold = [](char c) {
            const auto byte = MtUInt8(c);
            return byte >= 'A' && byte <= 'Z' ? MtUInt8(byte | 0x20) : byte;
        };
        const MtUInt8 x = fold(*a), y = fold(*b);
        if (x != y)
            return x < y ? -1 : 1;
    }
}
