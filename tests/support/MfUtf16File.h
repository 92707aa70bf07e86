#pragma once
// The bytes of a text file an editor saves as "Unicode": the byte-order mark, then each UTF-16
// unit in the byte order asked for; or the units alone, as tools that save "UTF-16LE" write them.
// For tests of readers that take such files.

#include <string>
#include <string_view>

inline std::string MrUtf16Units(std::u16string_view units, bool bigEndian)
{
    std::string bytes;
    for (const char16_t unit : units) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

inline std::string MrUtf16File(std::u16string_view units, bool bigEndian)
{
    return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + MrUtf16Units(units, bigEndian);
}
