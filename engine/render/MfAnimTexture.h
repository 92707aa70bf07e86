#pragma once
// A flip-book texture: numbered frame textures loaded at construction, and the name of the
// texture they replace on a model's materials. It has no clock: the model's drawing moves
// the frame on.

#include <vector>

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfDrawableTexture.h"
#include "script/osi/MfOSIClassName.h"

class McAnimTexture : public MxReferenceCountable {
public:
    // Frame i is the texture named baseName followed by i with at least four digits
    // ("fire0000", "fire0012", "fire00100"); a frame that fails to load stays empty. A base
    // name longer than kMaxBaseName characters is cut to that length.
    McAnimTexture(const _McBaseString& swapFrom, const _McBaseString& baseName, unsigned char frameCount);

    // The frame's texture, or null when the frame failed to load or there is no such frame.
    McDrawableTexture* GetFrame(MtULong frame) const
    {
        return frame < mTextures.size() ? static_cast<McDrawableTexture*>(mTextures[frame]) : nullptr;
    }

    static constexpr MtULong kMaxBaseName = 250;

    std::vector<McAutoRefPtr<McDrawableTexture>> mTextures;
    McFixedStringTemplate<255> mSwapFrom;
};

OSI_SCRIPT_CLASS(McAnimTexture);

// Keeps the script class "McAnimTexture" in a statically linked program.
void MrOSILinkAnimTexture();
