#pragma once
// The sample's status screen pictures and its tile font: a background that names the counters and
// the masks, each hero's portrait (a disc over its name), stones reading "STONE", quest objects
// as tags reading "QUEST" over the quest's number, masks by number, and the frames of the token and
// ammunition icons, named as the status screen asks for them (found in the art archive by their last path
// element).

#include "base/MfTypes.h"

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<MtUInt8>>> MrSampleStatusPictures();
// The font "QuarvineFont": white block capitals, digits and signs, each pixel drawn 2 by 2.
std::vector<MtUInt8> MrSampleFontArchive();
