// Where a targeteer stands and looks, whose it is, and its cone, range and mode.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"

namespace {

// Characters are looked up in the model director and moveable objects in the area director, so the
// flag has to match the kind of the identifier. Null comes back when the lookup fails, when what
// it finds is of the other class, or when it has no move interpreter; Follow turns each of these
// into kNotFound.
GcMoveInterpreter* MoverOf(McIdentifier id, bool character)
{
    if (character) {
        auto* found = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
        return found ? static_cast<GcMoveInterpreter*>(found->mMoveInterpreter) : nullptr;
    }
    auto* found = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
    return found ? static_cast<GcMoveInterpreter*>(found->mMoveInterpreter) : nullptr;
}

} // namespace

MtULong GcTargeteer::OwnPosition(const McPoint3d& value)
{
    // Has to be read before the pointer is set back to the targeteer's own point; afterwards the
    // test could not tell that something had been followed.
    const bool followed = mpPosition != &mOwnPosition;
    mOwnPosition = value;
    mpPosition = &mOwnPosition;
    mPositionOwner = nullptr;
    return followed ? kReplacedFollowed : kDone;
}

MtULong GcTargeteer::OwnDirection(const McVector& value)
{
    const bool followed = mpAimDirection != &mOwnDirection;
    mOwnDirection = value;
    // Only a direction given by value is brought to unit length here. A followed vector is used at
    // whatever length its owner keeps it.
    mOwnDirection.Normalize(0.00001f);
    mpAimDirection = &mOwnDirection;
    mDirectionOwner = nullptr;
    return followed ? kReplacedFollowed : kDone;
}

MtULong GcTargeteer::SetPosition(float x, float y, float z)
{
    return OwnPosition({x, y, z});
}

MtULong GcTargeteer::SetDirection(float x, float y, float z)
{
    return OwnDirection({x, y, z});
}

// Keeps the address, not the point, so later moves of the owner are seen without another call.
// Unlike OwnPosition it does not report that a followed point was replaced.
MtULong GcTargeteer::SetPositionPtr(McPoint3d* position, MxReferenceCountable* owner)
{
    mpPosition = position;
    mPositionOwner = owner;
    return kDone;
}

MtULong GcTargeteer::SetDirectionPtr(McVector* direction, MxReferenceCountable* owner)
{
    mpAimDirection = direction;
    mDirectionOwner = owner;
    return kDone;
}

MtULong GcTargeteer::Follow(McIdentifier id, bool character, bool position)
{
    GcMoveInterpreter* mover = MoverOf(id, character);
    if (!mover)
        return kNotFound;
    // Taken before the switch below. From the targeteer's own point the first follow answers
    // kDone, and a second one kReplacedFollowed. An identifier that is not found has already
    // returned, leaving the old source in place.
    const bool followed = position ? mpPosition != &mOwnPosition : mpAimDirection != &mOwnDirection;
    if (position)
        SetPositionPtr(&mover->mPosition, mover);
    else
        SetDirectionPtr(&mover->mForwardVector, mover);
    return followed ? kReplacedFollowed : kDone;
}

MtULong GcTargeteer::SetPositionPtrByID(McIdentifier id, bool character)
{
    return Follow(id, character, true);
}

MtULong GcTargeteer::SetDirectionPtrByID(McIdentifier id, bool character)
{
    return Follow(id, character, false);
}

MtULong GcTargeteer::SyncPositionDirectionToCamera()
{
    // Without a camera both sources stay as they were.
    if (GcZorvCamera* camera = GcGame::sCamera) {
        SetPositionPtr(&camera->mCameraPosition, camera);
        SetDirectionPtr(&camera->mLookAtVector, camera);
    }
    return kNotFound;
}

MtULong GcTargeteer::SetObjectID(McIdentifier id)
{
    mObjectID = id;
    return kDone;
}

// Stores half the full cone, in radians: 90 degrees becomes 45, kept as about 0.785.
MtULong GcTargeteer::SetConeAngle(float degrees)
{
    // The product is taken in double from the single-precision pi/180.
    mTargetConeAngle = float(double(degrees) * 0.5 * double(0.017453292f));
    return kDone;
}

MtULong GcTargeteer::SetSelectionMode(GtTargeteerTargetSelectionModes mode)
{
    mTargetSelectionMode = mode;
    return kDone;
}

// Keeps the low byte only, so 257 selects mode 1 and 256 mode 0.
MtULong GcTargeteer::SetSelectionMode(MtULong mode)
{
    mTargetSelectionMode = MtUInt8(mode);
    return kDone;
}

MtULong GcTargeteer::SetMaxRange(float range)
{
    mMaxRange = range;
    return kDone;
}

MtULong GcTargeteer::SetAutoTarget(bool on)
{
    // The current target is dropped only when the setting really changes; repeating the same value
    // keeps it. The comparison therefore comes before the assignment.
    if (on != mAutoTarget)
        mCurrentTarget.reset();
    mAutoTarget = on;
    return kDone;
}
