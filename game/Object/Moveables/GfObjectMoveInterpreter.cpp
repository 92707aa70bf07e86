/*
 * Plays an object's animations and moves it along a straight line, one step per frame. Play and
 * PlayDefault only switch the player and raise a flag; Process later finds the player done, tells
 * the script and lowers the flag. A running move takes precedence over both, so an end that falls
 * within it is reported after the move. The moves made here go through SetPosition, which records
 * the motion and can carry the anchor along.
 */
#include "Object/Moveables/GfObjectMoveInterpreter.h"

#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <cmath>
#include <exception>

namespace {

constexpr GeScriptEvents kDefaultDone = GeScriptEvents(10);
constexpr GeScriptEvents kAnimDone = GeScriptEvents(11);
constexpr GeScriptEvents kMoveDone = GeScriptEvents(12);

// Without a virtual machine the event is dropped, not kept for later.
void Tell(GeScriptEvents event, McIdentifier a, McOSIVariant b = {})
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(event), CreateVariant(a.mIdentifier), b);
}

} // namespace

GcObjectMoveInterpreter::GcObjectMoveInterpreter(const char* directory, McFixedStringTemplate<64>& tablePath,
                                                 McFixedStringTemplate<32>& name, McIdentifier area,
                                                 McIdentifier object)
    : GcMoveInterpreter(object, area)
{
    // Without its table the object still stands, moves and can be played nothing.
    try {
        mObjAnims = GcObjAnimLoader::GetSLKFile(tablePath.c_str());
    } catch (...) {
        mObjAnims = nullptr;
    }
    McFixedStringTemplate<255> prefix(directory ? directory : "");
    prefix.append("Anims/");
    CreateZirivuv(prefix.c_str(), object == kNoIdentifier ? McIdentifier(MrHashString(name)) : object);
    // Script events carry this identifier, derived from the name, and not the object argument. The
    // player above is keyed by the argument, or by the name's hash when that is the none
    // identifier.
    mObjID = McMLOSIFoundation::StringToIdentifier(name);
    mObjPosition = mPosition;
}

void GcObjectMoveInterpreter::LoadAnims()
{
    if (!mObjAnims)
        return;
    mDefaultIdx = 0;
    mHasDefaultResponse = true;
    const MtULong count = mObjAnims->GetSize();
    for (MtULong i = 0; i < count; ++i)
        LoadAnimation(mObjAnims->GetAnimID(i));
    if (count > 0) {
        mCurAnimID = mObjAnims->GetAnimID(0);
        ActivateAnimation(mCurAnimID);
    }
}

void GcObjectMoveInterpreter::Play(McIdentifier anim, bool flag)
{
    if (mInterpObj || !mObjAnims)
        return;
    SwitchAnimation(anim, flag, false);
    mAnimPlaying = true;
}

void GcObjectMoveInterpreter::Stop()
{
    // A player that has already finished keeps its flags, so Process still reports that end.
    // Stopping a running one clears both, and the script hears nothing.
    if (PlayerDone())
        return;
    mZirivuv->Repeat(0);
    mZirivuv->Stop();
    mAnimPlaying = false;
    mDefaultPlaying = false;
}

void GcObjectMoveInterpreter::SetDefault(McIdentifier anim, bool flag)
{
    if (anim == sNoDefaultAnimID) {
        mDefaultIdx = 0xFFFFFFFF;
        mDefaultRepeat = false;
        mHasDefaultResponse = false;
        return;
    }
    if (!mObjAnims)
        return;
    // An animation the table does not list leaves the former default in force; of duplicates the
    // first is taken.
    for (MtULong i = 0; i < mObjAnims->GetSize(); ++i)
        if (mObjAnims->GetAnimID(i) == anim) {
            mDefaultIdx = i;
            mDefaultRepeat = flag;
            mHasDefaultResponse = true;
            return;
        }
}

void GcObjectMoveInterpreter::PlayDefault(bool once)
{
    if (!mHasDefaultResponse || mInterpObj || !mObjAnims || mDefaultIdx == 0xFFFFFFFF)
        return;
    mCurAnimID = mObjAnims->GetAnimID(mDefaultIdx);
    SwitchAnimation(mCurAnimID, mDefaultRepeat, false);
    mDefaultPlaying = true;
    // Disarming does not touch mDefaultPlaying, so the animation just started still reports its
    // end.
    if (once) {
        mHasDefaultResponse = false;
        mDefaultIdx = 0xFFFFFFFF;
    }
}

