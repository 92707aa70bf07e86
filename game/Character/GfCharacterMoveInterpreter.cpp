#include "Character/GfCharacterMoveInterpreter.h"

bool GcCharacterMoveInterpreter::IsPlayingForceable(MtULong first, MtULong count) const
{
    for (MtULong i = first; i < first + count && i < mForceableAnimations.size(); ++i)
        if (mForceableAnimations[i] == mPlayingAnimation)
            return true;
    return false;
}
