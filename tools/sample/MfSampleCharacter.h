#pragma once
// The sample creature "grub": a skinned three-bone body ("root", "Dummy01", "Dummy02" stacked
// along the model's z axis, the game's model frame) with its hierarchy, an idle and a walk
// animation with their hierarchies, its move list, AI table, body box and two attack spheres,
// all in its own block archive "Characters/grub.blk"; and an area character table that places
// one.

#include "base/MfTypes.h"

#include <array>
#include <vector>

inline constexpr MtULong kSampleCharacterKind = 0x67727562; // "grub"

// The bytes of "Characters/grub.blk".
std::vector<MtUInt8> MrSampleCharacterArchive();
// An area's character table ("<area>_char.slb") with one row of the kind at the position.
std::vector<MtUInt8> MrSampleCharacterTable(MtULong kind, const std::array<float, 3>& position);
