#pragma once
// A boss's hit target: a mask skinned by the boss's own skeleton whose collision model is
// expressed relative to one bone's rest position, so that the bone's current matrix places it.

#include "foundation/MfIdentifier.h"

class GcCharacter;
class GcMask;

// Appends the target "<kind>/Xs/<target>" to the boss's masks, owned by its controller, and
// answers it. With atBone the collision model is shifted by the bone's negated rest position
// (no shift for a bone the skeleton lacks). Without the target's art nothing is appended, a
// line naming the missing model goes to the release log and the answer is null.
GcMask* GrAddBossTarget(GcCharacter& boss, McIdentifier target, McIdentifier bone, bool atBone);

// Points the mask at the boss's current matrix of the bone; a bone the boss lacks leaves the
// mask without one, so it never answers.
void GrAttachBossTarget(GcCharacter& boss, GcMask& mask, McIdentifier bone);
