// The sprite's Direct3D 8 half: the texture is only registered with the image loader; the
// drawing subclasses draw.

#include "render/MfImageLoader.h"
#include "render/MfSprite.h"

void McSprite::DoRender()
{
    McImageLoader::LoadTexture(mTextureName, false);
}
