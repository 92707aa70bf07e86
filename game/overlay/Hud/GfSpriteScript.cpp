// The script class "GcSprite": scripts make world sprites and steer them.
#include "overlay/Hud/GfSprite.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// Hands over a bare new object; nothing here keeps or frees it.
GcSprite* Create(float width, float height, float x, float y, float z, const _McBaseString& textureName)
{
    return new GcSprite(width, height, x, y, z, textureName);
}

// Names one of the two SetPosition overloads, since the address of an overloaded method alone
// would be ambiguous as a template argument. SetRotate below is wrapped for the same reason.
void SetPosition(GcSprite* sprite, float width, float height, float x, float y, float z)
{
    sprite->SetPosition(width, height, x, y, z);
}

void SetRotate(GcSprite* sprite, float x, float y, float z)
{
    sprite->SetRotate(x, y, z);
}

// The switch is a data member with no setter, so scripts need this function to reach it.
void EnableTransparency(GcSprite* sprite, bool on)
{
    sprite->mDoTransparency = on;
}

// Registration runs in the constructor of the static object, before any script can ask for the
// class, provided this object file is linked in.
const struct McSpriteScriptClass {
    McSpriteScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "GcSprite";
        MrOSIRegisterMethod<&Create>(system, name, "Create");
        MrOSIRegisterMethod<&SetPosition>(system, name, "SetPosition");
        MrOSIRegisterMethod<&GcSprite::FaceCamera>(system, name, "FaceCamera");
        MrOSIRegisterMethod<&GcSprite::Roll>(system, name, "Roll");
        MrOSIRegisterMethod<&GcSprite::Pitch>(system, name, "Pitch");
        MrOSIRegisterMethod<&GcSprite::Yaw>(system, name, "Yaw");
        MrOSIRegisterMethod<&SetRotate>(system, name, "SetRotate");
        MrOSIRegisterMethod<&EnableTransparency>(system, name, "EnableTransparency");
        MrOSIRegisterMethod<&GcSprite::SetTransparency>(system, name, "SetTransparency");
        MrOSIRegisterMethod<&GcSprite::EnableAlphaChannel>(system, name, "EnableAlphaChannel");
        MrOSIRegisterMethod<&GcSprite::SetLinear>(system, name, "SetLinear");
    }
} theSpriteScriptClass;

} // namespace

// The empty body is enough: a call from elsewhere makes the linker keep this object file, and with
// it the static object above.
void GrLinkSpriteScript() {}
