#include "overlay/Fonts/MfTileFont.h"

#include "overlay/Hud/GfHudQuad.h"

void McTileFont::SetColor(MtLong red, MtLong green, MtLong blue, MtLong alpha)
{
    mDiffuseColor =
        McRGBAFloats(float(red) / 255.0f, float(green) / 255.0f, float(blue) / 255.0f, float(alpha) / 255.0f);
}

void McTileFont::Draw(const char* text, float x, float y, float z, float xScale, float yScale) const
{
    const float advance = kCellWidth * xScale;
    const float width = kDotSize * xScale;
    const float height = kDotSize * yScale;
    for (const char* c = text; *c; ++c, x += advance)
        if (*c != ' ')
            MrDrawHudQuad(x, y - height, x + width, y, z, nullptr, mDiffuseColor);
}
