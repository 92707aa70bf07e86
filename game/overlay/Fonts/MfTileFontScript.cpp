// The script class "McTileFont": scripts load fonts and tune their colour, scale, kerning,
// transparency and filtering, and measure with them. Flags take the integer's low byte.
#include "overlay/Fonts/MfTileFont.h"
#include "script/osi/MfOSIBinding.h"

#include <cmath>

namespace {

// One 255th, so that 255 maps to 1.0.
constexpr float kByte = 0.003921568859368563f;

// Scripts get a font object even when loading fails; the constructor logs the reason and the font
// stays empty.
McTileFont* Create(const _McBaseString& path)
{
    return new McTileFont(McFixedStringTemplate<255>(path));
}

// Both drawing and measuring multiply by these scales, GetFontHeight included.
void SetScale(McTileFont* font, float x, float y)
{
    font->mXScale = x;
    font->mYScale = y;
}

// Changes the drawn spacing only; GetStrLen and GetWidth go on using the file's kerning until
// RestoreDefaultKerning makes the two agree again.
void SetKerning(McTileFont* font, MtLong kerning)
{
    font->mKerning = kerning;
}

// Unclamped: 510 gives 2.0.
void SetTransparency(McTileFont* font, MtULong value)
{
    font->mTransparentValue = float(value) * kByte;
}

void RestoreDefaultKerning(McTileFont* font)
{
    font->mKerning = font->mFontHeader.kerning;
}

void EnableLinearFilter(McTileFont* font, bool on)
{
    font->mLinear = on;
}

// Either this flag or the alpha-channel flag makes Draw blend and wait for the transparent bucket;
// both must be off for text to be drawn in the other buckets.
void EnableTransparency(McTileFont* font, bool on)
{
    font->mDoTransparency = on;
}

void EnableAlphaChannel(McTileFont* font, bool on)
{
    font->mDoAlphaChannel = on;
}

MtULong GetStrLen(McTileFont* font, const _McBaseString& text)
{
    return font->GetStrLen(text);
}

MtLong GetFontHeight(McTileFont* font)
{
    const float height = float(font->mFontHeader.charHeight) * font->mYScale;
    // A height beyond the signed range, or a NaN, gives the lowest 32-bit integer instead of an
    // undefined conversion.
    return std::fabs(height) < 2147483648.0f ? MtLong(height) : MtLong(0x80000000u);
}

// The code is cut to 16 bits, so 0x10041 finds the record of 0x41; the result is the record's
// index, or -1.
MtLong GetCharInfo(McTileFont* font, MtULong code)
{
    return font->FindCharacter(MtUInt16(code));
}

float GetWidth(McTileFont* font, MtULong code)
{
    return font->GetWidth(MtUInt16(code));
}

// The constructor registers the methods during static initialisation, so GetGlobalOSISystem has to
// be usable that early.
const struct McTileFontScriptClass {
    McTileFontScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "McTileFont";
        MrOSIRegisterMethod<&Create>(system, name, "Create");
        MrOSIRegisterMethod<&McTileFont::SetColor>(system, name, "SetColor");
        MrOSIRegisterMethod<&SetScale>(system, name, "SetScale");
        MrOSIRegisterMethod<&SetKerning>(system, name, "SetKerning");
        MrOSIRegisterMethod<&SetTransparency>(system, name, "SetTransparency");
        MrOSIRegisterMethod<&RestoreDefaultKerning>(system, name, "RestoreDefaultKerning");
        MrOSIRegisterMethod<&EnableLinearFilter>(system, name, "EnableLinearFilter");
        MrOSIRegisterMethod<&EnableTransparency>(system, name, "EnableTransparency");
        MrOSIRegisterMethod<&EnableAlphaChannel>(system, name, "EnableAlphaChannel");
        MrOSIRegisterMethod<&GetStrLen>(system, name, "GetStrLen");
        MrOSIRegisterMethod<&GetFontHeight>(system, name, "GetFontHeight");
        MrOSIRegisterMethod<&GetCharInfo>(system, name, "GetCharInfo");
        MrOSIRegisterMethod<&GetWidth>(system, name, "GetWidth");
    }
} theTileFontScriptClass;

} // namespace

// The body is empty because the reference alone makes the linker keep this object file, and with
// it the registering object above.
void GrLinkTileFontScript() {}
