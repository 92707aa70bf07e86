#pragma once
// The pictures of the sample script's HUD, below the Data folder: "Art/hud/face.tga", a small
// face, and "Art/hud/font.tga", a glyph sheet of 16 by 16 cells of 8 pixels (cell n draws the
// character n) holding the capitals, the digits and the space.

#include "base/MfTypes.h"

#include <vector>

std::vector<MtUInt8> MrSampleHudFace();
std::vector<MtUInt8> MrSampleHudFont();
