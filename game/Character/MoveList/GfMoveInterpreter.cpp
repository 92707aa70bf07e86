/*
 * Keeps one object's place and heading and moves it along timed straight lines. Position changes
 * made here go through SetPosition, which maintains the first, previous and last accepted
 * positions that the reset and tweak methods depend on. Interpolate only records a move;
 * AdvanceInterpolation must then be called repeatedly to carry it out, and its end is reported to
 * the script. Animation calls pass to the player if one is set.
 */
#include "Character/MoveList/GfMoveInterpreter.h"

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Area/GfTweak.h"
#include "Character/GfScriptEvents.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfTimer.h"
#include "platform/d3d/MfD3DMath.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr GeScriptEvents kInterpolationDone = GeScriptEvents(12);

} // namespace

bool GrSamePoint(const McPoint3d& a, const McPoint3d& b)
{
    return MrNearEqual(a, b, 0.00001f);
}

GcMoveInterpreter::GcMoveInterpreter(McIdentifier objectID, McIdentifier areaID)
    : mObjectID(objectID), mAreaID(areaID), mFallStart(MrGetSeconds(false))
{
    mInterpStart.mInRate = mInterpStart.mOutRate = 1.0f;
    mInterpEnd.mInRate = mInterpEnd.mOutRate = 1.0f;
}

GcMoveInterpreter::~GcMoveInterpreter()
{
    if (mTweaked) {
        GcTweak::Unregister(&mPosition.mX);
        GcTweak::Unregister(&mPosition.mY);
        GcTweak::Unregister(&mPosition.mZ);
    }
}

bool GcMoveInterpreter::CreateZirivuv(const char* path, McIdentifier id)
{
    mZirivuvID = id;
    mZirivuv = new GcZorvZirivuv(path);
    return true;
}

bool GcMoveInterpreter::PreProcess(double, double)
{
    if (mHolder) {
        const McVector& motion = mHolder->mMotion;
        SetPosition(mPosition + McPoint3d(motion.mX, motion.mY, motion.mZ), false);
        mHolder = nullptr;
    }
    return true;
}

void GcMoveInterpreter::UpdateForwardVector()
{
    // Matrix products don't commute, so the order of the three rotations matters once more than
    // one angle is set. A yaw of 90 degrees alone gives (1, 0, 0).
    D3DMATRIX product, rotation;
    D3DUtil_SetIdentityMatrix(product);
    D3DUtil_SetRotateZMatrix(rotation, mEulerAngles.mZ);
    D3DMath_MatrixMultiply(product, product, rotation);
    D3DUtil_SetRotateXMatrix(rotation, mEulerAngles.mX);
    D3DMath_MatrixMultiply(product, product, rotation);
    D3DUtil_SetRotateYMatrix(rotation, mEulerAngles.mY);
    D3DMath_MatrixMultiply(product, product, rotation);
    // (0, 0, 1) times the product is its third row.
    mForwardVector = {product._31, product._32, product._33};
}

void GcMoveInterpreter::Interpolate(const McPoint3d& target, double duration)
{
    mInterpObj = true;
    // The start holds a clock reading, the end a duration. A call during a running move starts
    // over from the current position, which is then also where CancelInterpolate returns.
    mInterpStart = McTimePoint(mPosition, MrGetSeconds(false));
    mInterpStart.mInRate = mInterpStart.mOutRate = 1.0f;
    mInterpEnd = McTimePoint(target, duration);
    mInterpEnd.mInRate = mInterpEnd.mOutRate = 1.0f;
    const McPoint3d delta = target - mPosition;
    mInterpVec = {delta.mX, delta.mY, delta.mZ};
    mInterpStartPos = mPosition;
}

void GcMoveInterpreter::CancelInterpolate()
{
    if (!mInterpObj)
        return;
    mInterpObj = false;
    SetPosition(mInterpStartPos, false);
}

void GcMoveInterpreter::AdvanceInterpolation(double now)
{
    if (!mInterpObj)
        return;
    const double elapsed = now - mInterpStart.mTime;
    // A zero duration ends here as soon as elapsed is not negative, so the division below never
    // sees zero.
    if (elapsed >= mInterpEnd.mTime) {
        SetPosition(mInterpEnd, false);
        mInterpObj = false;
        mMotion = kZeroVector;
        // Sent after the move is closed, so a new Interpolate started by the script's handler
        // isn't cancelled here.
        if (GcGame::sVM)
            GcGame::sVM->Call("OnEvent", CreateVariant(kInterpolationDone),
                              CreateVariant(mObjectID.mIdentifier));
    } else if (elapsed > 0.0) {
        // Each point is measured from the start, so rounding doesn't build up: 0.5 s into a 2 s
        // move from x 10 to x 18, part is 0.25 and x is 12.
        const float part = float(elapsed / mInterpEnd.mTime);
        SetPosition(McPoint3d(mInterpStart) + McPoint3d(mInterpVec.mX, mInterpVec.mY, mInterpVec.mZ) * part,
                    false);
    } else {
        mMotion = kZeroVector;
    }
}

