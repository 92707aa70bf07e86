// The script class "McTextObject": scripts make text objects at a position or fitted into a
// box and change their text, font, place, justification, transparency and scale, and hand them
// to the HUD director. Flags take the integer's low byte.
#include "overlay/Fonts/MfTextObject.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// Starts with justification and box fit both off, so the text stands at the pen position until one
// is enabled.
McTextObject* Create(float x, float y, float z, McTileFont* font, const _McBaseString& text)
{
    return new McTextObject(x, y, z, font, McFixedStringTemplate<255>(text));
}

McTextObject* CreateTextObject(float xMin, float yMin, float xMax, float yMax, float z, McTileFont* font,
                               const _McBaseString& text)
{
    return McTextObject::CreateTextObject(xMin, yMin, xMax, yMax, z, font, McFixedStringTemplate<255>(text));
}

// While box fit is on, x and y have no effect, but z does: both ways of placing share mZ.
void SetPosition(McTextObject* object, float x, float y, float z)
{
    object->mX = x;
    object->mY = y;
    object->mZ = z;
}

// Box fit stays as it is.
void SetBoxPosition(McTextObject* object, float xMin, float yMin, float xMax, float yMax, float z)
{
    // The corners are read only while box fit is on; for an object from Create they wait until
    // EnableBoxFit.
    object->mXMin = xMin;
    object->mYMin = yMin;
    object->mXMax = xMax;
    object->mYMax = yMax;
    object->mZ = z;
}

void SetString(McTextObject* object, const _McBaseString& text)
{
    object->mString = text;
}

// With a null font the object stays valid and Render draws nothing.
void SetFont(McTextObject* object, McTileFont* font)
{
    object->mFont = font;
}

void SetJustification(McTextObject* object, MtULong justification)
{
    // The low 16 bits are taken as flags without a check, and they matter only while
    // EnableJustification is on and box fit is off.
    object->mJustification = MeFontJustify(MtUInt16(justification));
}

void EnableJustification(McTextObject* object, bool on)
{
    object->mJustified = on;
}

// Switching it off brings back the pen position, justified if that switch is on; neither setting
// is lost meanwhile.
void EnableBoxFit(McTextObject* object, bool on)
{
    object->mBoxFit = on;
}

// Kept on the 0 to 255 scale.
void SetTransparency(McTextObject* object, MtULong value)
{
    // Render does the division by 255, so dividing here as well would make the text almost
    // invisible. Nothing is clamped: 510 reaches the font as 2.0.
    object->mTransparentValue = float(value);
}

void SetScale(McTextObject* object, float x, float y)
{
    // Both scales reach the font at the next render, in each of the three ways of drawing.
    object->mXScale = x;
    object->mYScale = y;
}

// Registers the functions while static objects are built. The template argument is the function
// called, the last string the name scripts use for it.
const struct McTextObjectScriptClass {
    McTextObjectScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "McTextObject";
        MrOSIRegisterMethod<&Create>(system, name, "Create");
        MrOSIRegisterMethod<&CreateTextObject>(system, name, "CreateTextObject");
        MrOSIRegisterMethod<&SetPosition>(system, name, "SetPosition");
        MrOSIRegisterMethod<&SetBoxPosition>(system, name, "SetBoxPosition");
        MrOSIRegisterMethod<&SetString>(system, name, "SetString");
        MrOSIRegisterMethod<&SetFont>(system, name, "SetFont");
        MrOSIRegisterMethod<&SetJustification>(system, name, "SetJustification");
        MrOSIRegisterMethod<&EnableJustification>(system, name, "EnableJustification");
        MrOSIRegisterMethod<&EnableBoxFit>(system, name, "EnableBoxFit");
        MrOSIRegisterMethod<&SetTransparency>(system, name, "SetTransparency");
        MrOSIRegisterMethod<&SetScale>(system, name, "SetScale");
    }
} theTextObjectScriptClass;

} // namespace

// Needs no body: being called from elsewhere is enough to keep this object file, and so the
// registration, in a static link.
void GrLinkTextObjectScript() {}
