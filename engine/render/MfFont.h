#pragma once
// A bitmap font: one texture holds a grid of equal character cells, and a line of text is
// drawn by selecting one cell per character and stepping the quad along the line.

#include "base/MfTypes.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfFixedString.h"
#include "render/MfSprite.h"

class McFont : public McSprite {
public:
    MR_DECLARE_TYPE_INFO(McFont)

    // A billboard with no text.
    McFont();
    // A 2D font; the grid counts are kept to 16 bits, and a count of 0 there is taken as 1.
    McFont(const _McBaseString& textureName, MtULong columns, MtULong rows, MtULong firstCharacter,
           const _McBaseString& text, MtULong characterWidth, MtULong characterHeight);

    void SetText(const McFixedStringTemplate<255>& text);
    // May be negative: the characters move closer together.
    void SetInterCharSpacing(float spacing);

    McFixedStringTemplate<255> mText;
    MtULong mFirstCharacter = 0;
    float mInterCharSpacing = 0.0f;

protected:
    // One cell per character, each one character width plus the spacing to the right of the last.
    void DoRender() override;
};
