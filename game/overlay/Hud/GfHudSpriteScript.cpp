// The script class "GcHudSprite": scripts make pictures on the HUD and steer them.
#include "overlay/Hud/GfHudSprite.h"
#include "script/osi/MfOSIBinding.h"

namespace {

GcHudSprite* Create(float x1, float y1, float x2, float y2, const _McBaseString& textureName)
{
    return new GcHudSprite(x1, y1, x2, y2, textureName);
}

// The value given to SetTransparency fades the picture only while this is on, and the tint is not
// drawn meanwhile.
void EnableTransparency(GcHudSprite* sprite, bool on)
{
    sprite->mDoTransparency = on;
}

// While on, Render sets the alpha test and draws in the transparent bucket.
void EnableAlphaChannel(GcHudSprite* sprite, bool on)
{
    sprite->mDoAlphaChannel = on;
}

// The qualified name calls the McSprite version directly, without virtual dispatch. The colour
// shows only while mDoColor is on and transparency off.
void SetColor(GcHudSprite* sprite, float red, float green, float blue, float alpha)
{
    sprite->McSprite::SetColor(red, green, blue, alpha);
}

// Built before main in a static link, so registration relies on GetGlobalOSISystem being usable
// that early.
const struct McHudSpriteScriptClass {
    McHudSpriteScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "GcHudSprite";
        MrOSIRegisterMethod<&Create>(system, name, "Create");
        MrOSIRegisterMethod<&GcHudSprite::SetZDepth>(system, name, "SetZDepth");
        MrOSIRegisterMethod<&GcHudSprite::SetPosition>(system, name, "SetPosition");
        MrOSIRegisterMethod<&EnableTransparency>(system, name, "EnableTransparency");
        MrOSIRegisterMethod<&GcHudSprite::SetTransparency>(system, name, "SetTransparency");
        MrOSIRegisterMethod<&EnableAlphaChannel>(system, name, "EnableAlphaChannel");
        MrOSIRegisterMethod<&GcHudSprite::SetLinear>(system, name, "SetLinear");
        MrOSIRegisterMethod<&SetColor>(system, name, "SetColor");
    }
} theHudSpriteScriptClass;

} // namespace

// Does nothing when called; the reference alone keeps theHudSpriteScriptClass linked.
void GrLinkHudSpriteScript() {}
