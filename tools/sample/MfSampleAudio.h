#pragma once
// The sample data's sounds: the sound archive of short tones and noises, the sound table and a
// short music track, as files below the Data folder; and the placed sounds of the first area.
// The area's hum is a pure tone away from the music's notes (220 and 330 Hz) and their
// overtones, so that tests can hear it in the mix.

#include "base/MfTypes.h"

#include <filesystem>
#include <utility>
#include <vector>

inline constexpr double kSampleHumFrequency = 600.0;

std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> MrSampleAudio();

// "are1_sounds.slb": the first area's wind and hum. It goes into an archive, since the area load
// looks for its tables in archives only.
std::vector<MtUInt8> MrSampleAreaSounds();
