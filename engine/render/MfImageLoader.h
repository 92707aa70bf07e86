#pragma once
// Uncompressed TGA images read into memory, and the names of the textures the sprite and
// font drawing has registered. On this back end no device texture is made here: a new
// name's image is read once, its name recorded with handle 0, and the image released.

#include "base/MfTypes.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfIdentifierMap.h"

// A loaded image: the file's pixels exactly as stored (for the usual files rows bottom
// first, bytes blue, green, red and, with 4-byte pixels, alpha).
struct MtImage {
    MtImage() = default;
    MtImage(const MtImage&) = delete;
    MtImage& operator=(const MtImage&) = delete;
    virtual ~MtImage();

    // 3 for 3-byte pixels, 4 for every other width.
    MtUInt8 mChannels = 0;
    MtLong mWidth = 0;
    MtLong mHeight = 0;
    // width x height x bytes per pixel bytes, taken with MrMalloc; owned by the image.
    MtUInt8* mPixels = nullptr;
};

class McImageLoader {
public:
    McImageLoader() = delete;

    // The image of the file at path (volume name, slash, the rest), which the caller owns;
    // null on any failure, including a header whose pixels the file does not hold.
    static MtImage* Load(const _McBaseString& path);
    // Registers the name, reading its image the first time; an empty name records nothing.
    // A name whose file is missing is recorded too and not tried again until the flush.
    static void LoadTexture(const _McBaseString& name, bool flag);
    static void FlushTextures();

    static McIdentifierMap<MtULong> mTextures;
};
