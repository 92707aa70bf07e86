#pragma once
// The sample hero Fenu ("fenu"): the sample body with a left hand, in a skin of its own, with an
// idle, a walk, a jump, a fall, a landing, a hang and a let-go, its move list and body box, in its
// own block archive "Characters/fenu.blk". Its move list makes the default keys play: a direction
// key (W, S, A, D or the arrows) walks that way in the hero's own frame, the jump binding jumps;
// walking off a ledge falls and lands; a vine the hand reaches holds the hero until the jump
// binding lets go. Its walk raises a footstep event for each foot. Its shadow model "shdw" is its
// figure over a round patch at the soles.

#include "base/MfTypes.h"

#include <vector>

// The bytes of "Characters/fenu.blk".
std::vector<MtUInt8> MrSampleHeroArchive();
