#pragma once
// A bitmap font for on-screen text, held by the text objects that draw with it. This form keeps
// the font's path, colour and scale and draws every character as a filled cell of the font's
// colour; the glyph tiles of the font's archive replace the cells when the font reader lands.

#include "foundation/MfFixedString.h"
#include "foundation/MfRGBAFloats.h"
#include "foundation/MfReferenceCountable.h"

class McTileFont : public MxReferenceCountable {
public:
    explicit McTileFont(const McFixedStringTemplate<255>& path) : mPath(path) {}

    // Each component divided by 255.
    void SetColor(MtLong red, MtLong green, MtLong blue, MtLong alpha);
    // Draws the text from (x, y), its base line, with the given scales.
    void Draw(const char* text, float x, float y, float z, float xScale, float yScale) const;

    // The advance of one character before scaling, in pixels.
    static constexpr float kCellWidth = 3.2f;
    // The filled part of a cell for a full stop, the only character the game draws this way.
    static constexpr float kDotSize = 1.6f;

    McFixedStringTemplate<255> mPath;
    McRGBAFloats mDiffuseColor{1.0f, 1.0f, 1.0f, 1.0f};
};
