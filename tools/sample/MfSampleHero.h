#pragma once
// The sample hero "hero": the sample body in a skin of its own, with an idle, a walk, a jump, a
// fall and a landing, its move list and body box, in its own block archive "Characters/hero.blk".
// Its move list makes the default keys play: a direction key (W, S, A, D or the arrows) walks
// that way in the hero's own frame, the jump binding jumps; walking off a ledge falls and lands.
// Its walk raises a footstep event for each foot.

#include "base/MfTypes.h"

#include <vector>

// The bytes of "Characters/hero.blk".
std::vector<MtUInt8> MrSampleHeroArchive();
