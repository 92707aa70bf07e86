// Measuring with a tile font: one character, and the first line of a string. Measures use the
// file's kerning; escapes and the character after them are not measured.
#include "overlay/Fonts/MfFontWalk.h"
#include "overlay/Fonts/MfTileFont.h"

#include <cmath>

namespace {

// Toward zero; a negative width counts as none, one beyond 32 bits as the largest.
MtULong WholePixels(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return MtULong(value);
}

} // namespace

float McTileFont::GetWidth(MtUInt16 code) const
{
    const MtLong kerning = mFontHeader.kerning;
    if (code == 0x20)
        return float(MtLong(MtULong(mFontHeader.spaceWidth) + MtULong(kerning))) * mXScale;
    const MtLong j = FindCharacter(code);
    const MtULong width = j >= 0 ? mChar[std::size_t(j)].width : mFontHeader.maxWidth;
    // The sum wraps as an unsigned 32-bit number when a negative kerning exceeds the width.
    return float(MtULong(width + MtULong(kerning))) * mXScale;
}

float McTileFont::GetHeight(MtUInt16 code) const
{
    if (code == 0x20)
        return 0.0f;
    const MtLong j = FindCharacter(code);
    return float(j >= 0 ? mChar[std::size_t(j)].height : mFontHeader.charHeight) * mYScale;
}

MtULong McTileFont::GetStrLen(const _McBaseString& text) const
{
    const char* s = text.c_str();
    const MtULong n = text.length();
    float total = 0.0f;
    for (MtULong i = 0; i < n;) {
        const MtFontCharacter c = GrFontCharacterAt(s, n, i);
        if (c.IsLineBreak())
            break;
        if (c.IsEscape()) {
            i = GrSkipEscape(s, n, i);
            continue;
        }
        total += GetWidth(c.mCode);
        i = c.mNext;
    }
    return WholePixels(total - float(mFontHeader.kerning) * mXScale);
}

MtULong McTileFont::GetStrHeight(const _McBaseString& text, float& descent) const
{
    const char* s = text.c_str();
    const MtULong n = text.length();
    const MtULong baseline = mFontHeader.baseline;
    float ascent = 0.0f;
    descent = 0.0f;
    for (MtULong i = 0; i < n;) {
        const MtFontCharacter c = GrFontCharacterAt(s, n, i);
        if (c.IsLineBreak())
            break;
        if (c.IsEscape()) {
            i = GrSkipEscape(s, n, i);
            continue;
        }
        i = c.mNext;
        const float h = GetHeight(c.mCode);
        const MtLong j = FindCharacter(c.mCode);
        // A character without a record stands as a full cell from the top; a space adds nothing.
        if (j < 0 && c.IsSpace())
            continue;
        const MtULong yOffset = j >= 0 ? mChar[std::size_t(j)].yOffset : 0;
        const float a = float(MtULong(baseline - yOffset));
        if (a > ascent && baseline >= yOffset)
            ascent = a;
        const float t = baseline > yOffset ? h - a : h;
        if (t > descent)
            descent = t;
    }
    return WholePixels(descent + ascent);
}
