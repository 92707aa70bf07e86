/*
 * Starts area switches through the collision group's static fields, and reads that group's fade
 * state to tell when one has ended.
 */
#include "tests/e2e/MfGateRound.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"

using Group = GcCollisionPhysicsGroup;

bool McGateRound::Settled(unsigned long frames) const
{
    return Group::sFadeState == Group::kNoFade && !sSpinMask && frames >= mNextSwitch;
}

void McGateRound::Switch(unsigned long frames)
{
    const McIdentifier first(MrFourCC("are1")), arena(MrFourCC("are3")), gate(MrFourCC("tp01"));
    if (GcAreaDirector::sCurAreaID == arena)
        Group::TurnOnNextArea(gate, first);
    // The same gate name is asked for whichever area is current.
    Group::sNewArea = gate;
    Group::SpinMask(0.7f);
    ++mSwitches;
    mNextSwitch = frames + mStay;
}
