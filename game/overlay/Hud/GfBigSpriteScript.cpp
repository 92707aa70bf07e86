// The script class "GcBigSprite": scripts make big pictures in the world or on the HUD.
#include "overlay/Hud/GfBigSprite.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// The flags a script leaves out arrive as 0: false.
GcBigSprite* Create(float width, float height, float x, float y, float z, const _McBaseString& name,
                    bool frame, bool repeat)
{
    // Five floats before the name select the world constructor; the HUD one takes four.
    return new GcBigSprite(width, height, x, y, z, name, frame, repeat);
}

GcBigSprite* LoadHudSprite(float x1, float y1, float x2, float y2, const _McBaseString& name, bool frame,
                           bool repeat)
{
    // Goes through the static member and not the constructor, so the block archive is set aside
    // while the pictures load.
    return GcBigSprite::LoadHudSprite(x1, y1, x2, y2, name, frame, repeat);
}

// Each int cut to its lowest byte.
void SetColor(GcBigSprite* sprite, MtULong red, MtULong green, MtULong blue, MtULong alpha)
{
    // Values outside 0 to 255 wrap and are not clamped: 256 becomes 0 and 300 becomes 44.
    sprite->SetColor(MtUInt8(red), MtUInt8(green), MtUInt8(blue), MtUInt8(alpha));
}

// Registration happens in this constant's constructor at static initialisation, so the script
// system has to be obtainable that early.
const struct McBigSpriteScriptClass {
    McBigSpriteScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "GcBigSprite";
        // The last number is how many arguments a script must give: five floats and the name, with
        // frame and repeat optional.
        MrOSIRegisterMethod<&Create>(system, name, "Create", 6);
        // One fewer than for Create, as a rectangle takes four floats.
        MrOSIRegisterMethod<&LoadHudSprite>(system, name, "LoadHudSprite", 5);
        MrOSIRegisterMethod<&GcBigSprite::SetPosition>(system, name, "SetPosition");
        MrOSIRegisterMethod<&GcBigSprite::SetHudPosition>(system, name, "SetHudPosition");
        MrOSIRegisterMethod<&GcBigSprite::FaceCamera>(system, name, "FaceCamera");
        MrOSIRegisterMethod<&GcBigSprite::Roll>(system, name, "Roll");
        MrOSIRegisterMethod<&GcBigSprite::Pitch>(system, name, "Pitch");
        MrOSIRegisterMethod<&GcBigSprite::Yaw>(system, name, "Yaw");
        MrOSIRegisterMethod<&GcBigSprite::SetRotate>(system, name, "SetRotate");
        MrOSIRegisterMethod<&GcBigSprite::EnableTransparency>(system, name, "EnableTransparency");
        MrOSIRegisterMethod<&GcBigSprite::SetTransparency>(system, name, "SetTransparency");
        MrOSIRegisterMethod<&GcBigSprite::EnableAlphaChannel>(system, name, "EnableAlphaChannel");
        MrOSIRegisterMethod<&GcBigSprite::SetZDepth>(system, name, "SetZDepth");
        MrOSIRegisterMethod<&GcBigSprite::SetLinear>(system, name, "SetLinear");
        // This is the wrapper above, not the member, which takes bytes.
        MrOSIRegisterMethod<&SetColor>(system, name, "SetColor");
    }
} theBigSpriteScriptClass;

} // namespace

// Has no work of its own; calling it pulls this object file, and the registration in it, out of a
// static library.
void GrLinkBigSpriteScript() {}
