#pragma once
// One fall step of a motion system, characters and moveable objects alike: the working values
// of one call and its phases. Rays look for a step up and the ground under the new location,
// then for a wall one probe reach ahead; with ground under a falling actor, or a wall, the
// actor lands (it is placed on the ground and bounces or settles), otherwise it is in the
// air, where the hero's fall starts and a running character may see the ground coming.

#include "Object/Octree/GfPolyList.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

class GcMotionSystem;

class GcFallStep {
public:
    explicit GcFallStep(GcMotionSystem& motion) : mMotion(motion) {}

    // The step over dt seconds, by which mNewLoc has just moved. False only for an object
    // that came to rest; a character stays under the fall step.
    bool Run(double dt);

private:
    // mGroundOffset when above 0, else mRollRadius; read afresh at each use.
    float ProbeReach() const;
    void SetUpProbes();
    void CastGroundRays();
    void RecordGround();
    void CastWallRay(double dt);
    void InTheAir();
    void Contact();
    // Back along this step's horizontal move to where the tuned steps would have set the jumping
    // character down, from the height it reached before it was put on the ground.
    void SetDownAtTheTunedStep(float reachedY);
    void Tail();

    GcMotionSystem& mMotion;
    double mStep = 0.0;
    bool mHero = false;
    McVector mProbeOffset;
    McPoint3d mForwardProbe;
    McPoint3d mGroundTop;
    McPoint3d mGroundBottom;
    McPoint3d mGroundPoint;
    McAutoRefPtr<GcPolyList> mGround;
    bool mNoGround = true;
    McPoint3d mWallPoint;
    McAutoRefPtr<GcPolyList> mWall;
    bool mNoWall = true;
    bool mResult = true;
    // For the hero, how far a moving model moved vertically this frame: the ground ray reaches
    // that much further.
    float mMaxDrop = 0.0f;
    // This frame's movement of the moving model under the ground ray, taken with a settling actor.
    McVector mPlatformMovement;
};
