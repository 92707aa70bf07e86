#pragma once
// The sample's 5 by 7 pixel glyphs of the capitals and the digits, drawn into its HUD font, onto
// the editors' button labels and onto the status screen's pictures.

#include "base/MfTypes.h"

#include <cctype>
#include <string_view>
#include <vector>

// Glyphs of 5 by 7 pixels, a row a string, '#' lit.
struct MtGlyph {
    char character;
    const char* rows[7];
};

// clang-format off
inline constexpr MtGlyph kSampleGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
};
// clang-format on

// The glyph of a character, small letters as capitals; null for one the table has not.
inline const MtGlyph* MrFindSampleGlyph(char character)
{
    const char capital = char(std::toupper(static_cast<unsigned char>(character)));
    for (const MtGlyph& glyph : kSampleGlyphs)
        if (glyph.character == capital)
            return &glyph;
    return nullptr;
}

// Glyphs are set this many pixels apart (at scale 1).
inline constexpr int kSampleGlyphAdvance = 6;

// The text's width in pixels at the scale.
inline int MrSampleTextWidth(std::string_view text, int scale = 1)
{
    return text.empty() ? 0 : (int(text.size()) * kSampleGlyphAdvance - 1) * scale;
}

// Lights the text's pixels in the colour in a picture `width` pixels wide, rows from the top, with
// the text's top left at (left, top) and each glyph pixel `scale` by `scale`. A character without
// a glyph leaves a gap; what falls outside the picture is left out.
inline void MrDrawSampleText(std::vector<MtULong>& pixels, int width, int left, int top,
                             std::string_view text, MtULong colour, int scale = 1)
{
    const int height = width > 0 ? int(pixels.size()) / width : 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const MtGlyph* glyph = MrFindSampleGlyph(text[i]);
        if (!glyph)
            continue;
        const int x0 = left + int(i) * kSampleGlyphAdvance * scale;
        for (int y = 0; y < 7 * scale; ++y)
            for (int x = 0; x < 5 * scale; ++x)
                if (glyph->rows[y / scale][x / scale] == '#' && x0 + x >= 0 && x0 + x < width &&
                    top + y >= 0 && top + y < height)
                    pixels[std::size_t((top + y) * width + x0 + x)] = colour;
    }
}
