/*
 * Builds small picture files in memory, byte by byte or with libpng and libjpeg, and checks what
 * the image decoders and the D3DX texture functions make of them. The builders append
 * little-endian fields to a byte vector, and the tests add pixel data, cut the result short or
 * flip bits in it before decoding. Decoded texels are compared as B, G, R, A with the top row
 * first, whatever order the file stored. Bad input has to give an error and leave no levels
 * behind, and the texture tests use a recording device to show that no texture was created for it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "platform/d3d/MfD3DXTexture.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "platform/image/MfDecodedImage.h"
#include "platform/image/MfPixelFormat.h"

#include <png.h>

#include <cstdio>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<BYTE>;

// Low byte first, as TGA, BMP and DDS store their fields; bits above the lowest 16 are dropped.
void Put16(Bytes& b, unsigned v)
{
    b.push_back(BYTE(v));
    b.push_back(BYTE(v >> 8));
}

void Put32(Bytes& b, DWORD v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The 18-byte TGA header followed by the image ID. The three zero words are the map's first entry
// and the x and y origin. In the descriptor, 0x20 means top row first and the low four bits count
// the alpha bits, so 0x28 is a top-first picture with 8 bits of alpha.
Bytes TgaHeader(unsigned idLength, unsigned mapType, unsigned type, unsigned mapLength, unsigned mapBits,
                unsigned width, unsigned height, unsigned bits, unsigned descriptor)
{
    Bytes b{BYTE(idLength), BYTE(mapType), BYTE(type)};
    Put16(b, 0);
    Put16(b, mapLength);
    b.push_back(BYTE(mapBits));
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, width);
    Put16(b, height);
    b.push_back(BYTE(bits));
    b.push_back(BYTE(descriptor));
    b.insert(b.end(), idLength, BYTE('i'));
    return b;
}

// The texel at (x, y), rows top first, as B, G, R, A.
std::array<BYTE, 4> Texel(const McDecodedImage& image, UINT x, UINT y)
{
    // Four bytes a texel with no row padding. This holds for uncompressed pictures even where
    // mFormat names a narrower format such as D3DFMT_L8, but not for DXT levels, which stay as
    // blocks.
    const BYTE* p = &image.mLevels[0].mBytes[(std::size_t(y) * image.Width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

using BGRA = std::array<BYTE, 4>;

// A 2x2 picture stored bottom row first: red green / blue white (top row first).
Bytes Tga24()
{
    // Descriptor 0 means bottom row first, so the bytes begin with blue and white. Each texel is
    // B, G, R, and TGA rows have no padding.
    Bytes b = TgaHeader(0, 0, 2, 0, 0, 2, 2, 24, 0);
    for (BYTE v : {255, 0, 0, 255, 255, 255, /* top: */ 0, 0, 255, 0, 255, 0})
        b.push_back(v);
    return b;
}

