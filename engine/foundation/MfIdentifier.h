#pragma once
// The 32-bit name of almost everything: a text hash or a four-character constant
// (MrFourCC("main") == 0x6D61696E). 0x3F3F3F3F ("????") means no identifier.

#include "base/MfTypes.h"
#include "foundation/MfBaseString.h"

#include <compare>

class McIdentifier {
public:
    constexpr McIdentifier() = default;
    constexpr McIdentifier(MtULong value) : mIdentifier(value) {}

    constexpr bool operator==(const McIdentifier&) const = default;
    constexpr auto operator<=>(const McIdentifier&) const = default;

    // The four bytes from the most significant down, NUL-terminated.
    void GetText(char (&text)[5]) const;

    MtULong mIdentifier = 0x3F3F3F3F;
};

inline constexpr McIdentifier kNoIdentifier{0x3F3F3F3F};

// h = h * 131 + byte over the text up to its NUL (bytes unsigned, case kept, 32-bit wrap).
MtULong MrHashString(const _McBaseString& text);
