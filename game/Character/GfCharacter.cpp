#include "Character/GfCharacter.h"

bool GcCharacter::HandleKeyFlag(MtULong&, MeActionState, float)
{
    return false;
}

bool GcCharacter::IsHanging() const
{
    return mMoveInterpreter.IsPlayingForceable(46, 2) || (mMotionFlags & (1u << 27)) != 0;
}