Bytes Png(UINT width, UINT height, png_uint_32 format, const Bytes& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    png_alloc_size_t size = 0;
    // Without a buffer libpng only reports the size needed. The second call writes the file and
    // sets size to the bytes really used, to which the vector is then cut.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

Bytes Jpeg(UINT width, UINT height, const Bytes& rgb)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the memory and replaces it as the file grows.
    // The caller owns it, and jpeg_destroy_compress does not free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // High quality keeps the loss small enough for the tolerance of 3 with which the round trip
    // compares colours.
    jpeg_set_quality(&info, 95, 1);
    jpeg_start_compress(&info, 1);
    // jpeg_write_scanlines moves next_scanline on, so the loop needs no counter of its own.
    while (info.next_scanline < height) {
        JSAMPROW row = const_cast<BYTE*>(rgb.data()) + std::size_t(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Copied only after jpeg_finish_compress, which flushes the last bytes and sets buffer and
    // size to their final values.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// The four magic bytes and the 124-byte header, 128 bytes in all, to which the caller appends the
// levels. A compressed format is named by fourCC and leaves bits and masks at 0; an uncompressed
// one does the reverse.
Bytes DdsHeader(UINT width, UINT height, UINT mips, DWORD pixelFlags, DWORD fourCC, UINT bits, DWORD r,
                DWORD g, DWORD b, DWORD a)
{
    Bytes out{'D', 'D', 'S', ' '};
    Put32(out, 124);
    // The mip count flag is set only for more than one level, though the count itself is written
    // either way.
    Put32(out, 0x1007 | (mips > 1 ? 0x20000 : 0));
    // DDS puts height before width, the reverse of the parameters.
    Put32(out, height);
    Put32(out, width);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, mips);
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);
    Put32(out, pixelFlags);
    Put32(out, fourCC);
    Put32(out, bits);
    for (DWORD mask : {r, g, b, a})
        Put32(out, mask);
    for (int i = 0; i < 5; ++i)
        Put32(out, 0);
    return out;
}

// One DXT1 block in four-colour mode (colour 0 above colour 1): pure red, pure blue; the
// first row shows indices 0 to 3, the two interpolated colours last.
Bytes Dxt1()
{
    Bytes b = DdsHeader(4, 4, 1, 0x4, D3DFMT_DXT1, 0, 0, 0, 0, 0);
    // Colours are 5:6:5, so 0xF800 is full red and 0x001F full blue. Red is the larger number,
    // which selects four-colour mode.
    Put16(b, 0xF800);
    Put16(b, 0x001F);
    Put32(b, 0b11100100); // first row: index 0, 1, 2, 3
    return b;
}

// One DXT5 block of 16 bytes: two alpha ends, 48 bits of alpha indices, then a colour block. With
// alpha 0 above alpha 1, the six other indices are steps between the two ends.
Bytes Dxt5()
{
    Bytes b = DdsHeader(4, 4, 1, 0x4, D3DFMT_DXT5, 0, 0, 0, 0, 0);
    b.push_back(255); // alpha 0
    b.push_back(0);   // alpha 1
    // First texel index 0 (255), second index 1 (0), third index 2 (6/7 of 255).
    const std::uint64_t indices = 0 | (1u << 3) | (2u << 6);
    // Sixteen 3-bit indices fill six bytes, lowest bits first. Here 0, 1 and 2 pack to 0 + 8 + 128
    // = 136 in the first byte.
    for (int i = 0; i < 6; ++i)
        b.push_back(BYTE(indices >> (8 * i)));
    // White is colour 0 and each colour index is 0, so the colour is plain white and only alpha
    // varies.
    Put16(b, 0xFFFF);
    Put16(b, 0x0000);
    Put32(b, 0);
    return b;
}

Bytes Bmp24()
{
    // 3x2 pixels: each 9-byte row padded to 12; rows bottom first.
    Bytes b{'B', 'M'};
    Put32(b, 14 + 40 + 24);
    Put32(b, 0);
    Put32(b, 14 + 40);
    Put32(b, 40);
    Put32(b, 3);
    // A positive height means the bottom row is stored first.
    Put32(b, 2);
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    for (BYTE v :
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0, /* top: */ 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0})
        b.push_back(v);
    return b;
}

// One valid file of each kind, kept tiny because the damage test decodes each of them once for
// every possible length.
std::vector<Bytes> Fixtures()
{
    Bytes rgba(4 * 4 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = BYTE(i * 13);
    Bytes rgb(8 * 8 * 3, 128);
    return {Tga24(), Bmp24(), Dxt1(), Dxt5(), Png(4, 4, PNG_FORMAT_RGBA, rgba), Jpeg(8, 8, rgb)};
}

} // namespace

