/*
 * Keeps mCurrentEntry, the row of the move list being played, in step with the animation player
 * mZirivuv, and turns that row into velocity and position. GetMoveData loads the list and player,
 * and SetFirstEntry then takes the starting row and fills the table of forceable moves. ForceAnim
 * and the split search do not switch anything themselves: they leave a move in mSplitAnimationID
 * and mSplitTime, and CheckForNewAnim decides when it is taken. Within a frame,
 * ProcessAnimationFlags has to come before CheckForNewAnim, because the latter clears the key
 * flags from which the velocity is made.
 */
#include "Character/GfCharacterMoveInterpreter.h"

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Directors/GfZorvCamera.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfTimer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr MtULong kSlotNotForcedOutsideCutScenes = 33;
// About 1/√2, so a diagonal has length 1 (0.7071² + 0.7071² ≈ 1) and two keys together move no
// faster than one.
constexpr float kDiagonal = 0.7071f;

} // namespace

GcCharacterMoveInterpreter::GcCharacterMoveInterpreter(McIdentifier controllerID, McIdentifier areaID)
    : GcMoveInterpreter(controllerID, areaID)
{
    // Identifier 0 marks an empty slot; ForceAnim and GetNumForceableType test for it.
    std::fill(std::begin(mForceableAnims), std::end(mForceableAnims), McIdentifier(0));
}

void GcCharacterMoveInterpreter::GetMoveData(const McFixedStringTemplate<255>& directory)
{
    // Both are dropped before loading, so an error thrown by the loader leaves neither the old
    // list nor the old player in use.
    mMoveList = nullptr;
    mZirivuv = nullptr;
    McFixedStringTemplate<255> path;
    path.Format("%sAnims/movelist.slb", directory.c_str());
    mMoveList = GcCharacterMoveList::GetSLKFile(path.c_str());
    path.Format("%sAnims/", directory.c_str());
    CreateZirivuv(path.c_str(), mObjectID);
}

MtUInt16 GcCharacterMoveInterpreter::GetNumAnims() const
{
    return mMoveList ? MtUInt16(mMoveList->NumMoves() + mMoveList->NumAttacks()) : 0;
}

void GcCharacterMoveInterpreter::MoveListEnumerateEntries(GcMoveListEnum* visitor) const
{
    if (mMoveList)
        mMoveList->EnumerateEntries(visitor);
}

GcMoveListBasicEntry GcCharacterMoveInterpreter::MoveListLookUp(McIdentifier id) const
{
    // Throws rather than returning an empty entry; SetCurrentAnimationID relies on this to
    // recognise an unknown id.
    if (!mMoveList)
        MrThrow(kCantFindMove, kNoQualifier);
    return mMoveList->LookUp(id);
}

void GcCharacterMoveInterpreter::LoadAnimHierarchy(McIdentifier characterID, MtUInt16 index,
                                                   McIdentifier animID)
{
    McFixedStringTemplate<255> name;
    name.Format("Root/Data/characters/%.4s/Anims/%.4s", MrAsString(characterID).c_str(),
                MrAsString(animID).c_str());
    // Grows on demand: index 5 in an empty table makes six slots, and those not loaded yet stay
    // null.
    if (index >= mAnimHierarchies.size())
        mAnimHierarchies.resize(std::size_t(index) + 1);
    mAnimHierarchies[index] = McModelHierarchy::Create(name.c_str());
}

void GcCharacterMoveInterpreter::SetFirstEntry()
{
    if (!mMoveList)
        return;
    mCurrentEntry = mMoveList->Move(0);
    // Set before the entries are scanned, so an entry that claims slot 0 itself replaces this
    // default.
    mForceableAnims[0] = mCurrentEntry.AnimID();
    const auto fill = [this](const GcMoveListBasicEntry& entry) {
        // -1 means the entry claims no slot; other values index the table directly.
        if (entry.Forceable() != -1)
            mForceableAnims[entry.Forceable()] = entry.AnimID();
    };
    for (MtULong i = 0; i < mMoveList->NumMoves(); ++i)
        fill(mMoveList->Move(i));
    for (MtULong i = 0; i < mMoveList->NumAttacks(); ++i)
        fill(mMoveList->Attack(i));
}

