// The script class "GcAnimSprite": scripts make animated pictures on the HUD.
#include "overlay/Hud/GfAnimSprite.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// The parameters follow the GcAnimSprite constructor one for one; the new sprite is handed to the
// caller, and nothing here deletes it.
GcAnimSprite* Create(float width, float height, MtInt16 frames, MtInt16 rate, float x, float y, float z,
                     const _McBaseString& prefix)
{
    return new GcAnimSprite(width, height, frames, rate, x, y, z, prefix);
}

// Takes the sprite as its first parameter, so it registers below beside the member functions.
void SetPosition(GcAnimSprite* sprite, float x, float y, float z)
{
    sprite->SetPosition(x, y, z);
}

// Building this constant at static initialisation does the registering; no other call is needed.
const struct McAnimSpriteScriptClass {
    McAnimSpriteScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "GcAnimSprite";
        MrOSIRegisterMethod<&Create>(system, name, "Create");
        MrOSIRegisterMethod<&GcAnimSprite::Float>(system, name, "Float");
        MrOSIRegisterMethod<&GcAnimSprite::Drop>(system, name, "Drop");
        MrOSIRegisterMethod<&GcAnimSprite::SetColor>(system, name, "SetColor");
        MrOSIRegisterMethod<&GcAnimSprite::SetDimensions>(system, name, "SetDimensions");
        MrOSIRegisterMethod<&SetPosition>(system, name, "SetPosition");
    }
} theAnimSpriteScriptClass;

} // namespace

// Empty on purpose: a call to it makes the linker keep this object file, and with it the constant
// above.
void GrLinkAnimSpriteScript() {}
