#pragma once
// The hero's telekinetic power: lifts the area's object 'tblk' while the reticle names it,
// holds it weightless on the line from the hero to the aimed point (pushed out or pulled in by
// the scripts), and lets it drop under heavy gravity. The hero steps it; it is no process of the
// scheduler. The object is found by its identifier at each use, so an object that went away
// ends the hold.

#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcess.h"

class GcMoveableObj;

inline constexpr McIdentifier kTelekineticObjectID{MrFourCC("tblk")};

class GcTelekineticPower : public McProcess {
public:
    // The reticle's aimed point, element target and ignored target, and the hero's position:
    // all read (the ignored target written) at each use; they outlive the power.
    void InitPower(McPoint3d* reticlePosition, McPoint3d* heroPosition, const McIdentifier* elementTarget,
                   McIdentifier* ignoreTarget);
    // Seeks the object while nothing is held, else places the held one. Always true.
    bool Process(double time, double step) override;
    // Lifts 'tblk' when the reticle names it and nothing is held.
    void PickupObject();
    // Drops a held object with gravity 98; the reticle may name it again.
    void ReleaseObject();
    void Deactivate();
    // Farther out (in) along the line while an object is held; the next placing caps it one
    // radius short of the aimed point.
    void PushObject(float amount);
    void PullObject(float amount);
    bool IsHolding() const { return mHolding; }

    bool mActive = false;
    float mHeldRadius = 0.0f;
    float mHeldDistance = 0.0f;
    McPoint3d* mReticlePosition = nullptr;
    McPoint3d* mRukPosition = nullptr;
    const McIdentifier* mElementTarget = nullptr;
    McIdentifier* mIgnoreTarget = nullptr;
    McPoint3d mOldReticlePosition;

protected:
    // Places the held object one radius above the line, at the held distance (back on the line
    // under a low ceiling); nothing when the aimed point is the hero's own.
    void CalculateMove(double time, double step);

private:
    // The object under 'tblk' while it is a moveable object with a mover.
    static GcMoveableObj* HeldObject();
    bool mHolding = false;
};
