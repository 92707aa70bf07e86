// The rewards a conversation partner hands out.
#include "Character/GfCharacter.h"
#include "Character/GfRewards.h"
#include "Character/Motion/GfMotionSystem.h"

void GcCharacter::LaunchRewards()
{
    if (!mMotionSystem)
        return;
    McAutoRefPtr<GcRewards> rewards = new GcRewards;
    rewards->LaunchRewards(mMotionSystem->mNewLoc);
}
