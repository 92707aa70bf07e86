#include "Character/Bosses/GfBaseBoss.h"

#include "foundation/MfSharedConstants.h"

GcBaseBoss::GcBaseBoss(const char* name, McIdentifier bossID)
    : GcCharacter(name, bossID, kNoIdentifier, kNoInput, bossID, nullptr)
{
    mID = bossID;
    mDoAttackRayCasting = true;
}
