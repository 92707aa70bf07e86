#include "tools/sample/MfSampleAudio.h"

#include "tools/audio/MfMp3Writer.h"
#include "tools/audio/MfSoundTableWriter.h"
#include "tools/audio/MfWaveWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/sample/MfSampleAsked.h"

#include <vector>

namespace {

// Two notes a fifth apart, then the first again: three seconds of a quiet melody.
std::vector<MtInt16> SampleMelody()
{
    std::vector<MtInt16> melody;
    for (const double note : {220.0, 330.0, 220.0}) {
        const std::vector<MtInt16> part = MrStereoTone(note, 1.0, 0.3, 44100);
        melody.insert(melody.end(), part.begin(), part.end());
    }
    return melody;
}

} // namespace

std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> MrSampleAudio()
{
    const MtWaveFormat mono{1, 22050, 16};
    McBlockArchiveWriter sounds;
    sounds.Add("Step1.wav", MrWriteWave(mono, MrNoisePcm(mono, 0.08, 0.4, 1)));
    sounds.Add("Step2.wav", MrWriteWave(mono, MrNoisePcm(mono, 0.08, 0.4, 2)));
    sounds.Add("Chime.wav", MrWriteWave(mono, MrTonePcm(mono, 880.0, 0.3, 0.5)));
    sounds.Add("Wind.wav", MrWriteWave(mono, MrNoisePcm(mono, 2.0, 0.2, 3)));
    sounds.Add("GrubStep.wav", MrWriteWave(mono, MrTonePcm(mono, 110.0, 0.15, 0.6)));
    // A whole number of cycles, so that it loops without a click.
    sounds.Add("Hum.wav", MrWriteWave(mono, MrTonePcm(mono, kSampleHumFrequency, 1.0, 0.3)));
    MrAddSampleAskedSounds(sounds);

    // Slots 0 and 1 are the first hero's footsteps; slot 2 is kept free. The sample hero Fenu's
    // block starts at slot 176 with the same steps, its step on soft earth three on. Creatures'
    // footsteps on earth take slot 960, on soft earth slot 963, on stone slot 964; the other
    // slots between are empty.
    std::vector<MtSoundTableRow> table = {
        {"Step1", 3, 80.0f}, {"Step2", 3, 80.0f}, {"dummy", 1, 0.0f}, {"Chime.wav", 1, 100.0f}};
    table.resize(965, {"dummy", 1, 0.0f});
    table[176] = table[0];
    table[177] = table[1];
    table[179] = {"Step2", 3, 60.0f};
    table[960] = {"GrubStep", 3, 90.0f};
    table[963] = {"GrubStep", 3, 70.0f};
    table[964] = {"Step2", 3, 80.0f};

    sounds.Add("SoundTable.SLB", MrWriteSoundTable(table));
    return {{"Sounds/Sounds.blk", sounds.Bytes()}, {"Music/Sample.mp3", MrEncodeMp3(SampleMelody(), 44100)}};
}

std::vector<MtUInt8> MrSampleAreaSounds()
{
    MtAreaSoundRow wind;
    wind.mName = "Root/data/sounds/Wind";
    wind.mVolume = 60.0f;
    wind.mPosition[1] = -350.0f;
    wind.mPosition[2] = 3000.0f;
    wind.mMinDistance = 50.0f;
    wind.mMaxDistance = 2000.0f;

    // A hum at the ledge the hero starts on, in front of the first camera.
    MtAreaSoundRow hum;
    hum.mName = "Root/data/sounds/Hum";
    hum.mVolume = 80.0f;
    hum.mPosition[0] = 0.0f;
    hum.mPosition[1] = -398.0f;
    hum.mPosition[2] = 1888.0f;
    hum.mMinDistance = 300.0f;
    hum.mMaxDistance = 3000.0f;
    return MrWriteAreaSoundTable({wind, hum});
}
