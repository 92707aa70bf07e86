#pragma once
// The pictures of the sample script's HUD: a small face, and a glyph sheet of 16 by 16 cells of
// 8 pixels (cell n draws the character n) holding the capitals, the digits and the space.

#include "base/MfTypes.h"

#include <vector>

std::vector<MtUInt8> MrSampleHudFace();
std::vector<MtUInt8> MrSampleHudFont();