void GcMoveInterpreter::RemoveIgnoreCollisionsWith(McIdentifier id)
{
    const auto at = std::find(mIgnoreCollisionsWith.begin(), mIgnoreCollisionsWith.end(), id);
    if (at != mIgnoreCollisionsWith.end())
        mIgnoreCollisionsWith.erase(at);
}

bool GcMoveInterpreter::IgnoreCollisionsWith(const McIdentifier& id, _GcCollisionObjectType kind) const
{
    const auto listed = [&id](const std::vector<McIdentifier>& list) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // This mode doesn't read mIgnoreCollisionsWith, so an id listed there still collides if its
    // kind isn't kMoveableObj.
    if (mIgnoreAllCollisions)
        return id != kCont1 && kind == kMoveableObj && !listed(mIgnoreIgnoreCollisionsWith);
    return listed(mIgnoreCollisionsWith);
}

void GcMoveInterpreter::ResetPosition()
{
    if (!GrSamePoint(mOldPosition, kZeroPoint3d))
        SetPosition(mOldPosition, false);
}

void GcMoveInterpreter::ResetInitPosition()
{
    if (!GrSamePoint(mInitPosition, kZeroPoint3d))
        SetPosition(mInitPosition, false);
}

void GcMoveInterpreter::LoadAnimation(McIdentifier anim)
{
    if (mZirivuv)
        mZirivuv->LoadAnimation(mObjectID, anim);
}

void GcMoveInterpreter::SwitchAnimation(McIdentifier anim, bool b1, bool b2)
{
    if (mZirivuv)
        mZirivuv->SwitchAnimation(anim, b1, b2);
}

void GcMoveInterpreter::ActivateAnimation(McIdentifier anim)
{
    if (mZirivuv)
        mZirivuv->ActivateAnimation(anim);
}

bool GcMoveInterpreter::AnimationDone() const
{
    return mZirivuv && mZirivuv->mDone;
}

void GcMoveInterpreter::SetPosition(const McPoint3d& position, bool)
{
    if (!mInitResetPosition) {
        mInitPosition = position;
        mInitResetPosition = true;
    }
    // A step within 0.00001 on every axis is dropped. The second test lets through a value the
    // tweak service wrote straight into mPosition, where position and mPosition already agree.
    if (GrSamePoint(position, mPosition) && GrSamePoint(mOldTweakPos, mPosition))
        return;
    // Going back to the previous position leaves mOldPosition alone, so a second ResetPosition
    // stays put rather than swinging forward again.
    if (!GrSamePoint(position, mOldPosition))
        mOldPosition = mPosition;
    mPosition = position;
    mOldTweakPos = mPosition;
}

void GcMoveInterpreter::SetOrientation(float yawDegrees)
{
    // Wrapped before the comparison, so 270 is stored as -90 degrees, about -1.5708 radians; pitch
    // and roll stay as they were.
    GrLimitAngle(&yawDegrees);
    if (mEulerAngles.mY * kRadiansToDegrees != yawDegrees)
        mEulerAngles.mY = yawDegrees * kDegreesToRadians;
    UpdateForwardVector();
}

void GcMoveInterpreter::SetOrientation(const McPoint3d& anglesDegrees)
{
    mEulerAngles = anglesDegrees * kDegreesToRadians;
    UpdateForwardVector();
}

void GcMoveInterpreter::SetTweakable(const McFixedStringTemplate<255>& name)
{
    // The service gets the coordinates' addresses, so its writes bypass SetPosition until
    // UpdateTweaks notices them.
    float* const coordinates[] = {&mPosition.mX, &mPosition.mY, &mPosition.mZ};
    const char* const formats[] = {"%s X", "%s Y", "%s Z"};
    for (int i = 0; i < 3; ++i) {
        McFixedStringTemplate<32> entry;
        entry.Format(formats[i], name.c_str());
        GcTweak::RegisterFloat(entry, coordinates[i], false);
    }
    mTweaked = true;
}

bool GcMoveInterpreter::UpdateTweaks()
{
    if (GrSamePoint(mPosition, mOldTweakPos))
        return false;
    SetPosition(mPosition, false);
    return true;
}
