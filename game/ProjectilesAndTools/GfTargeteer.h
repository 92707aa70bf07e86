#pragma once
// Picks targets inside an aiming cone from its owner's position and facing. This holds what a
// character's set-up gives it: the cone, the range, the selection mode, where it stands and
// looks (its own default objects until the owner lends it its own) and whose it is.

#include "foundation/MfAutoPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfVector.h"

class GcTargeteer : public MxReferenceCountable {
public:
    enum GtTargeteerTargetSelectionModes : MtUInt8 { kTargetNearAimVector = 0, kTargetNearDistance = 1 };

    // A 10-degree half cone, range 100, nearest to the aim line, automatic targeting, standing
    // at the origin and looking along +z.
    GcTargeteer();

    // The targeteer reads the owner's objects from now on; it does not own them. Always 0.
    MtLong SetPositionPtr(McPoint3d* position);
    MtLong SetDirectionPtr(McVector* direction);
    void SetObjectID(McIdentifier id) { mObjectID = id; }

    const McPoint3d* GetPosition() const { return mPosition; }
    const McVector* GetDirection() const { return mDirection; }

    // Aims from a copy of position along a copy of direction (normalised; (0, 0, 1) when too
    // short) with a cone of coneAngle degrees in all, on behalf of owner. The flag word is
    // not used. Always 0.
    MtLong BatchSet(const McPoint3d& position, const McVector& direction, McIdentifier owner, float coneAngle,
                    MtULong flags, GtTargeteerTargetSelectionModes mode, float range);
    // The way to the target, or the aim direction and 1 without one. No candidates are
    // gathered yet, so there is never a target.
    MtLong GetVectorToTarget(McVector* out, bool normalise) const;
    // The settings scripts change; each answers 0. The cone angle is the full angle in
    // degrees; a change of automatic targeting drops the current target.
    MtLong SetConeAngle(float degrees);
    MtLong SetSelectionMode(MtUInt8 mode);
    MtLong SetMaxRange(float range);
    MtLong SetAutoTarget(bool on);
    // Target selection is not built yet: no object becomes the target, SetTarget answers 0,
    // the vectors and positions are 0, the target identifier '????' and nothing is in sight.
    MtLong SetTarget(McIdentifier, bool) { return 0; }
    float GetVectorXToTarget() const { return 0.0f; }
    float GetVectorYToTarget() const { return 0.0f; }
    float GetVectorZToTarget() const { return 0.0f; }
    float GetTargetPositionX() const { return 0.0f; }
    float GetTargetPositionY() const { return 0.0f; }
    float GetTargetPositionZ() const { return 0.0f; }
    McIdentifier GetTargetObjectID() const { return kNoIdentifier; }
    bool CurrentTargetIsInSights() const { return false; }
    // Whether the candidate list's record of id, an object other than the owner, carries filter
    // bit 1 (tool) or bit 2 (the elemental power). Range, sight and cone play no part; the
    // hero's record is never found.
    bool CheckObjectAndFlags(McIdentifier id, bool tool) const;

    float mTargetConeAngle;
    float mDotThreshold;
    float mMaxRange = 100.0f;
    MtUInt8 mTargetSelectionMode = kTargetNearAimVector;
    bool mAutoTarget = true;
    McIdentifier mObjectID{0};

private:
    McAutoPtr<McPoint3d> mOwnPosition;
    McAutoPtr<McVector> mOwnDirection;
    McPoint3d* mPosition;
    McVector* mDirection;
};
