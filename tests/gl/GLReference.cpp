#include "GLReference.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <png.h>

namespace {

std::vector<BYTE> ReadPng(const std::string& path, unsigned size, bool& found)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    found = png_image_begin_read_from_file(&image, path.c_str()) != 0;
    if (!found)
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<BYTE> pixels(PNG_IMAGE_SIZE(image));
    found = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0 && image.width == size &&
            image.height == size;
    return pixels;
}

void WritePng(const std::string& path, const std::vector<BYTE>& pixels, unsigned size)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = size;
    image.height = size;
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

} // namespace

void CompareWithReference(const std::vector<BYTE>& pixels, unsigned size, const std::string& name)
{
    const std::string reference = std::string(QUARVINE_FIXTURES) + "/gl/" + name + ".png";
    const char* update = std::getenv("QUARVINE_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        WritePng(reference, pixels, size);
        return;
    }
    WritePng(name + ".actual.png", pixels, size);
    bool found = false;
    const std::vector<BYTE> expected = ReadPng(reference, size, found);
    ASSERT_TRUE(found) << "no reference " << reference << " (QUARVINE_UPDATE_REFERENCES=1 writes it)";
    int far = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(pixels[i + c]) - int(expected[i + c])) > 6) {
                ++far;
                break;
            }
    EXPECT_LE(far, int(size * size / 200))
        << "pixels differ from " << reference << "; see " << name << ".actual.png";
}
