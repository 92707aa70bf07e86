/*
 * Mounts a temporary folder for a texture test, writes files beneath it and builds small
 * uncompressed TGA images. Teardown runs in order: cached textures, then the file manager, then
 * the folder they read from.
 */
#include "TextureTestSupport.h"

#include <cstdlib>
#include <fstream>

#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "render/MfDrawableTexture.h"

TextureTest::TextureTest()
{
    // ADD_FAILURE records the error and carries on, as gtest's fatal assertions cannot be used in
    // a constructor.
    if (!mRoot.Mount("quarvine"))
        ADD_FAILURE() << "no temporary folder";
}

TextureTest::~TextureTest()
{
    McDrawableTexture::FlushCache();
    MrInitFileManager(true);
    mRoot.Release();
}

void TextureTest::Write(const std::string& relative, const std::vector<MtUInt8>& bytes) const
{
    const auto path = mRoot / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<MtUInt8> MakeTga(MtUInt16 width, MtUInt16 height, MtUInt8 depth, MtUInt8 idLength)
{
    std::vector<MtUInt8> bytes = {idLength,
                                  0,
                                  2,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  MtUInt8(width),
                                  MtUInt8(width >> 8),
                                  MtUInt8(height),
                                  MtUInt8(height >> 8),
                                  depth,
                                  0};
    // Filler between header and pixels, which a reader must skip by the length in the first byte.
    bytes.insert(bytes.end(), idLength, 'i');
    const int bytesPerPixel = depth / 8;
    // A pixel's first byte is its index modulo 256, so pixel 5 at depth 24 is 05 40 80.
    for (int p = 0; p < width * height; ++p)
        for (int c = 0; c < bytesPerPixel; ++c)
            bytes.push_back(MtUInt8(c == 0 ? p : c == 1 ? 0x40 : c == 2 ? 0x80 : 0xFF));
    return bytes;
}
