#pragma once
// The sample's conversation and movie: the speakers' framing rows, are1's conversation between
// the hero and the creature (two lines, their text in the level's string table), the trigger
// box by the gate that starts it, and the short intro movie the script plays at start.

#include "base/MfTypes.h"
#include "tools/formats/MfStringTableWriter.h"

#include <filesystem>
#include <vector>

// "conv_Char.slb": the rows of the hero Fenu and the creature.
std::vector<MtUInt8> MrSampleConversationCharacters();
// "are1_CONV.slb": one partner, the creature, with one two-frame conversation.
std::vector<MtUInt8> MrSampleConversationTable();
// The conversation's two lines, an entry of the level's string table "lev1_eng.slb".
McStringTableEntry MrSampleConversationStrings();
// "fluff_eng.slb": the game's own texts; the conversation's prompt is line 39 of 'fend' 1.
std::vector<MtUInt8> MrSampleFluffStrings();
// The trigger box 'tb01' across the hero's way to the gate, as a trigger table row (28 bytes).
std::vector<MtUInt8> MrSampleConversationTriggerBox();
// Writes the intro movie: three seconds of changing colours with a tone, in Matroska.
bool MrWriteSampleMovie(const std::filesystem::path& path);