TEST(ImageDecoderTest, TgaKindsDecodeTopRowFirstWithTheirFormat)
{
    McDecodedImage image;
    Bytes file = Tga24();
    ASSERT_EQ(MrDecodeImage(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(image.mFormat, D3DFMT_X8R8G8B8);
    // The last six bytes of the file are the top row, so red at (0, 0) shows the rows were turned
    // over.
    EXPECT_EQ(Texel(image, 0, 0), (BGRA{0, 0, 255, 255}));
    EXPECT_EQ(Texel(image, 1, 0), (BGRA{0, 255, 0, 255}));
    EXPECT_EQ(Texel(image, 0, 1), (BGRA{255, 0, 0, 255}));

    // 32-bit, top row first, with an image ID to skip.
    file = TgaHeader(5, 0, 2, 0, 0, 1, 2, 32, 0x28);
    for (BYTE v : {1, 2, 3, 4, 5, 6, 7, 8})
        file.push_back(v);
    ASSERT_EQ(MrDecodeTga(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(image.mFormat, D3DFMT_A8R8G8B8);
    EXPECT_EQ(Texel(image, 0, 0), (BGRA{1, 2, 3, 4}));

    // Run-length 16-bit with an alpha bit: a run of 3 transparent red, then 1 raw opaque blue.
    file = TgaHeader(0, 0, 10, 0, 0, 4, 1, 16, 0x21);
    for (BYTE v : {0x82, 0x00, 0x7C, 0x00, 0x1F, 0x80})
        file.push_back(v);
    ASSERT_EQ(MrDecodeTga(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(image.mFormat, D3DFMT_A1R5G5B5);
    EXPECT_EQ(Texel(image, 2, 0), (BGRA{0, 0, 255, 0}));
    EXPECT_EQ(Texel(image, 3, 0), (BGRA{255, 0, 0, 255}));

    // Colour-mapped with a 24-bit map, and grey.
    file = TgaHeader(0, 1, 1, 2, 24, 2, 1, 8, 0x20);
    for (BYTE v : {9, 8, 7, 6, 5, 4, 1, 0})
        file.push_back(v);
    ASSERT_EQ(MrDecodeTga(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(Texel(image, 0, 0), (BGRA{6, 5, 4, 255}));
    EXPECT_EQ(Texel(image, 1, 0), (BGRA{9, 8, 7, 255}));
    file = TgaHeader(0, 0, 3, 0, 0, 1, 1, 8, 0);
    file.push_back(77);
    ASSERT_EQ(MrDecodeTga(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(image.mFormat, D3DFMT_L8);
    EXPECT_EQ(Texel(image, 0, 0), (BGRA{77, 77, 77, 255}));
}

TEST(ImageDecoderTest, HeadersAreCheckedBeforeAnyBufferIsSized)
{
    McDecodedImage image;
    // Huge dimensions with a handful of bytes: refused without allocating.
    Bytes file = TgaHeader(0, 0, 2, 0, 0, 16000, 16000, 32, 0);
    // The header asks for 16000 * 16000 * 4 = 1,024,000,000 bytes and 64 follow.
    file.resize(file.size() + 64);
    EXPECT_EQ(MrDecodeTga(file.data(), file.size(), image), MeImageError::kTruncated);
    file = TgaHeader(0, 0, 10, 0, 0, 16000, 16000, 32, 0);
    // Each 0xFF starts a run of 128 texels with a 4-byte colour. At 5 bytes a run, 64 bytes cover
    // at most 12 whole runs, 1536 of the 256 million texels.
    file.resize(file.size() + 64, 0xFF);
    EXPECT_EQ(MrDecodeTga(file.data(), file.size(), image), MeImageError::kTruncated);
    // A colour index outside the map, a zero width and an unknown pixel depth.
    file = TgaHeader(0, 1, 1, 1, 24, 1, 1, 8, 0);
    for (BYTE v : {1, 2, 3, 5})
        file.push_back(v);
    EXPECT_EQ(MrDecodeTga(file.data(), file.size(), image), MeImageError::kCorrupt);
    file = TgaHeader(0, 0, 2, 0, 0, 0, 1, 24, 0);
    EXPECT_EQ(MrDecodeTga(file.data(), file.size(), image), MeImageError::kBadHeader);
    file = TgaHeader(0, 0, 2, 0, 0, 1, 1, 12, 0);
    // Four bytes are more than one 12-bit texel needs, so only the depth can be at fault and the
    // answer must not be kTruncated.
    file.resize(file.size() + 4);
    EXPECT_EQ(MrDecodeTga(file.data(), file.size(), image), MeImageError::kBadHeader);
    // A DDS promising a larger level than it holds.
    file = DdsHeader(1024, 1024, 1, 0x4, D3DFMT_DXT5, 0, 0, 0, 0, 0);
    // 256 * 256 blocks of 16 bytes make 1,048,576 bytes, and one block is there.
    file.resize(file.size() + 16);
    EXPECT_EQ(MrDecodeDds(file.data(), file.size(), image), MeImageError::kTruncated);
    EXPECT_TRUE(image.mLevels.empty());
    // Bytes no decoder knows.
    const char text[] = "hello, not a picture";
    EXPECT_EQ(MrDecodeImage(reinterpret_cast<const BYTE*>(text), sizeof(text), image),
              MeImageError::kUnknownFormat);
}

TEST(ImageDecoderTest, BmpPngAndJpegRoundTrip)
{
    McDecodedImage image;
    Bytes file = Bmp24();
    ASSERT_EQ(MrDecodeImage(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(image.mFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(Texel(image, 0, 0), (BGRA{1, 2, 3, 255}));
    // The last texel of the first stored row: the three padding bytes after it must be skipped, or
    // the top row would shift.
    EXPECT_EQ(Texel(image, 2, 1), (BGRA{70, 80, 90, 255}));

    // Written as R, G, B, A and read back as B, G, R, A. The partly transparent texels keep their
    // colours, so nothing is multiplied by alpha.
    Bytes rgba = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0, 10, 20, 30, 40};
    file = Png(2, 2, PNG_FORMAT_RGBA, rgba);
    ASSERT_EQ(MrDecodeImage(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(image.mFormat, D3DFMT_A8R8G8B8);
    EXPECT_EQ(Texel(image, 0, 0), (BGRA{0, 0, 255, 128}));
    EXPECT_EQ(Texel(image, 1, 1), (BGRA{30, 20, 10, 40}));
    Bytes grey = {0, 100, 200, 255};
    file = Png(2, 2, PNG_FORMAT_GRAY, grey);
    ASSERT_EQ(MrDecodeImage(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(image.mFormat, D3DFMT_L8);
    EXPECT_EQ(Texel(image, 0, 1), (BGRA{200, 200, 200, 255}));

    // One flat colour, so neither the block transform nor reduced chroma can blur one texel into
    // another.
    Bytes rgb(16 * 8 * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 200;
        rgb[i + 1] = 100;
        rgb[i + 2] = 50;
    }
    file = Jpeg(16, 8, rgb);
    ASSERT_EQ(MrDecodeImage(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(image.mFormat, D3DFMT_X8R8G8B8);
    ASSERT_EQ(image.Width(), 16u);
    const BGRA texel = Texel(image, 7, 3);
    EXPECT_NEAR(texel[0], 50, 3);
    EXPECT_NEAR(texel[1], 100, 3);
    EXPECT_NEAR(texel[2], 200, 3);
    EXPECT_EQ(texel[3], 255);
}

TEST(ImageDecoderTest, DxtBlocksDecodeOnTheCpu)
{
    McDecodedImage image;
    Bytes file = Dxt1();
    ASSERT_EQ(MrDecodeImage(file.data(), file.size(), image), MeImageError::kNone);
    ASSERT_EQ(image.mFormat, D3DFMT_DXT1);
    Bytes texels(4 * 4 * 4);
    // The 8 is the bytes in one row of blocks: a 4-texel width is a single 8-byte DXT1 block. DXT5
    // below passes 16.
    MrFormatToBGRA8(D3DFMT_DXT1, image.mLevels[0].mBytes.data(), 8, 4, 4, texels.data());
    const auto at = [&](int x) {
        return BGRA{texels[4 * x], texels[4 * x + 1], texels[4 * x + 2], texels[4 * x + 3]};
    };
    EXPECT_EQ(at(0), (BGRA{0, 0, 255, 255}));
    EXPECT_EQ(at(1), (BGRA{255, 0, 0, 255}));
    // Index 2 is two thirds colour 0 and one third colour 1: red 255 * 2 / 3 = 170 and blue 255 /
    // 3 = 85. Index 3 swaps the shares.
    EXPECT_EQ(at(2), (BGRA{85, 0, 170, 255}));
    EXPECT_EQ(at(3), (BGRA{170, 0, 85, 255}));

    file = Dxt5();
    ASSERT_EQ(MrDecodeImage(file.data(), file.size(), image), MeImageError::kNone);
    MrFormatToBGRA8(D3DFMT_DXT5, image.mLevels[0].mBytes.data(), 16, 4, 4, texels.data());
    EXPECT_EQ(texels[3], 255);
    EXPECT_EQ(texels[7], 0);
    // (6 * 255 + 1 * 0) / 7, cut to 218.
    EXPECT_EQ(texels[11], BYTE(6 * 255 / 7));
    EXPECT_EQ(texels[0], 255);

    // Uncompressed A8R8G8B8 with two levels.
    file = DdsHeader(2, 2, 2, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    // Four texels for the 2x2 level and one for the 1x1 level. Counting up from 0x30 makes the
    // fifth 0x34, which shows that level 1 begins right after level 0.
    for (int i = 0; i < 5; ++i)
        Put32(file, 0x80102030u + DWORD(i));
    ASSERT_EQ(MrDecodeImage(file.data(), file.size(), image), MeImageError::kNone);
    EXPECT_EQ(image.mFormat, D3DFMT_A8R8G8B8);
    ASSERT_EQ(image.mLevels.size(), 2u);
    EXPECT_EQ(Texel(image, 0, 0), (BGRA{0x30, 0x20, 0x10, 0x80}));
    EXPECT_EQ(image.mLevels[1].mBytes[0], 0x34);
}

TEST(ImageDecoderTest, TruncatedAndDamagedFilesFailCleanly)
{
    // A fixed seed, so the same bits are flipped on each run and a failure can be repeated.
    std::mt19937 random(7);
    for (const Bytes& whole : Fixtures()) {
        McDecodedImage image;
        ASSERT_EQ(MrDecodeImage(whole.data(), whole.size(), image), MeImageError::kNone);
        // image still holds the levels of the last successful decode, so a failing one has to
        // clear them. Some cuts may still decode, which is why only failures are checked. A cut of
        // 0 passes an empty vector, whose data() may be null.
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            const Bytes part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
            if (MrDecodeImage(part.data(), part.size(), image) != MeImageError::kNone) {
                EXPECT_TRUE(image.mLevels.empty());
            }
        }
        for (int round = 0; round < 200; ++round) {
            Bytes damaged = whole;
            for (int flips = 0; flips < 3; ++flips)
                damaged[random() % damaged.size()] ^= BYTE(1u << (random() % 8));
            // The result is ignored since a flipped bit may leave a valid picture. What counts is
            // that the decoder returns at all.
            MrDecodeImage(damaged.data(), damaged.size(), image);
        }
    }
}

namespace {

// The kind only labels failure messages; the tests unpack both members by position.
struct MtHeaderFile {
    const char* mKind;
    Bytes mFile;
};

// Overwrites two bytes in place, high byte first as PNG and JPEG store numbers, where Put16
// appends low byte first. Both positions must already exist.
void PutBig16(Bytes& b, std::size_t at, unsigned v)
{
    b[at] = BYTE(v >> 8);
    b[at + 1] = BYTE(v);
}

// Files of each kind whose header claims the size and which hold nothing more than that header
// (the JPEG: up to its scan, after a whole tiny picture's tables).
std::vector<MtHeaderFile> HeaderOnlyFiles(UINT width, UINT height)
{
    Bytes bmp{'B', 'M'};
    Put32(bmp, 0);
    Put32(bmp, 0);
    Put32(bmp, 14 + 40);
    Put32(bmp, 40);
    Put32(bmp, width);
    // A negative height marks a BMP stored top row first. The size reader has to give it back as
    // positive: 4097 is written as -4097 and expected as 4097.
    Put32(bmp, DWORD(-std::int32_t(height)));
    Put16(bmp, 1);
    Put16(bmp, 32);
    for (int i = 0; i < 6; ++i)
        Put32(bmp, 0);
    // The older 12-byte core header, whose sides are 16 bits wide, so only sizes up to 65535 fit.
    Bytes core{'B', 'M'};
    Put32(core, 0);
    Put32(core, 0);
    Put32(core, 14 + 12);
    Put32(core, 12);
    Put16(core, width);
    Put16(core, height);
    Put16(core, 1);
    Put16(core, 24);
    Bytes png = Png(1, 1, PNG_FORMAT_GRAY, {0});
    // Signature 8, chunk length and type 8, IHDR data 13 and checksum 4, so 33 bytes are left. The
    // checksum remains that of the 1x1 picture, so the size has to be read without checking it.
    png.resize(8 + 8 + 13 + 4);
    PutBig16(png, 16, width >> 16);
    PutBig16(png, 18, width);
    PutBig16(png, 20, height >> 16);
    PutBig16(png, 22, height);
    Bytes jpeg = Jpeg(8, 8, Bytes(8 * 8 * 3, 50));
    // Looks for the baseline frame marker FF C0. Two length bytes and one precision byte follow
    // it, which puts the height at i + 5 and the width at i + 7. The bound keeps the last byte
    // written, i + 8, inside the file.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            PutBig16(jpeg, i + 5, height);
            PutBig16(jpeg, i + 7, width);
            break;
        }
    return {{"tga", TgaHeader(0, 0, 10, 0, 0, width, height, 32, 0)},
            {"bmp", bmp},
            {"bmp core", core},
            {"png", png},
            {"jpeg", jpeg},
            {"dds", DdsHeader(width, height, 1, 0x4, D3DFMT_DXT1, 0, 0, 0, 0, 0)}};
}

// Asks for one level at a size of its own rather than the file's. A texture that comes back
// belongs to the caller, and result tells why there is none.
IDirect3DTexture8* TextureOfSize(IDirect3DDevice8* device, const Bytes& file, UINT width, UINT height,
                                 HRESULT& result)
{
    IDirect3DTexture8* texture = nullptr;
    result = D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), width, height, 1, 0,
                                                 D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_POINT,
                                                 D3DX_DEFAULT, 0, nullptr, nullptr, &texture);
    return texture;
}

} // namespace

// Past the device's limit of 4096 in one side only, the other as narrow as can be, or in both:
// each side is read from its own field, and the file is refused as the device would refuse it,
// before any decoding, also when the texture is asked for at a size the device takes. A side of
// 0 reads no size.
TEST(ImageDecoderTest, SizesAreReadFromTheHeaderAlone)
{
    // Uneven sides show up a swapped width and height, which a square size would hide.
    const struct {
        const char* mName;
        UINT mWidth, mHeight;
    } kSizes[] = {{"tall", 1, 4097}, {"wide", 4097, 1}, {"huge", 16384, 16384}};

    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = parameters.BackBufferHeight = 64;
    auto* device = new McRecordingDevice(parameters);
    for (const auto& size : kSizes)
        for (const auto& [kind, file] : HeaderOnlyFiles(size.mWidth, size.mHeight)) {
            const std::string name = std::string(size.mName) + " " + kind;
            UINT width = 0, height = 0;
            EXPECT_EQ(MrReadImageSize(file.data(), file.size(), width, height), MeImageError::kNone) << name;
            EXPECT_EQ(width, size.mWidth) << name;
            EXPECT_EQ(height, size.mHeight) << name;
            IDirect3DTexture8* texture = nullptr;
            EXPECT_EQ(D3DXCreateTextureFromFileInMemory(device, file.data(), UINT(file.size()), &texture),
                      D3DERR_INVALIDCALL)
                << name;
            EXPECT_EQ(texture, nullptr) << name;
            HRESULT result = D3D_OK;
            // 64x64 is a size the device takes, so a refusal here can only come from the size in
            // the file.
            EXPECT_EQ(TextureOfSize(device, file, 64, 64, result), nullptr) << name;
            EXPECT_EQ(result, D3DERR_INVALIDCALL) << name << ": asked at 64x64";
            // A header cut short reads no size.
            EXPECT_NE(MrReadImageSize(file.data(), 17, width, height), MeImageError::kNone) << name;
            // width held the real size from the call above, so a failed read has to set it back to
            // 0.
            EXPECT_EQ(width, 0u) << name;
        }
    for (const auto& [w, h] : {std::pair<UINT, UINT>{0, 5}, {5, 0}})
        for (const auto& [kind, file] : HeaderOnlyFiles(w, h)) {
            // Started at 1 so that the zeros below can only have been written by the call.
            UINT width = 1, height = 1;
            EXPECT_NE(MrReadImageSize(file.data(), file.size(), width, height), MeImageError::kNone)
                << w << "x" << h << " " << kind;
            EXPECT_EQ(width, 0u) << kind;
            EXPECT_EQ(height, 0u) << kind;
        }
    // The largest size the device takes is decoded, and then found short.
    const Bytes largest = TgaHeader(0, 0, 2, 0, 0, 4096, 4096, 32, 0);
    IDirect3DTexture8* texture = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileInMemory(device, largest.data(), UINT(largest.size()), &texture),
              D3DXERR_INVALIDDATA);
    HRESULT result = D3D_OK;
    EXPECT_EQ(TextureOfSize(device, largest, 64, 64, result), nullptr);
    EXPECT_EQ(result, D3DXERR_INVALIDDATA);
    // Counted since the device was made, so it covers each of the refused files above.
    EXPECT_EQ(device->CallCount(MeDeviceCall::kCreateTexture), 0u);
    device->Release();
}

TEST(D3DXTextureTest, MakesTexturesOnlyFromDecodedFiles)
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    auto* device = new McRecordingDevice(parameters);

    IDirect3DTexture8* texture = nullptr;
    Bytes file = Tga24();
    ASSERT_EQ(D3DXCreateTextureFromFileInMemory(device, file.data(), UINT(file.size()), &texture), D3D_OK);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(desc.Width, 2u);
    // A 2x2 file without levels of its own gets the full chain, 2x2 and 1x1.
    EXPECT_EQ(texture->GetLevelCount(), 2u);
    // Level 1 averages the four texels: red, green, blue and white.
    const BYTE* small = texture->Bits(1);
    // The 2 rounds the average to nearest: (255 + 255 + 2) / 4 = 128, where plain division would
    // give 127. Byte 0 is blue and byte 2 red.
    EXPECT_EQ(small[0], (0 + 0 + 255 + 255 + 2) / 4);
    EXPECT_EQ(small[2], (255 + 0 + 0 + 255 + 2) / 4);
    texture->Release();

    file = Dxt5();
    ASSERT_EQ(D3DXCreateTextureFromFileInMemory(device, file.data(), UINT(file.size()), &texture), D3D_OK);
    EXPECT_EQ(texture->Format(), D3DFMT_DXT5);
    // The compressed file keeps just the one level it holds; no chain is made for it, though 4x4
    // has room for three.
    EXPECT_EQ(texture->GetLevelCount(), 1u);
    texture->Release();

    // Resized, keyed and converted: the red texel becomes transparent.
    file = Tga24();
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), 4, 4, 1, 0,
                                                  D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_POINT,
                                                  D3DX_DEFAULT, 0xFFFF0000, &info, nullptr, &texture),
              D3D_OK);
    // info describes the file, 2x2 and without alpha, not the 4x4 texture made from it.
    EXPECT_EQ(info.Width, 2u);
    EXPECT_EQ(info.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(texture->Width(0), 4u);
    EXPECT_EQ(texture->GetLevelCount(), 1u) << "the levels asked for";
    // Point filtering turns each texel into a 2x2 square. Texel 0 is the keyed red, now with alpha
    // 0, and texel 2 is the green, which stays opaque.
    EXPECT_EQ(texture->Bits(0)[3], 0);
    EXPECT_EQ(texture->Bits(0)[4 * 2 + 3], 255);
    texture->Release();
    // Levels 0: the whole chain down to 1x1.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), 4, 4, 0, 0,
                                                  D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_POINT,
                                                  D3DX_DEFAULT, 0, nullptr, nullptr, &texture),
              D3D_OK);
    // 4x4, 2x2 and 1x1.
    EXPECT_EQ(texture->GetLevelCount(), 3u);
    texture->Release();
    EXPECT_EQ(D3DXCreateTextureFromFileInMemory(nullptr, file.data(), UINT(file.size()), &texture),
              D3DERR_INVALIDCALL);
    // texture still held the pointer released above, so the failing call itself has to clear it.
    EXPECT_EQ(texture, nullptr);

    // The textures made so far were counted too, so the zero expected below needs a fresh start.
    device->ResetCounts();
    // One byte short of the last texel is enough to refuse the file.
    file.resize(file.size() - 1);
    EXPECT_EQ(D3DXCreateTextureFromFileInMemory(device, file.data(), UINT(file.size()), &texture),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(device->CallCount(MeDeviceCall::kCreateTexture), 0u);
    device->Release();
}
