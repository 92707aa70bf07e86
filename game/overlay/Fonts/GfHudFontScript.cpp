// The script class "GcHudFont": scripts make lines of HUD text; most of its functions write
// the font's fields directly.
#include "overlay/Fonts/GfHudFont.h"
#include "script/osi/MfOSIBinding.h"

namespace {

GcHudFont* Create(const _McBaseString& textureName, MtULong columns, MtULong rows, MtULong firstCharacter,
                  const _McBaseString& text, MtULong cellWidth, MtULong cellHeight)
{
    return new GcHudFont(textureName, columns, rows, firstCharacter, text, cellWidth, cellHeight);
}

// The left edge is worked out anew at each render, so a right-aligned or centred line moves by
// itself to fit the new text.
void SetText(GcHudFont* font, const _McBaseString& text)
{
    font->SetText(McFixedStringTemplate<255>(text));
}

// A negative spacing draws the glyphs closer together. GetWidth does not change with it.
void SetInterCharSpacing(GcHudFont* font, float spacing)
{
    font->SetInterCharSpacing(spacing);
}

// The sizes read as unsigned, so a negative one becomes a huge cell.
void SetFontSize(GcHudFont* font, MtULong width, MtULong height)
{
    // The font keeps half sizes: a width of 15 is stored as 7.5, and RenderFont doubles it again.
    font->mHalfWidth = float(double(width) * 0.5);
    font->mHalfHeight = float(double(height) * 0.5);
}

void SetZDepth(GcHudFont* font, float z)
{
    font->mZDepth = z;
}

// Does two things: Render waits for the transparent bucket, and RenderFont multiplies the colour's
// alpha by the value from SetTransparency.
void EnableTransparency(GcHudFont* font, bool on)
{
    font->mDoTransparency = on;
}

// Only makes Render wait for the transparent bucket; the SetTransparency value is not applied
// through this switch.
void EnableAlphaChannel(GcHudFont* font, bool on)
{
    font->mDoAlphaChannel = on;
}

void SetColor(GcHudFont* font, MtRGBABytes colour)
{
    // Bytes become fractions: 255 gives 1.0 and 51 gives 0.2.
    constexpr double kByte = 1.0 / 255.0;
    font->mColor = McRGBAFloats(float(colour.mRed * kByte), float(colour.mGreen * kByte),
                                float(colour.mBlue * kByte), float(colour.mAlpha * kByte));
}

// The switch stays as it is.
void SetTransparency(GcHudFont* font, MtULong value)
{
    // Not clamped: 255 gives 1.0, but 510 gives 2.0.
    font->mTransparentValue = float(double(value) * (1.0 / 255.0));
}

void SetJustification(GcHudFont* font, MtULong justification)
{
    // Only the low 16 bits count: 65,537 is read as 1 and aligns right, while 7 is out of range
    // and falls back to left.
    const auto low = MtUInt16(justification);
    font->mJustification = low <= GcHudFont::kCentre ? MtInt16(low) : MtInt16(GcHudFont::kLeft);
}

// The constructor of this static object registers the functions at program start. The quoted names
// are what scripts call, so renaming one breaks the scripts that use it.
const struct McHudFontScriptClass {
    McHudFontScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "GcHudFont";
        MrOSIRegisterMethod<&Create>(system, name, "Create");
        MrOSIRegisterMethod<&SetText>(system, name, "SetText");
        MrOSIRegisterMethod<&SetInterCharSpacing>(system, name, "SetInterCharSpacing");
        MrOSIRegisterMethod<&GcHudFont::SetPosition>(system, name, "SetPosition");
        MrOSIRegisterMethod<&SetFontSize>(system, name, "SetFontSize");
        MrOSIRegisterMethod<&GcHudFont::GetWidth>(system, name, "GetWidth");
        MrOSIRegisterMethod<&SetZDepth>(system, name, "SetZDepth");
        MrOSIRegisterMethod<&EnableTransparency>(system, name, "EnableTransparency");
        MrOSIRegisterMethod<&EnableAlphaChannel>(system, name, "EnableAlphaChannel");
        MrOSIRegisterMethod<&SetColor>(system, name, "SetColor");
        MrOSIRegisterMethod<&SetTransparency>(system, name, "SetTransparency");
        MrOSIRegisterMethod<&SetJustification>(system, name, "SetJustification");
    }
} theHudFontScriptClass;

} // namespace

// Empty on purpose: a call to it makes the linker take this object file from a static library, and
// the registering object above comes along.
void GrLinkHudFontScript() {}
