/*
 * Reads an uncompressed block of pixels behind an 18-byte header into an MtImage, and keeps a
 * table of the texture names already handled. Load turns each exception into a null result after
 * releasing what it holds; the caller owns the image it returns.
 */
#include "render/MfImageLoader.h"

#include "foundation/MfFileManager.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfMemory.h"

McIdentifierMap<MtULong> McImageLoader::mTextures(McIdentifierMapsBaseClass::kTableSize);

MtImage::~MtImage()
{
    if (mPixels != nullptr)
        MrFree(mPixels);
    mPixels = nullptr;
}

namespace {

// Reads one field of the header; a file too short for its header fails the load.
template <class T> T ReadField(McFileManagerStream& stream)
{
    MtUInt8 bytes[sizeof(T)] = {};
    if (stream.GetRaw(bytes, sizeof(T)) != sizeof(T))
        MrThrow(kFileRead, kNoQualifier);
    // Builds the value from the last byte down, so the first byte ends up lowest: bytes 0x40, 0x01
    // give 0x0140, which is 320.
    T value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        value = T((value << 8) | bytes[i]);
    return value;
}

} // namespace

MtImage* McImageLoader::Load(const _McBaseString& path)
{
    // Both are declared outside the try so that the catch block can release whatever was acquired
    // before the failure.
    McFileManagerStream* stream = nullptr;
    MtUInt8* pixels = nullptr;
    try {
        stream = McFileManager::Open(path, kReadAccess | kLittleEndian | kOpenExisting);
        const MtUInt8 idLength = ReadField<MtUInt8>(*stream);
        ReadField<MtUInt8>(*stream);  // colour-map type
        ReadField<MtUInt8>(*stream);  // image type
        ReadField<MtUInt16>(*stream); // colour-map first index
        ReadField<MtUInt16>(*stream); // colour-map length
        ReadField<MtUInt8>(*stream);  // colour-map entry size
        ReadField<MtUInt16>(*stream); // x origin
        ReadField<MtUInt16>(*stream); // y origin
        const MtUInt16 width = ReadField<MtUInt16>(*stream);
        const MtUInt16 height = ReadField<MtUInt16>(*stream);
        const MtUInt8 depth = ReadField<MtUInt8>(*stream);
        ReadField<MtUInt8>(*stream); // image descriptor
        // The optional id bytes sit between the header and the data that follows, so they are
        // stepped over.
        if (idLength != 0)
            stream->SetPosition(stream->GetPosition() + idLength);

        // The header is checked against the file before anything is taken for the pixels.
        const MtULong bytesPerPixel = depth / 8u;
        // Widened before multiplying, since 65535 x 65535 x 4 does not fit in 32 bits.
        const std::uint64_t size = std::uint64_t(width) * height * bytesPerPixel;
        const MtULong position = stream->GetPosition();
        const MtULong length = stream->Length();
        // The first test keeps length - position from wrapping below zero in the second.
        if (position > length || size > length - position)
            MrThrow(kFileRead, kNoQualifier);
        // An image of no pixels still gets one byte, so mPixels is not left to a zero-size
        // request.
        pixels = static_cast<MtUInt8*>(MrMalloc(size == 0 ? 1 : std::size_t(size)));
        if (stream->GetRaw(pixels, MtULong(size)) != size)
            MrThrow(kFileRead, kNoQualifier);

        auto* image = new MtImage;
        image->mChannels = bytesPerPixel == 3 ? 3 : 4;
        image->mWidth = width;
        image->mHeight = height;
        // The image takes over the buffer here and its destructor frees it.
        image->mPixels = pixels;
        McFileManager::Close(stream);
        return image;
    } catch (...) {
        if (pixels != nullptr)
            MrFree(pixels);
        if (stream != nullptr)
            McFileManager::Close(stream);
        return nullptr;
    }
}

void McImageLoader::LoadTexture(const _McBaseString& name, bool)
{
    if (name.empty())
        return;
    const McIdentifier id = MrHashString(name);
    if (mTextures.find(id) != mTextures.end())
        return;
    MtImage* image = Load(name);
    // The name is recorded even when Load gave null, so a failed file is not tried again until
    // FlushTextures.
    mTextures.insert(id, 0);
    delete image;
}

void McImageLoader::FlushTextures()
{
    mTextures.erase(mTextures.begin(), mTextures.end());
}