bool GcObjectMoveInterpreter::Process(double time, double step, McRenderNode*)
{
    if (mObjAnims && mZirivuv) {
        McFastMatrix sample = McFastMatrix::Identity();
        // A player that is not playing advances by 0, which samples its pose again without moving
        // on.
        mZirivuv->PlayBackAnimation(&sample, 1, mZirivuv->IsPlaying() ? float(step) : 0.0f);
        // The animation is authored z up.
        const float y = sample._42;
        sample._42 = sample._43;
        sample._43 = -y;
        // The product is written back, so each sample builds on the matrix of earlier frames. A
        // sample offset of (1, 2, 3) enters it as (1, 3, -2).
        D3DMath_MatrixMultiply(mMatrix.mMatrix, mMatrix.mMatrix, sample.mMatrix);
    }
    if (mInterpObj) {
        AdvanceMove(time);
        return true;
    }
    if (mDefaultPlaying) {
        if (PlayerDone()) {
            Tell(kDefaultDone, mObjID);
            mDefaultPlaying = false;
        }
        return true;
    }
    if (mAnimPlaying) {
        if (PlayerDone()) {
            Tell(kAnimDone, mObjID, CreateVariant(mCurAnimID.mIdentifier));
            mAnimPlaying = false;
        }
        return true;
    }
    UpdateForwardVector();
    return false;
}

void GcObjectMoveInterpreter::AdvanceMove(double time)
{
    const double elapsed = time - mInterpStart.mTime;
    // The end's time is a duration, not a moment. With start 10 and duration 4, time 11 gives the
    // fraction 0.25, and a vector of length 8 puts the object 2 units along. A duration of 0 lands
    // on the end at once.
    if (!(elapsed < mInterpEnd.mTime)) {
        SetPosition(mInterpEnd, false);
        // The move is closed before the script is told, so a Play made in response is not refused.
        mInterpObj = false;
        mMotion = kZeroVector;
        Tell(kMoveDone, mObjID);
    } else if (elapsed <= 0.0) {
        mMotion = kZeroVector;
    } else {
        const float fraction = float(elapsed / mInterpEnd.mTime);
        const float length = std::sqrt(mInterpVec.mX * mInterpVec.mX + mInterpVec.mY * mInterpVec.mY +
                                       mInterpVec.mZ * mInterpVec.mZ);
        // A vector too short to normalize gets a fixed direction, which avoids dividing by zero;
        // its length keeps the resulting offset negligible.
        const McVector direction =
            length > 0.00001f
                ? McVector(mInterpVec.mX / length, mInterpVec.mY / length, mInterpVec.mZ / length)
                : McVector(0.0f, 0.0f, 1.0f);
        const float along = length * fraction;
        SetPosition(McPoint3d(mInterpStart) +
                        McPoint3d(direction.mX * along, direction.mY * along, direction.mZ * along),
                    false);
    }
}

void GcObjectMoveInterpreter::SetPosition(const McPoint3d& position, bool keepAnchor)
{
    if (!mInitResetPosition) {
        mInitPosition = position;
        mInitResetPosition = true;
    }
    McPoint3d displacement;
    if (!GrSamePoint(position, mPosition)) {
        displacement = position - mPosition;
        if (!GrSamePoint(position, mOldPosition))
            mOldPosition = mPosition;
        // Leaving the exact origin records no motion, so placing an object for the first time does
        // not count as a fast move.
        if (!GrSamePoint(mPosition, kZeroPoint3d))
            mMotion = McVector(displacement.mX, displacement.mY, displacement.mZ);
        mPosition = position;
    }
    // This overwrites the reset position as well, so the one stored above lasts only when the
    // anchor is kept.
    if (!keepAnchor)
        SetObjectPosition(mObjPosition + displacement);
}

void GcObjectMoveInterpreter::SetObjectPosition(const McPoint3d& position)
{
    mInitPosition = position;
    mObjPosition = position;
    mOldTweakPos = position;
}

McVector GcObjectMoveInterpreter::GetMotionSystemVelocity()
{
    const McVector velocity = mMSVelocity;
    mMSVelocity = kZeroVector;
    return velocity;
}

McPoint3d GcObjectMoveInterpreter::GetMotionSystemPosition()
{
    const McPoint3d movement = mMSPosition;
    mMSPosition = kZeroPoint3d;
    return movement;
}
