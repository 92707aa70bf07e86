/*
 * Loads a run of numbered frame textures when constructed and makes the class available to
 * scripts. The frames and the name to replace are then read by others; nothing here changes them.
 */
#include "render/MfAnimTexture.h"

#include <string>

#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfOSILibrary.h"

McAnimTexture::McAnimTexture(const _McBaseString& swapFrom, const _McBaseString& baseName,
                             unsigned char frameCount)
    : mTextures(frameCount), mSwapFrom(swapFrom)
{
    const std::string base(baseName.c_str(), std::min<MtULong>(baseName.length(), kMaxBaseName));
    for (unsigned i = 0; i < frameCount; ++i) {
        const std::string number = std::to_string(i);
        // Pads to four digits below 100: 7 gives "0007" and 42 gives "0042". From 100 on there are
        // five, as in "00123".
        const std::string name = base + (i < 10 ? "000" : "00") + number;
        mTextures[i] = McDrawableTexture::Create(name.c_str());
    }
}

OSI_NATIVE(McAnimTexture, Create)
{
    (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;
    return CreateVariant(new McAnimTexture(MrOSIArgument<_McBaseString>(a0), MrOSIArgument<_McBaseString>(a1),
                                           static_cast<unsigned char>(MtULong(a2))));
}
OSI_AUTO_REGISTER(McAnimTexture, Create, 3, 3, 0x16, 0x16, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);

// The empty body is enough: a call from elsewhere makes the linker keep this object file, and with
// it the registration above.
void MrOSILinkAnimTexture() {}
