/*
 * Checks a test's RGBA picture against a PNG through libpng's simplified API.
 * MrExpectLikeReference either stores the picture as the new reference and stops there, or saves
 * it as the actual one, loads the reference and counts the pixels that stray too far. A failed
 * ASSERT leaves that function early.
 */
#include "tests/support/MfReferenceImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>

bool MrReadTestPicture(const std::string& path, McTestPicture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set after the header is read and before the size is taken: libpng converts the file's pixels
    // to this format, and PNG_IMAGE_SIZE counts four bytes a pixel by it.
    image.format = PNG_FORMAT_RGBA;
    picture.mWidth = image.width;
    picture.mHeight = image.height;
    picture.mRGBA.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.mRGBA.data(), 0, nullptr) != 0;
}

namespace {

bool WritePng(const std::string& path, const McTestPicture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.mWidth;
    image.height = picture.mHeight;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.mRGBA.data(), 0, nullptr) != 0;
}

} // namespace

void MrExpectLikeReference(const McTestPicture& picture, const std::string& referencePath,
                           const std::string& actualPath, std::size_t oneIn)
{
    ASSERT_EQ(picture.mRGBA.size(), std::size_t(picture.mWidth) * picture.mHeight * 4);
    const char* update = std::getenv("QUARVINE_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(WritePng(referencePath, picture)) << referencePath;
        return;
    }
    WritePng(actualPath, picture);
    McTestPicture expected;
    ASSERT_TRUE(MrReadTestPicture(referencePath, expected))
        << "no reference " << referencePath << " (QUARVINE_UPDATE_REFERENCES=1 writes it)";
    ASSERT_EQ(expected.mWidth, picture.mWidth);
    ASSERT_EQ(expected.mHeight, picture.mHeight);
    std::size_t far = 0;
    // Alpha is not compared. A difference of 6 passes and 7 counts, and the break counts a pixel
    // once however many channels stray.
    for (std::size_t i = 0; i < picture.mRGBA.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(picture.mRGBA[i + c]) - int(expected.mRGBA[i + c])) > 6) {
                ++far;
                break;
            }
    // The division rounds down: 64 by 64 pixels with oneIn 200 allow 20.
    EXPECT_LE(far, std::size_t(picture.mWidth) * picture.mHeight / oneIn)
        << "pixels differ from " << referencePath << "; see " << actualPath;
}
