#pragma once
// The sample level's boss: the mud boss "mudb" in the third area's court, made by the script
// when the hero walks into the box past its arrival. Its archive "Characters/mudb.blk" holds
// its body on the sample skeleton in a mud-brown skin, its hit target "targ", its move list (its
// rest and its hurt, attack, dance and laugh moves, each back to rest), their animations, and an
// AI table with the lights of its meter as hit points.

#include "base/MfTypes.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <array>
#include <vector>

std::vector<MtUInt8> MrSampleBossArchive();
// The pictures of a boss's health meter, 16 pixels square: the front and end caps, a light's
// socket and the lit light.
void MrAddSampleBossMeterArt(McBlockArchiveWriter& art);
// The box 'tb02' that wakes the boss, as a row of the area's trigger table, for the area whose
// main model stands at origin.
std::vector<MtUInt8> MrSampleBossTriggerBox(const std::array<float, 3>& origin);
