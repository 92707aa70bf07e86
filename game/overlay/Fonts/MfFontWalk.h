#pragma once
// One step of the walk through a tile font's string: the character at an index and where the
// next one starts. A lead byte 0xF0 to 0xFE takes the following byte as well (the terminating
// zero when it is the last one); the line break, space and escape are one-byte characters only.

#include "base/MfTypes.h"

struct MtFontCharacter {
    MtUInt16 mCode;
    MtULong mNext;
    bool mSingle;

    bool IsLineBreak() const { return mSingle && mCode == 0x0A; }
    bool IsSpace() const { return mSingle && mCode == 0x20; }
    bool IsEscape() const { return mSingle && mCode == 0xFF; }
};

inline MtFontCharacter GrFontCharacterAt(const char* text, MtULong length, MtULong index)
{
    const auto first = static_cast<unsigned char>(text[index]);
    if (first < 0xF0 || first == 0xFF)
        return {first, index + 1, true};
    const auto second = index + 1 < length ? static_cast<unsigned char>(text[index + 1]) : 0u;
    return {MtUInt16(first << 8 | second), index + 2, false};
}

// Past an escape byte and the character after it.
inline MtULong GrSkipEscape(const char* text, MtULong length, MtULong escape)
{
    const MtULong next = escape + 1;
    return next < length ? GrFontCharacterAt(text, length, next).mNext : next;
}
