#pragma once
// The creature AI controller, as far as a character's set-up, input state and turning reach
// it: made from the kind's AI table when the character comes under AI, bound to its move
// interpreter and targeteer, turned with the character, and detached when it leaves.

#include "Area/GfTimer.h"
#include "Character/AI/GfAIInfo.h"
#include "Character/AI/GfAIInfoSLK.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/GfTargeteer.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"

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

    // The state machine as the character's AI commands reach it. The state handlers are not
    // built yet: entering a state records it and hands the request on unchanged.

    // The move interpreter's active key flags become its old ones and clear; the request's
    // forced move, speed, key flags and target steering are reset (the generic floats stay);
    // the previous state is kept and state becomes current. Always true.
    bool SetState(MtULong state, _GcAIInfo& info);
    void SetPatrolCenter(const McPoint3d& center) { mPatrolCenter = center; }
    // Path number index of the spline table, begun anew: its duration is the table's last
    // time of the path's first curve (0 without a table or such a curve).
    void SetSplineIndex(MtULong index);
    void SetSplinePaths(McMLOSISLKCubicSpline* paths, MtULong index);
    // The yaw of the pending turn, in radians, and the time for it.
    void SetAmountToTurn(float degrees, double seconds);
    // Benign creatures neither react nor attack: the table's flag, the reaction bit and the
    // trigger-box state; the character switches its attack spheres and glow.
    void SetBenign(bool benign);

    static constexpr MtUInt16 kBecomesHappy = 0x20;
    static constexpr MtUInt16 kHandlesReactions = 0x40;
    static constexpr MtUInt16 kCanChangeState = 0x80;
    MtULong mState = 0;
    MtULong mLastState = 0;
    MtULong mLastDifferentState = 0;
    bool mDefault = false;
    float mDamagedAmount = 0.0f;
    double mTimeToTurn = 0.0;
    McAutoRefPtr<GcTimer> mTimer;
    McPoint3d mPatrolCenter;
    bool mPatrolOnSpline = false;
    bool mSplineLoop = false;
    double mSplineStartTime = 0.0;
    double mSplineDuration = 0.0;
    MtULong mSplineIndex = 0;
    McAutoRefPtr<McMLOSISLKCubicSpline> mSplinePaths;
    MtULong mSplinePathIndex = 0;
    MtLong mTriggerBoxState = 0;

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