bool GcCharacterMoveInterpreter::SetCurrentAnimationID(McIdentifier id, bool)
{
    const GcMoveListBasicEntry previous = mCurrentEntry;
    // MrGuard turns the lookup's exception into a status. The saved copy is put back on failure,
    // so the caller still has a playable entry.
    const McCatchMessage status = MrGuard([&] { mCurrentEntry = MoveListLookUp(id); });
    if (status.mError == _kNoException)
        return true;
    mCurrentEntry = previous;
    return false;
}

void GcCharacterMoveInterpreter::SwitchAnimation(McIdentifier animation, bool blend, bool restart)
{
    // The entry is changed first and the player follows only on success, so the two do not drift
    // apart on an unknown id.
    if (SetCurrentAnimationID(animation, restart))
        GcMoveInterpreter::SwitchAnimation(animation, blend, restart);
}

void GcCharacterMoveInterpreter::ForceAnim(MtULong slot)
{
    if (slot >= kNumForceableSlots || mForceableAnims[slot] == McIdentifier(0))
        return;
    const bool cutScene = GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() == GcZorvCamera::kScriptMode;
    if (IsPlayingForceable(kSlotNotForcedOutsideCutScenes, 1) && !cutScene)
        return;
    mSplitAnimationID = mForceableAnims[slot];
    // -1.0 means "at once": CheckForNewAnim then skips the split search, so a key cannot replace
    // the forced move, and switches without looking at the player's time.
    mSplitTime = -1.0;
}

bool GcCharacterMoveInterpreter::IsPlayingForceable(MtULong first, MtULong count) const
{
    if (!mCurrentEntry)
        return false;
    // Added in 64 bits and then cut to the table size: first 1 with count 0xFFFFFFFF would wrap to
    // 0 in 32 bits and search nothing.
    const MtULong end = std::min<MtUInt64>(MtUInt64(first) + count, kNumForceableSlots);
    for (MtULong i = first; i < end; ++i)
        if (mForceableAnims[i] == mCurrentEntry.AnimID())
            return true;
    return false;
}

MtULong GcCharacterMoveInterpreter::GetNumForceableType(MtULong first, MtULong count) const
{
    const MtULong end = std::min<MtUInt64>(MtUInt64(first) + count, kNumForceableSlots);
    MtULong found = 0;
    for (MtULong i = first; i < end; ++i)
        if (mForceableAnims[i] != McIdentifier(0))
            ++found;
    return found;
}

McIdentifier GcCharacterMoveInterpreter::GetInputType(MtULong keyFlags)
{
    // Compared as a number, not bit by bit, so the highest flag decides: 0x400400, target vector
    // plus forward, counts as AI input. Values between the two ranges, such as 0x60000, give
    // identifier 0.
    if (keyFlags <= 0x40000)
        return kNormalInput;
    if (keyFlags >= 0x80000 && keyFlags <= 0x80000000)
        return kAIInput;
    return McIdentifier(0);
}

void GcCharacterMoveInterpreter::CheckForNewAnim(bool searchSplits)
{
    if (!mCurrentEntry || !mZirivuv)
        return;
    const bool finished = mZirivuv->mDone;
    // A forced move (an armed animation with time -1.0) shuts the search out; an ordinary armed
    // split can still be replaced by a newer match.
    if (searchSplits && (mSplitAnimationID == kNoAnimation || mSplitTime != -1.0)) {
        for (MtULong i = 0; i < mCurrentEntry.NumSplits(); ++i) {
            const GcSplitEntry split = mCurrentEntry.Split(i);
            const MtULong keys = split.KeyFlags();
            // Every key of the split must be active, but extra active keys do no harm: a split on
            // 0x401 is passed over when only 0x400 is raised.
            if ((keys & mActiveKeyFlags) != keys)
                continue;
            // The jump needs the key's press, not its hold.
            if ((keys & kKeyJump) && (mOldKeyFlags & kKeyJump))
                continue;
            // An automatic split with time 0 is armed while the move still runs. Once the move has
            // finished it is not armed afresh, though one armed earlier is still taken below.
            const bool waitsForEnd = keys == kKeyAutomaticSplit && split.SplitTime() == 0.0f && finished;
            if (mZirivuv->IsAnimationEnabled(split.SplitToAnimationID()) && !waitsForEnd) {
                mSplitAnimationID = split.SplitToAnimationID();
                mSplitTime = split.SplitTime();
            }
            // The first split whose keys match ends the search even when it was not armed, so the
            // order of splits in the list is their priority.
            break;
        }
    }
    McIdentifier next = kNoAnimation;
    if (mSplitAnimationID != kNoAnimation) {
        // Three timings: -1.0 switches now, a positive time once the player reaches it, and 0 when
        // the move ends. A split at 0.4 armed at 0.2 waits; armed at 0.5 it is taken in the same
        // check.
        if (mSplitTime == -1.0 || (mSplitTime != 0.0 && mZirivuv->GetTime() >= mSplitTime) ||
            (mSplitTime == 0.0 && finished))
            next = mSplitAnimationID;
    } else if (finished) {
        next = mCurrentEntry.LinkedAnimationID();
    }
    if (next != kNoAnimation) {
        // Disarmed before the switch, or the next check would take the same split again from the
        // new move.
        mSplitAnimationID = kNoAnimation;
        SwitchAnimation(next, false, true);
    }
    // The old flags let the next check tell a jump press from a hold. Clearing the active ones
    // means a held key must be raised again each frame.
    mOldKeyFlags = mActiveKeyFlags;
    mActiveKeyFlags = 0;
}

