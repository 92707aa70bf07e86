#pragma once
// A trigger plane: an upright quad (two corners at a top height, two at a bottom height) with
// the direction it faces, and the responses a mover gets when it hits its front or its back.
// Owned by reference: by its registry entry and by every script value that holds it.

#include "Object/PhysicsGroup/GfObjectResponse.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfPlane.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIClassName.h"

class GcTriggerPlane : public MxReferenceCountable, public McPlane {
public:
    // Pairs the corners into the top and bottom pair and orders them along the perimeter
    // (corner 0 the top one with the smaller x, on equal x the greater z; corner 2 the bottom
    // one with the greater x, on equal x the smaller z). The normal is facing normalised, (0, 0,
    // 1) for a facing too short to have a direction; the plane passes through c0 as given.
    GcTriggerPlane(const McPoint3d& c0, const McPoint3d& c1, const McPoint3d& c2, const McPoint3d& c3,
                   const McVector& facing);
    // Withdraws the tweak values.
    ~GcTriggerPlane() override;
    GcTriggerPlane(const GcTriggerPlane&) = delete;
    GcTriggerPlane& operator=(const GcTriggerPlane&) = delete;

    // Whether p lies inside the quad: the angles the corners make seen from p add up to a full
    // turn. p is not projected onto the plane first, so a point off it fails.
    bool PointInTrigger(const McPoint3d& p) const;
    // Registers the tweak position as "<name> X", "<name> Y" and "<name> Z" (with the value 0
    // of a new plane), then moves it to the centre of the quad. The geometry does not follow it.
    void SetTweakable(const _McBaseString& name);

    McPoint3d mCorners[4];
    float mTopY = 0.0f;
    float mBottomY = 0.0f;
    McPoint3d mTweakPosition;
    _GeObjectResponse mFrontResponse = kIgnoreCollision;
    _GeObjectResponse mBackResponse = kIgnoreCollision;
};

OSI_SCRIPT_CLASS(GcTriggerPlane);

// Referenced from the program so that a static link keeps the script class.
void GrLinkTriggerPlaneScript();
