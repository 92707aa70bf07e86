/*
 * Compresses packed 32-bit pixels in memory with libjpeg, feeding it one unpacked scanline at a
 * time, and copies the finished stream into a vector.
 */
#include "tools/formats/MfJpegWriter.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

std::vector<MtUInt8> MrBuildJpeg(int width, int height, const std::vector<MtULong>& pixels, bool grey,
                                 int quality)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates this buffer and may replace it as output grows, so buffer and size are
    // read only after jpeg_finish_compress and the memory is released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so the input fields come first; quality and sampling
    // follow because this call resets them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // The defaults would sample luma 2 by 2 against each chroma component, halving the chroma
    // resolution.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * std::size_t(info.input_components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const MtULong colour = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            if (grey) {
                row[std::size_t(x)] = JSAMPLE(colour >> 8);
            } else {
                row[std::size_t(x) * 3] = JSAMPLE(colour >> 16);
                row[std::size_t(x) * 3 + 1] = JSAMPLE(colour >> 8);
                row[std::size_t(x) * 3 + 2] = JSAMPLE(colour);
            }
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<MtUInt8> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}
