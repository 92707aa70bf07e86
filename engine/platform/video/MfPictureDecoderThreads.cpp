/*
 * Rounds a picture's area up to whole blocks of kPixelsPerThread and bounds the count.
 */
#include "platform/video/MfPictureDecoderThreads.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int64_t kPixelsPerThread = 960 * 540;
constexpr int kMostThreads = 8;

} // namespace

int MrPictureDecoderThreads(int width, int height, int cpus)
{
    // Widened before multiplying, which could overflow an int.
    const std::int64_t pixels = std::int64_t(std::max(width, 0)) * std::max(height, 0);
    const auto needed =
        int(std::min<std::int64_t>((pixels + kPixelsPerThread - 1) / kPixelsPerThread, kMostThreads));
    // The floor comes last, so zero pixels or CPUs still give one.
    return std::max(1, std::min(needed, cpus));
}
