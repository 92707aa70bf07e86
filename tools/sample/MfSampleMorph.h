#pragma once
// The sample creature's morph set, members of its block archive: its morph table
// "grub_targets.SLB" and two target models, a low pyramid ("grb0.x") and a tall one
// ("grb1.x") with the same vertices in the same order, in the game's model frame (z up). Their
// material names no texture, so no material is bound for them and they draw dark.

#include "base/MfTypes.h"

#include <string>
#include <utility>
#include <vector>

// The archive members: name, bytes.
std::vector<std::pair<std::string, std::vector<MtUInt8>>> MrSampleMorphFiles();
// One target: a pyramid on a 2 x 2 base with its apex height above it.
std::vector<MtUInt8> MrSampleMorphTarget(float apexHeight);
