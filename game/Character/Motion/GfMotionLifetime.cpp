// A moveable object's life time, and the hop it takes when something hits it.
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "platform/crt/MfRand.h"

#include <cmath>

namespace {

// 0 to 1.
double Fraction()
{
    return double(MrRand()) * double(1.0f / 32767.0f);
}

} // namespace

void GcMotionSystem::SetProjDur(float seconds)
{
    mMS_Flags |= kHasLifetime;
    // Once the time base is applied the stop time is absolute: at mTime 12 a life of 3 seconds
    // ends at 15. Before that the bare duration is stored.
    mStopTime = (mMS_Flags & kTimeBaseApplied) ? mTime + seconds : seconds;
}

void GcMotionSystem::SetHitVelocity(const GcMotionSystem* hitter, McIdentifier character)
{
    float x = float(1.6 * Fraction() - 0.8);
    const float y = float(Fraction() + 0.5);
    float z = float(1.6 * Fraction() - 0.8);
    // Doubling makes weak sideways hops rarer: 0.3 becomes 0.6, though 0.1 still gives only 0.2.
    if (std::fabs(x) < 0.5f)
        x *= 2.0f;
    if (std::fabs(z) < 0.5f)
        z *= 2.0f;
    const McVector w = hitter ? hitter->GetVelocity() : McVector();
    mNewVelocity = {x + 0.5f * w.mX, y + 0.5f * w.mY, z + 0.5f * w.mZ};
    const auto* from = dynamic_cast<GcCharacter*>(GcModelDirector::Get(character));
    // Both locations are set together, so the jump to the character does not look like movement
    // within the step.
    if (from && from->mMoveInterpreter)
        mNewLoc = mObjLoc = from->mMoveInterpreter->mPosition;
    // Drawn in separate statements because C++ leaves the evaluation order of arguments open.
    const float rx = float(50.0 * Fraction() - 25.0);
    const float ry = float(50.0 * Fraction() - 25.0);
    SetRollAngle(rx, ry, float(50.0 * Fraction() - 25.0));
}
