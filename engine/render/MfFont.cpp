/*
 * Draws a text line by moving one sprite quad: for each character it selects a grid cell, lets
 * McSprite draw it, and steps the offset.
 */
#include "render/MfFont.h"

MR_DEFINE_TYPE_INFO(McFont, McSprite)

namespace {

// Cell selection divides by the counts, so a count that is 0 in its low 16 bits becomes 1.
MtUInt16 GridCount(MtULong count)
{
    // The cast drops the high bits, so 65536 becomes 0 and is then raised to 1.
    const MtUInt16 kept = MtUInt16(count);
    return kept ? kept : 1;
}

} // namespace

McFont::McFont() = default;

McFont::McFont(const _McBaseString& textureName, MtULong columns, MtULong rows, MtULong firstCharacter,
               const _McBaseString& text, MtULong characterWidth, MtULong characterHeight)
    : McSprite(textureName, float(characterWidth), float(characterHeight)), mFirstCharacter(firstCharacter)
{
    mText = text;
    mStyle = k2D;
    mGridCountX = GridCount(columns);
    mGridCountY = GridCount(rows);
}

void McFont::SetText(const McFixedStringTemplate<255>& text)
{
    mText = text;
}

void McFont::SetInterCharSpacing(float spacing)
{
    mInterCharSpacing = spacing;
}

void McFont::DoRender()
{
    const MtULong count = mText.length();
    // The last draw left the offset at the end of its line.
    mOffsetX = 0.0f;
    mOffsetY = 0.0f;
    const float advance = 2.0f * mHalfWidth + mInterCharSpacing;
    for (MtULong i = 0; i < count; ++i) {
        // Going through MtUInt8 keeps codes above 127 positive. With first character 32, 'A' (65)
        // selects cell 33.
        SetGridToDraw(MtUInt16(MtULong(MtUInt8(mText[i])) - mFirstCharacter));
        McSprite::DoRender();
        mOffsetX += advance;
    }
}
