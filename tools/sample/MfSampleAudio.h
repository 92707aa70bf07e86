#pragma once
// The sample data's sounds: the sound archive of short tones and noises, the sound table, a
// short music track and the placed sounds of the sample area, as files below the Data folder.

#include "base/MfTypes.h"

#include <filesystem>
#include <utility>
#include <vector>

std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> MrSampleAudio();
