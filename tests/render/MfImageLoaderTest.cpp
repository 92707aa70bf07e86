/*
 * Writes small TGA files, loads them through the image loader and checks the pixels it returns and
 * the table of registered texture names. That table is static, so the fixture flushes it after
 * each test; otherwise one test's names would be counted in the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TextureTestSupport.h"
#include "render/MfImageLoader.h"

namespace {

struct ImageLoaderTest : TextureTest {
    ~ImageLoaderTest() override { McImageLoader::FlushTextures(); }
    static std::size_t Registered()
    {
        std::size_t count = 0;
        for (auto it = McImageLoader::mTextures.begin(); it != McImageLoader::mTextures.end(); ++it)
            ++count;
        return count;
    }
};

TEST_F(ImageLoaderTest, PixelsAreKeptAsStoredWithChannelsFromTheirWidth)
{
    struct Case {
        MtUInt8 depth, idLength, channels;
        MtULong bytesPerPixel;
    };
    // Only 24-bit files report 3 channels. The bytes per pixel are depth / 8 rounded down, so a
    // 15-bit pixel takes 1 byte and a 16-bit one 2, while both report 4 channels. Do not step
    // through pixels by mChannels.
    const Case cases[] = {{24, 0, 3, 3}, {32, 5, 4, 4}, {16, 255, 4, 2}, {15, 1, 4, 1}};
    for (const Case& c : cases) {
        Write("img.tga", MakeTga(3, 2, c.depth, c.idLength));
        const std::unique_ptr<MtImage> image(McImageLoader::Load("Root/img.tga"));
        ASSERT_NE(image, nullptr) << int(c.depth);
        EXPECT_EQ(image->mChannels, c.channels);
        EXPECT_EQ(image->mWidth, 3);
        EXPECT_EQ(image->mHeight, 2);
        // The second pixel's first byte is its index: the ID was skipped.
        EXPECT_EQ(image->mPixels[c.bytesPerPixel], 1) << int(c.depth);
    }
}

TEST_F(ImageLoaderTest, ShortFilesHostileHeadersAndMissingFilesGiveNothing)
{
    std::vector<MtUInt8> truncated = MakeTga(4, 4, 32);
    truncated.resize(truncated.size() - 1);
    Write("short.tga", truncated);
    Write("header.tga", {0, 0, 2, 0, 0, 0, 0});
    std::vector<MtUInt8> huge = MakeTga(1, 1, 32);
    // These header bytes hold the width and height, so the file claims 65535 by 65535 pixels but
    // carries one.
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
    Write("huge.tga", huge);
    for (const char* path :
         {"Root/short.tga", "Root/header.tga", "Root/huge.tga", "Root/none.tga", "Nowhere/a.tga"})
        EXPECT_EQ(McImageLoader::Load(path), nullptr) << path;
}

TEST_F(ImageLoaderTest, EachNameIsReadOnceUntilTheFlush)
{
    McImageLoader::LoadTexture("", false);
    EXPECT_EQ(Registered(), 0u);
    McImageLoader::LoadTexture("Root/missing.tga", false);
    McImageLoader::LoadTexture("Root/missing.tga", false);
    McImageLoader::LoadTexture("Root/MISSING.tga", false);
    // Names that differ only in case get separate entries, and a missing file keeps its entry with
    // the value 0.
    EXPECT_EQ(Registered(), 2u);
    for (auto it = McImageLoader::mTextures.begin(); it != McImageLoader::mTextures.end(); ++it)
        EXPECT_EQ(it->second, 0u);
    McImageLoader::FlushTextures();
    EXPECT_EQ(Registered(), 0u);
}

} // namespace