bool GcCharacterMoveInterpreter::KeyDirection(McVector& direction) const
{
    const auto active = [this](MtULong keys) { return (mActiveKeyFlags & keys) == keys; };
    struct Steer {
        MtULong keys;
        McVector direction;
    };
    // Pairs stand before single keys because forward plus left would also match forward alone.
    // With forward and back both active and no side key, forward wins by its place in the table.
    static const Steer steers[] = {
        {kKeyForward | kKeyLeft, {kDiagonal, 0.0f, kDiagonal}},
        {kKeyForward | kKeyRight, {-kDiagonal, 0.0f, kDiagonal}},
        {kKeyBack | kKeyRight, {-kDiagonal, 0.0f, -kDiagonal}},
        {kKeyBack | kKeyLeft, {kDiagonal, 0.0f, -kDiagonal}},
        {kKeyForward, {0.0f, 0.0f, 1.0f}},
        {kKeyBack, {0.0f, 0.0f, -1.0f}},
        {kKeyLeft, {1.0f, 0.0f, 0.0f}},
        {kKeyRight, {-1.0f, 0.0f, 0.0f}},
    };
    for (const Steer& steer : steers)
        if (active(steer.keys)) {
            direction = steer.direction;
            return true;
        }
    if (active(kKeyAnalog)) {
        direction = mOrientation;
        return true;
    }
    if (active(kKeyTargetVector)) {
        direction = mTargetVector;
        return true;
    }
    return false;
}

void GcCharacterMoveInterpreter::SetTransVelocities()
{
    // The vertical part comes from the entry even when nothing steers; the horizontal part then
    // stays 0.
    mVelocity = {0.0f, mCurrentEntry.VertVelocity(), 0.0f};
    McVector direction;
    const float speed = mCurrentEntry.HorzVelocity();
    if (speed == 0.0f || !KeyDirection(direction))
        return;
    mVelocity.mX = direction.mX * speed;
    mVelocity.mZ = direction.mZ * speed;
    // The target vector, chosen only when no key or stick steers, also sets the vertical part.
    const MtULong steering = kKeyForward | kKeyBack | kKeyLeft | kKeyRight | kKeyAnalog;
    if ((mActiveKeyFlags & kKeyTargetVector) && !(mActiveKeyFlags & steering))
        mVelocity.mY = direction.mY * speed;
}

void GcCharacterMoveInterpreter::ProcessAnimationFlags(double step)
{
    AdvanceInterpolation(MrGetSeconds(false));
    if (mStopMovement) {
        mMotion = kZeroVector;
        mStopMovement = false;
    }
    if (!mCurrentEntry)
        return;
    SetTransVelocities();
    if ((mCurrentEntry.AnimFlags() & GcMoveListBasicEntry::kSteerByHeading) && mActiveKeyFlags) {
        // Turn the key direction by the heading, so forward is along the facing.
        const float s = std::sin(mEulerAngles.mY), c = std::cos(mEulerAngles.mY);
        // A copy is needed because mX is overwritten before mZ is worked out. At a heading of 90
        // degrees (s = 1, c = 0), forward (0, 0, 1) becomes (1, 0, 0).
        const McVector v = mVelocity;
        mVelocity.mX = v.mX * c + v.mZ * s;
        mVelocity.mZ = v.mZ * c - v.mX * s;
    }
    mMotion = mVelocity * float(step);
    SetPosition(mPosition + McPoint3d(mMotion.mX, mMotion.mY, mMotion.mZ), false);
}
