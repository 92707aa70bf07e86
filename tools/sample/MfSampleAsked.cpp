#include "tools/sample/MfSampleAsked.h"

#include "tools/audio/MfWaveWriter.h"
#include "tools/formats/MfTGAWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kFlashFrames = 12;

// A white burst that swells over the first frames and fades over the rest.
std::vector<MtUInt8> FlashFrame(int frame)
{
    const float t = float(frame) / float(kFlashFrames - 1);
    const float radius = 0.35f + 0.6f * std::min(1.0f, 3.0f * t);
    const float strength = 1.0f - t * t;
    return MrBuildTGAPicture(32, [radius, strength](float x, float y) {
        const float fade = std::clamp(1.0f - std::hypot(x, y) / radius, 0.0f, 1.0f);
        return MtULong(std::lround(255.0f * strength * fade)) << 24 | 0xFFFFF0u;
    });
}

} // namespace

void MrAddSampleAskedArt(McBlockArchiveWriter& art)
{
    for (int frame = 0; frame < kFlashFrames; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "flash%04d.tga", frame);
        art.Add(name, FlashFrame(frame));
    }
}

void MrAddSampleAskedSounds(McBlockArchiveWriter& sounds)
{
    const MtWaveFormat mono{1, 22050, 16};
    // A low buzz; a second of noise loops without a click.
    sounds.Add("HiveSounds.wav", MrWriteWave(mono, MrNoisePcm(mono, 1.0, 0.15, 4)));
}
