/*
 * Builds the one-layer material of a flat picture and tells whether its texture was really found,
 * so that callers can hold a material without a picture and skip the draw.
 */
#include "overlay/Hud/GfSpriteMaterial.h"

#include "foundation/MfReleaseLog.h"
#include "overlay/Hud/GfMissingPictures.h"
#include "render/MfGraphicsDriver.h"

McAutoRefPtr<McDrawableMaterial> GrLoadSpriteMaterial(const char* name)
{
    McAutoRefPtr<McDrawableMaterial> material = McDrawableMaterial::Create(name, 0);
    material->Optimize(McGraphicsDriver::mpContext);
    if (!GrHasPicture(material) && !GcMissingPictures::Note(name))
        __MrDebugMessageReleaseOnce("Sprite picture not found: %s", name);
    return material;
}

bool GrHasPicture(const McDrawableMaterial* material)
{
    // The order matters: each test guards the dereference in the next.
    return material && !material->mTextures.empty() && material->mTextures.front().mTexture &&
           material->mTextures.front().mTexture->mTexture;
}
