#pragma once
// A bitmap font for on-screen text: one ".col" archive holding the metrics file ".fnt" and one
// picture (tile) per character cell, all loaded by the constructor. Strings are drawn as one
// textured quad per glyph in the current camera's coordinates (the HUD's screen pixels for
// text objects), the pen's y being the bottom edge of the cell.
//
// Strings are walked byte by byte; a byte 0xF0 to 0xFE starts a two-byte character (first
// byte x 256 + second), 0x0A breaks the line, 0x20 is a space and 0xFF an escape.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfRGBAFloats.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfDrawableMaterial.h"
#include "render/MfFastMatrix.h"
#include "render/MfSprite.h"
#include "script/osi/MfOSIClassName.h"

#include <vector>

// Vertical and horizontal parts are or-ed together.
enum MeFontJustify : MtUInt16 {
    kFontVBaseLine = 0,
    kFontVTop = 1,
    kFontVBottom = 2,
    kFontVCenter = 4,
    kFontHLeft = 0,
    kFontHCenter = 256,
    kFontHRight = 512,
    kFontHJustificationMask = 0xFF00,
    kFontVJustificationMask = 0x00FF,
};

struct MsFontHeader {
    MtULong numberOfCharacters = 0;
    MtULong charWidth = 0;
    MtULong charHeight = 0;
    MtULong baseline = 0;
    MtLong kerning = 0;
    MtLong spaceWidth = 0;
    // Over every record, also those lookups never reach.
    MtULong minWidth = 0xFFFFFFFFu;
    MtULong maxWidth = 0;
};

struct MsFontCharacter {
    MtUInt16 ascii = 0;
    MtULong width = 0;
    MtULong height = 0;
    MtULong xOffset = 0;
    MtULong yOffset = 0;
    // The tile's path in the font's volume, without extension.
    McFixedStringTemplate<255> texture;
};

class McTileFont : public MxReferenceCountable {
public:
    // Called at an escape byte with the string and the byte's index; returns where the walk
    // goes on.
    using MtEscapeCallback = MtULong (*)(const _McBaseString& text, MtULong index);

    // Loads the font named by path (without extension). A metrics file cut short, counting more
    // characters than it has cells, or with a glyph outside its cell is refused, and a font
    // whose files cannot be read is not loaded, each with one release-log line: the font then
    // has no characters, draws nothing and measures every text as empty.
    explicit McTileFont(const McFixedStringTemplate<255>& path);

    // Each component 0 to 255, stored divided by 255.
    void SetColor(MtLong red, MtLong green, MtLong blue, MtLong alpha);

    // Draws text from the pen position (x, y); z is not used (the glyphs stand at -7499).
    // 100 while transparent or alpha-tested and outside the transparent bucket (nothing drawn),
    // else -1.
    MtLong Draw(float x, float y, float z, const _McBaseString& text);
    // Moves (x, y) by the justification flags, then draws.
    MtLong DrawJust(MeFontJustify justify, float x, float y, float z, const _McBaseString& text);
    // Stretches the first line to fill the box (no wrapping, no clipping); the scales are
    // back as they were afterwards. A first line of no width or height is drawn unstretched.
    MtLong DrawBox(float xMin, float yMin, float xMax, float yMax, float z, const _McBaseString& text);

    // Measures use the file's kerning, whatever mKerning holds.
    float GetWidth(MtUInt16 code) const;
    float GetHeight(MtUInt16 code) const;
    // The first line's width without the kerning after its last character; 0 when that is
    // negative.
    MtULong GetStrLen(const _McBaseString& text) const;
    // The first line's height; descent receives its part below the base line.
    MtULong GetStrHeight(const _McBaseString& text, float& descent) const;
    // The first of the looked-up records with the code, or -1.
    MtLong FindCharacter(MtUInt16 code) const;

    float mXScale = 1.0f;
    float mYScale = 1.0f;
    McRGBAFloats mDiffuseColor{1.0f, 1.0f, 1.0f, 1.0f};
    MtLong mKerning = 0;
    MsFontHeader mFontHeader;
    std::vector<MsFontCharacter> mChar;
    MtEscapeCallback mFunctionCallback = nullptr;
    bool mDoTransparency = true;
    bool mDoAlphaChannel = true;
    bool mLinear = true;
    float mTransparentValue = 1.0f;
    MeAlphaStyle mAlphaStyle = kBlend;
    McFastMatrix mScale;
    McFastMatrix mRotate;
    // Element k is the tile of record k.
    std::vector<McAutoRefPtr<McDrawableMaterial>> mTexture;

private:
    // The metrics and the tiles; the reason when the metrics file is refused, else null.
    const char* Load(const McFixedStringTemplate<255>& path);
    void DrawGlyph(MtULong record, float x, float y, float width, float height);
};

// Reads a metrics file's header and its rows x columns records into header and characters
// (tile names left empty); false, with the reason, for a file cut short, more characters than
// cells, or a glyph outside its cell.
bool GrReadFontMetrics(const MtUInt8* bytes, MtUInt64 size, MsFontHeader& header,
                       std::vector<MsFontCharacter>& characters, MtULong& rows, MtULong& columns,
                       const char*& reason);

OSI_SCRIPT_CLASS(McTileFont);
// Keeps the script class "McTileFont" in a static link.
void GrLinkTileFontScript();
