#pragma once
// The sample level's boss: the mud boss "mudb" in the third area's court, made by the script
// when the hero walks into the box past its arrival. Its archive "Characters/mudb.blk" holds
// its body, a lumpy mound of mud with two fists and glowing eyes, on a skeleton of its own: the
// sample body's "root", "Dummy01" (trunk) and "Dummy02" (head), "Dummy13" at the chest, which
// carries its hit target "targ" (a glowing heart), and "Dummy14", the right fist that throws.
// Beside them: its move list (its rest and its hurt, attack, dance and laugh moves, each back to
// rest), their animations, an AI table with the lights of its meter as hit points, and its morph
// set "mudb_targets.SLB": six mounds from a puddle to the standing boss that it sinks and rises
// through.

#include "base/MfTypes.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// The fist's bone, whose hash the script passes to "GetBoneIndex" to throw from it.
inline constexpr const char* kSampleBossThrowBone = "Dummy14";

std::vector<MtUInt8> MrSampleBossArchive();
// The morph set's members: the table, then the six targets "mud0.x" to "mud5.x" (the standing
// boss, the puddle it sinks to, half risen, standing again, slumped when hurt, splashed flat),
// every target with the same vertices in the same order.
std::vector<std::pair<std::string, std::vector<MtUInt8>>> MrSampleBossMorphFiles();
// The boss's pictures in the art archive: its health meter's, 16 pixels square (the front and
// end caps, a light's socket and the lit light), and its mud ball's single frame "mudball0000".
void MrAddSampleBossArt(McBlockArchiveWriter& art);
// The box 'tb02' that wakes the boss, as a row of the area's trigger table, for the area whose
// main model stands at origin.
std::vector<MtUInt8> MrSampleBossTriggerBox(const std::array<float, 3>& origin);
