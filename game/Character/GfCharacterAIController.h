#pragma once
// The creature AI controller, as far as a character's set-up, input state and turning reach
// it: made from the kind's AI table when the character comes under AI, bound to its move
// interpreter and targeteer, turned with the character, and detached when it leaves.

#include "Character/GfAIInfo.h"
#include "Character/GfAIInfoSLK.h"
#include "Object/GfCollisionPhysics.h"
#include "ProjectilesAndTools/GfTargeteer.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"

class GcCharacterMoveInterpreter;

class GcCharacterAIController : public MxReferenceCountable {
public:
    // Loads "<directory>AIInfo.slb"; takes its hit points, a damage force of hit points / 15 but at least 1,
    // and its patrol radius cut to a whole number. A missing or damaged table is named in the release log and
    // its error raised, so no controller is made without one.
    GcCharacterAIController(const char* directory, McIdentifier controller);

    void SetMoveInterpreter(GcCharacterMoveInterpreter* interpreter) { mMoveInterpreter = interpreter; }
    void SetCollisionPhysics(GcCollisionPhysics* physics) { mCollPhys = physics; }
    // One AI step, its request written into info; without states of its own yet the
    // controller asks for nothing. Always true.
    bool AIProcess(double time, double step, _GcAIInfo& info);
    // Detaches the controller before it is dropped.
    void CleanUp() { mMoveInterpreter = nullptr; }
    // The heading (degrees, wrapped to -180..180 per axis) with no turn pending.
    void SetOrientation(const McPoint3d& angles);
    // Sets or clears the flashing flag.
    void Flash(bool on) { mFlags = on ? MtUInt16(mFlags | kFlashing) : MtUInt16(mFlags & ~kFlashing); }

    static constexpr MtUInt16 kFlashing = 0x400;
    MtUInt16 mFlags = 0;

    McIdentifier mController;
    McAutoRefPtr<GcAIInfoSLK> mSLKInfo;
    MtUInt16 mMaxHitPoints = 0;
    // The force of the character's blows while its AI drives it.
    MtUInt16 mDamageForce = 1;
    float mPatrolRadius = 0.0f;
    McAutoRefPtr<GcTargeteer> mTargeteer;
    McAutoRefPtr<GcCollisionPhysics> mCollPhys;
    GcCharacterMoveInterpreter* mMoveInterpreter = nullptr;
    McPoint3d mOrientation;
    McPoint3d mAmountToTurn;
    McPoint3d mDestOrientation;
};
