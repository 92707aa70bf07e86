#pragma once
// One thing a targeteer may aim at: a world object named by its identifier and kind (the kind
// says which director holds it), its filter bits and the point aiming goes to. A value: the
// candidate list and the targeteers keep copies.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfVector.h"

enum TargetObjectEnum : MtULong {
    kTargetTypeUndefined = 0,
    kTargetTypeCharacter = 1,
    kTargetTypeMoveableObj = 2,
    kTargetTypeTransMoveableObj = 3,
    kTargetTypeNoLightMoveableObj = 4,
    kTargetTypeHive = 5,
    kTargetTypeVine = 6,
};

class GcTargetObject {
public:
    GcTargetObject() = default;
    // Characters, hives and vines start with filter bit 2; everything else with no bits.
    GcTargetObject(McIdentifier id, TargetObjectEnum kind);
    GcTargetObject(const GcTargetObject&) = default;
    GcTargetObject& operator=(const GcTargetObject&) = default;
    virtual ~GcTargetObject() = default;

    // The object's position (a vine's tether point); the origin when its director has no such
    // object.
    McPoint3d GetPosition() const;
    // Points the record at the transformed centre of the object's main collision volume (a
    // vine's tether point). Has to be called again when that volume is replaced. Always 0.
    MtULong SetTargetCollisionCenter();
    // Aims at point from now on; owner, when given, is kept alive while the record points into
    // it.
    void SetCollisionCenter(McPoint3d* point, MxReferenceCountable* owner = nullptr);
    // The point aiming goes to; the origin without one.
    McPoint3d GetTargetCollisionCenter() const;
    McIdentifier GetID() const { return mObjectID; }

    // Both always 0.
    MtLong SetFilterFlags(MtULong bits);
    MtLong ClearFilterFlags(MtULong bits);
    // True when any of bits is set (not all of them).
    bool AreAllFlagsValid(MtULong bits) const { return (mFilterFlags & bits) != 0; }

    // 1.0 when point lies in the object's main volume (within 2 of a vine's tether), else 0.0.
    float PointInside(const McPoint3d& point) const;
    // Half the untransformed height of the main volume; 2.0 for a vine.
    float GetHalfHeigth() const;
    // Whether the cone from apex along axis with the half angle (radians) reaches the object at
    // mDistanceFromTargeteer. A vine always does; an object without a cylinder or box volume
    // never does.
    bool ConeIntersection(McPoint3d apex, McVector axis, float halfAngle) const;

    // Nearer than the other, by the distance the last targeteer measured.
    bool operator<(const GcTargetObject& other) const
    {
        return mDistanceFromTargeteer < other.mDistanceFromTargeteer;
    }
    // The same object; nothing else is compared.
    bool operator==(const GcTargetObject& other) const { return mObjectID == other.mObjectID; }

    // Working values of the last targeteer that examined the record.
    float mDistanceFromTargeteer = 0.0f;
    float mDotWithTargeteer = 0.0f;
    McIdentifier mObjectID;
    TargetObjectEnum mType = kTargetTypeUndefined;
    MtULong mFilterFlags = 0;
    McPoint3d* mTargetCollisionCenter = nullptr;

private:
    // What mTargetCollisionCenter points into, so that a replaced volume or a vanished vine
    // never leaves a copy pointing at freed memory.
    McAutoRefPtr<MxReferenceCountable> mCenterOwner;
};
