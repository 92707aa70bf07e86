#pragma once
// The pictures of the sample's passing effects, drawn here: the hero's footprints and the ripples
// it leaves on still water, the infected mask that rises from a creature as it dies, the hero's
// shot in flight, and the particle textures of that shot (its ring and sparks), of blasts and of
// bubbles. All go into the art archive, which the game searches first.

#include "base/MfTypes.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <vector>

// "footprint.tga": a dark earth-brown print of a bare sole, toes at the top, soft at its rim.
std::vector<MtUInt8> MrSampleFootprint();
// "ripple.tga": a pale ring with a fainter one inside, clear elsewhere.
std::vector<MtUInt8> MrSampleRipple();
// Frame `frame` of the 72 of "Inf_Vask": a violet mask with a green glow that shrinks, rocks and
// fades out.
std::vector<MtUInt8> MrSampleDeathMask(int frame);

inline constexpr int kSampleDeathMaskFrames = 72;

void MrAddSampleEffectArt(McBlockArchiveWriter& art);
