#include "overlay/Hud/GfSpriteMaterial.h"

#include "foundation/MfReleaseLog.h"
#include "overlay/Hud/GfMissingPictures.h"
#include "render/MfGraphicsDriver.h"

McAutoRefPtr<McDrawableMaterial> MrLoadSpriteMaterial(const char* name)
{
    McAutoRefPtr<McDrawableMaterial> material = McDrawableMaterial::Create(name, 0);
    material->Optimize(McGraphicsDriver::mpContext);
    if (!MrHasPicture(material) && !GcMissingPictures::Note(name))
        __MrDebugMessageReleaseOnce("Sprite picture not found: %s", name);
    return material;
}

bool MrHasPicture(const McDrawableMaterial* material)
{
    return material && !material->mTextures.empty() && material->mTextures.front().mTexture &&
           material->mTextures.front().mTexture->mTexture;
}
