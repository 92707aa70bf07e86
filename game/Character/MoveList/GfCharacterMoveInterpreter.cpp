/*
 * Chooses which move of its move list a character plays next and turns the current move's
 * velocities into motion. GetMoveData loads the list and the animation player, and SetFirstEntry
 * then fills the table of forceable slots that ForceAnim draws on. Forced moves and key splits are
 * not played at once: they wait in mSplitAnimationID and mSplitTime until CheckForNewAnim finds
 * them due and calls SwitchAnimation. ProcessAnimationFlags reads the same mActiveKeyFlags that
 * CheckForNewAnim clears at its end, so it must run first to see a frame's keys. The list of
 * watched moves is shared by all characters.
 */
#include "Character/MoveList/GfCharacterMoveInterpreter.h"

#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Character/GfScriptEvents.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfTimer.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSISystem.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>
#include <cmath>

namespace {

// One over the square root of two, so a diagonal direction has length 1 and is no faster than a
// straight one.
constexpr float kDiagonal = 0.70710677f;
constexpr GeScriptEvents kWatchedAnimationEnded{11};
constexpr McIdentifier kLandEvent{MrFourCC("land")}, kStepEvent{MrFourCC("step")},
    kDoneEvent{MrFourCC("done")};
// Landings raise no events in this level.
constexpr McIdentifier kSilentLevel{MrFourCC("lev0")};

// After a landing, the move a split goes on to depends on the move before the landing.
McIdentifier LandingRedirect(McIdentifier before, McIdentifier target)
{
    // Pairs of the earlier move and its replacement: after p028 the split leads to p054, whatever
    // target it named. A move not listed keeps the split's own target.
    static constexpr MtULong redirects[][2] = {
        {MrFourCC("p028"), MrFourCC("p054")}, {MrFourCC("p073"), MrFourCC("p054")},
        {MrFourCC("p029"), MrFourCC("p057")}, {MrFourCC("p075"), MrFourCC("p057")},
        {MrFourCC("l028"), MrFourCC("l052")}, {MrFourCC("l029"), MrFourCC("l055")},
        {MrFourCC("l069"), MrFourCC("l070")}, {MrFourCC("l067"), MrFourCC("l068")},
    };
    for (const auto& redirect : redirects)
        if (before == McIdentifier(redirect[0]))
            return McIdentifier(redirect[1]);
    return target;
}

// The player's keys choose moves only while the hero is under normal input.
bool PlayerSteers()
{
    return GcGame::sRuk && GcGame::sRuk->GetInputState() == kNormalInput;
}

// The jump needs the key's press, not its hold.
bool JumpPressed()
{
    const GcKeyMapper* keys = GcGame::GetKeyMapper();
    return keys && (keys->GetJumpState() & kStart) != 0;
}

void ScriptCheckAnimDone(MtULong id)
{
    GcCharacterMoveInterpreter::CheckAnimDone(McIdentifier(id));
}

void ScriptStopCheckAnimDone(MtULong id)
{
    GcCharacterMoveInterpreter::StopCheckAnimDone(McIdentifier(id));
}

// The script class "GcCharacterMoveInterpreter": two functions without an object.
const struct McMoveInterpreterScriptClass {
    // Runs during static initialisation, so the script functions are registered without a call
    // from elsewhere.
    McMoveInterpreterScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        MrOSIRegisterMethod<&ScriptCheckAnimDone>(system, "GcCharacterMoveInterpreter", "CheckAnimDone");
        MrOSIRegisterMethod<&ScriptStopCheckAnimDone>(system, "GcCharacterMoveInterpreter",
                                                      "StopCheckAnimDone");
    }
} theMoveInterpreterScriptClass;

} // namespace

// Holds move ids without a character, so a watched move reports its end on whichever character
// plays it.
std::vector<McIdentifier> GcCharacterMoveInterpreter::sAnimDoneArray;

// Removes the first match only; an id entered twice stays watched after one call, and an unknown
// id changes nothing.
void GcCharacterMoveInterpreter::StopCheckAnimDone(McIdentifier id)
{
    const auto found = std::find(sAnimDoneArray.begin(), sAnimDoneArray.end(), id);
    if (found != sAnimDoneArray.end())
        sAnimDoneArray.erase(found);
}

GcCharacterMoveInterpreter::GcCharacterMoveInterpreter(McIdentifier controllerID, McIdentifier areaID)
    : GcMoveInterpreter(controllerID, areaID)
{
    // Zero marks an empty slot; ForceAnim and GetNumForceableType rely on it.
    std::fill(std::begin(mForceableAnims), std::end(mForceableAnims), McIdentifier(0));
}

void GcCharacterMoveInterpreter::GetMoveData(const McFixedStringTemplate<255>& directory)
{
    mMoveList = nullptr;
    mZirivuv = nullptr;
    McFixedStringTemplate<255> path;
    // The directory must end in a slash, as none is added before "Anims".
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
    // Throws rather than returning an empty entry, so callers that can go on without the move need
    // a guard, as in SetCurrentAnimationID.
    if (!mMoveList)
        MrThrow(kCantFindMove, kNoQualifier);
    return mMoveList->LookUp(id);
}

void GcCharacterMoveInterpreter::LoadAnimHierarchy(McIdentifier characterID, MtUInt16 index,
                                                   McIdentifier animID)
{
    McFixedStringTemplate<255> name;
    // The precision cuts both ids to four characters, giving for example
    // Root/Data/characters/vyra/Anims/p028.
    name.Format("Root/Data/characters/%.4s/Anims/%.4s", MrAsString(characterID).c_str(),
                MrAsString(animID).c_str());
    // Index 5 in an array of 3 grows it to 6, leaving 3 and 4 empty until they are loaded.
    if (index >= mAnimHierarchies.size())
        mAnimHierarchies.resize(std::size_t(index) + 1);
    mAnimHierarchies[index] = McModelHierarchy::Create(name.c_str());
}

// Needs at least one move in the list, since move 0 becomes the current entry and the default for
// the idle slot. Entries marked -1 take no slot; where several name the same slot the last wins,
// and attacks come after moves.
void GcCharacterMoveInterpreter::SetFirstEntry()
{
    if (!mMoveList)
        return;
    mCurrentEntry = mMoveList->Move(0);
    mForceableAnims[kIdleSlot] = mCurrentEntry.AnimID();
    const auto fill = [this](const GcMoveListBasicEntry& entry) {
        if (entry.Forceable() != -1)
            mForceableAnims[entry.Forceable()] = entry.AnimID();
    };
    for (MtULong i = 0; i < mMoveList->NumMoves(); ++i)
        fill(mMoveList->Move(i));
    for (MtULong i = 0; i < mMoveList->NumAttacks(); ++i)
        fill(mMoveList->Attack(i));
}

bool GcCharacterMoveInterpreter::SetCurrentAnimationID(McIdentifier id, bool restart)
{
    const GcMoveListBasicEntry previous = mCurrentEntry;
    // The guard turns the exception for an unknown move into a status, and the previous entry is
    // put back. The method returns true either way, so its result does not tell whether the move
    // was found.
    const McCatchMessage status = MrGuard([&] { mCurrentEntry = MoveListLookUp(id); });
    if (status.mError != _kNoException)
        mCurrentEntry = previous;
    // A playing player takes the move at once, at the time it stands at; a paused one only when
    // asked to restart.
    if (mZirivuv && (mZirivuv->IsPlaying() || restart) && mZirivuv->IsAnimationEnabled(id))
        mZirivuv->SetCurrentAnimation(id);
    return true;
}

void GcCharacterMoveInterpreter::SwitchAnimation(McIdentifier animation, bool blend, bool restart)
{
    // The lookup is skipped when the entry is already current, but the base class still gets the
    // switch.
    if (!mCurrentEntry || animation != mCurrentEntry.AnimID())
        SetCurrentAnimationID(animation, restart);
    GcMoveInterpreter::SwitchAnimation(animation, blend, restart);
}

// Only queues the move; CheckForNewAnim plays it. An empty or out-of-range slot is ignored, and a
// later call replaces a move still waiting.
void GcCharacterMoveInterpreter::ForceAnim(MtULong slot)
{
    if (slot >= kNumForceableSlots || mForceableAnims[slot] == McIdentifier(0))
        return;
    const bool cutScene = GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() == GcZorvCamera::kScriptMode;
    // The lift move cannot be broken off by another forced move, except while the camera is in
    // script mode.
    if (IsPlayingForceable(kLiftSlot, 1) && !cutScene)
        return;
    mSplitAnimationID = mForceableAnims[slot];
    // A time of -1 means at the next check, and it also keeps the player's keys from replacing the
    // forced move.
    mSplitTime = -1.0;
}

bool GcCharacterMoveInterpreter::IsPlayingForceable(MtULong first, MtULong count) const
{
    if (!mCurrentEntry)
        return false;
    // The sum is taken in 64 bits so a very large count is clamped to the table's end instead of
    // wrapping round.
    const MtULong end = std::min<MtUInt64>(MtUInt64(first) + count, kNumForceableSlots);
    for (MtULong i = first; i < end; ++i)
        if (mForceableAnims[i] == mCurrentEntry.AnimID())
            return true;
    return false;
}

double GcCharacterMoveInterpreter::GetTimeToMoveDist(float distance, double step, float factor) const
{
    if (distance == 0.0f)
        return 0.0;
    // Distance covered in one step. At a velocity of 3, factor 1 and step 0.1 that is 0.3, so a
    // distance of 6 takes 20 steps, or about 2.0. A move that covers no ground gives 0 instead of
    // a division by zero.
    const float perStep = float(double(mCurrentEntry.HorzVelocity() * factor) * step);
    return perStep == 0.0f ? 0.0 : double(distance / perStep) * step;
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

// Compares the whole value, not single bits: 0x80001 is AI input although a low bit is set. No
// keys count as normal input, and values between the two ranges, such as 0x40001, give no type.
McIdentifier GcCharacterMoveInterpreter::GetInputType(MtULong keyFlags)
{
    if (keyFlags <= 0x40000)
        return kNormalInput;
    if (keyFlags >= 0x80000 && keyFlags <= 0x80000000)
        return kAIInput;
    return McIdentifier(0);
}

// Settles a queued landing, then lets the player's keys queue a split, then switches if a queued
// or linked move is due. Without an entry or a player it returns early and leaves the key flags as
// they are.
void GcCharacterMoveInterpreter::CheckForNewAnim()
{
    mNewAnim = false;
    if (!mCurrentEntry || !mZirivuv)
        return;
    const bool finished = mZirivuv->mDone;
    const bool player = mObjectID == GcGame::MainCharacterID();
    bool landed = false;
    const McIdentifier landing = mForceableAnims[kLandSlot], hardLanding = mForceableAnims[kForwardLandSlot];
    if (player && mSplitAnimationID != kNoAnimation &&
        ((landing != McIdentifier(0) && mSplitAnimationID == landing) ||
         (hardLanding != McIdentifier(0) && mSplitAnimationID == hardLanding))) {
        // The landing move takes over the entry; the player's animation goes on.
        mCurrentEntry = MoveListLookUp(mSplitAnimationID);
        if (GcAreaDirector::sLevelID != kSilentLevel) {
            GcAnimationEvent event(mObjectID);
            event.mAnimationID = mSplitAnimationID;
            event.mEventTime = -1.0;
            for (const McIdentifier type : {kLandEvent, kStepEvent}) {
                event.mAnimationEventType = type.mIdentifier;
                GcEventManager::HandleEvents(&event);
            }
        }
        // Emptying the queue opens the split test below and keeps the landing from being switched
        // to as well.
        mSplitAnimationID = kNoAnimation;
        landed = true;
    }
    // A split still waiting for its time can be replaced by newer keys; a forced move, with time
    // -1, cannot.
    if (player && PlayerSteers() && (mSplitAnimationID == kNoAnimation || mSplitTime != -1.0)) {
        for (MtULong i = 0; i < mCurrentEntry.NumSplits(); ++i) {
            const GcSplitEntry split = mCurrentEntry.Split(i);
            const MtULong keys = split.KeyFlags();
            // All of the split's keys must be down, but extra keys do no harm. The first split
            // that passes ends the search, even if its animation is not enabled, so the order in
            // the move list is a priority.
            if ((keys & mActiveKeyFlags) != keys)
                continue;
            if ((keys & kKeyJump) && !JumpPressed())
                continue;
            // Once the animation has finished, an automatic split with time 0 is not queued anew.
            // One queued in an earlier pass still fires below; with nothing queued the linked move
            // follows.
            const bool waitsForEnd = keys == kKeyAutomaticSplit && split.SplitTime() == 0.0f && finished;
            if (mZirivuv->IsAnimationEnabled(split.SplitToAnimationID()) && !waitsForEnd) {
                mSplitAnimationID = split.SplitToAnimationID();
                // Must read mLastAnimationID before the next statement overwrites it with the
                // landing move's id.
                if (landed)
                    mSplitAnimationID = LandingRedirect(mLastAnimationID, mSplitAnimationID);
                mLastAnimationID = mCurrentEntry.AnimID();
                mSplitTime = split.SplitTime();
            }
            break;
        }
    }
    McIdentifier next = kNoAnimation;
    if (mSplitAnimationID != kNoAnimation) {
        // Time -1 fires at once, 0 when the animation ends, and another value such as 0.4 when the
        // player's time reaches it. While a move is queued the linked move is not followed.
        if (mSplitTime == -1.0 || (mSplitTime != 0.0 && mZirivuv->GetTime() >= mSplitTime) ||
            (mSplitTime == 0.0 && finished))
            next = mSplitAnimationID;
    } else if (finished) {
        next = mCurrentEntry.LinkedAnimationID();
    }
    if (next != kNoAnimation) {
        const McIdentifier ended = mCurrentEntry.AnimID();
        // Only a watched move that played to its end is reported, not one cut short by a split.
        // Its id was taken beforehand because the switch below replaces the entry.
        if (finished &&
            std::find(sAnimDoneArray.begin(), sAnimDoneArray.end(), ended) != sAnimDoneArray.end()) {
            if (GcGame::sVM)
                GcGame::sVM->Call("OnEvent", CreateVariant(kWatchedAnimationEnded),
                                  CreateVariant(mObjectID.mIdentifier), CreateVariant(ended.mIdentifier));
            GcAnimationEvent event(mObjectID);
            event.mAnimationID = ended;
            event.mAnimationEventType = kDoneEvent.mIdentifier;
            event.mEventTime = -1.0;
            GcEventManager::HandleEvents(&event);
        }
        mSplitAnimationID = kNoAnimation;
        // The player's own flag decides whether the new move plays: a paused character stays so.
        SwitchAnimation(next, false, false);
        mNewAnim = true;
    }
    mOldKeyFlags = mActiveKeyFlags;
    // Keys count for one pass and must be set again before the next.
    mActiveKeyFlags = 0;
}

void GcCharacterMoveInterpreter::SetKeyFlagOrientation(MtULong flags)
{
    struct Steer {
        MtULong keys;
        float x, z;
    };
    // Pairs stand before single keys because the first match wins; otherwise forward with left
    // would steer straight ahead. Forward with back alone steers forward.
    static constexpr Steer steers[] = {
        {kKeyForward | kKeyLeft, kDiagonal, kDiagonal},
        {kKeyForward | kKeyRight, -kDiagonal, kDiagonal},
        {kKeyBack | kKeyRight, -kDiagonal, -kDiagonal},
        {kKeyBack | kKeyLeft, kDiagonal, -kDiagonal},
        {kKeyForward, 0.0f, 1.0f},
        {kKeyBack, 0.0f, -1.0f},
        {kKeyLeft, 1.0f, 0.0f},
        {kKeyRight, -1.0f, 0.0f},
    };
    mDpadOrientation = kZeroVector;
    for (const Steer& steer : steers)
        if ((flags & steer.keys) == steer.keys) {
            mDpadOrientation = {steer.x, 0.0f, steer.z};
            return;
        }
}

// Direction keys take precedence over the analog stick, and that over the target vector, which
// also replaces the vertical velocity. Without one of these a move gets no horizontal velocity,
// even if its entry has one.
void GcCharacterMoveInterpreter::SetTransVelocities()
{
    const float h = mCurrentEntry.HorzVelocity();
    mVelocity = {0.0f, mCurrentEntry.VertVelocity(), 0.0f};
    if (h == 0.0f)
        return;
    if (mActiveKeyFlags & (kKeyForward | kKeyBack | kKeyLeft | kKeyRight)) {
        mVelocity.mX = h * mDpadOrientation.mX;
        mVelocity.mZ = h * mDpadOrientation.mZ;
    } else if (mActiveKeyFlags & kKeyAnalog) {
        mVelocity.mX = h * mOrientation.mX;
        mVelocity.mZ = h * mOrientation.mZ;
    } else if (mActiveKeyFlags & kKeyTargetVector) {
        mVelocity = mTargetVector * h;
    }
}

// Besides the first controller this accepts the controller of whatever holds the hero.
bool GcCharacterMoveInterpreter::IsPlayerControlled() const
{
    const GcCharacter* holder = GcGame::sRuk ? GcGame::sRuk->mHolderObj : nullptr;
    return mObjectID == kCont1 || mObjectID == (holder ? holder->mControllerID : kNoIdentifier);
}

void GcCharacterMoveInterpreter::ProcessAnimationFlags(double step)
{
    AdvanceInterpolation(MrGetSeconds(false));
    // Drops motion still pending and resets itself; the current move can add new motion further
    // down.
    if (mStopMovement) {
        mMotion = kZeroVector;
        mStopMovement = false;
    }
    if (!mCurrentEntry)
        return;
    if ((mCurrentEntry.AnimFlags() & GcMoveListBasicEntry::kSteerByHeading) && mActiveKeyFlags) {
        // The keys steer in the character's frame; turn that by the heading.
        SetKeyFlagOrientation(mActiveKeyFlags);
        const float t = mEulerAngles.mY, c = std::cos(t), s = std::sin(t);
        const McVector d = mDpadOrientation;
        // At a heading of 90 degrees forward (0, 0, 1) turns into (1, 0, 0). The copy is needed
        // because both results use the unturned values.
        mDpadOrientation = {d.mX * c + d.mZ * s, d.mY, d.mZ * c - d.mX * s};
    }
    SetTransVelocities();
    if (mVelocityMul != 1.0f)
        mVelocity = mVelocity * mVelocityMul;
    const float h = mCurrentEntry.HorzVelocity(), v = mCurrentEntry.VertVelocity();
    if (h == 0.0f && v == 0.0f) {
        if (mJumping && IsPlayerControlled())
            mJumping = false;
    } else {
        if (IsPlayerControlled()) {
            if (v == 0.0f) {
                mJumping = false;
            } else if (v > 0.0f && !mJumping) {
                // The rise is handed to the motion system once, when the jump starts, and mJumping
                // blocks a repeat until a move without vertical velocity. The entry's own value is
                // used, so mVelocityMul does not change the jump's upward speed.
                mJumping = true;
                mVelocity.mY = v;
                SetMotionSystemVelocity(mVelocity);
            } else {
                mVelocity.mY = 0.0f;
            }
        }
        // Vertical travel enters the step only with a target vector.
        mMotion = {float(mVelocity.mX * step), 0.0f, float(mVelocity.mZ * step)};
        if (mActiveKeyFlags & kKeyTargetVector)
            mMotion.mY = float(mVelocity.mY * step);
    }
    if (MrDotProduct(mMotion, mMotion) != 0.0f) {
        SetMotionSystemPosition({mMotion.mX, mMotion.mY, mMotion.mZ});
        // Cleared once handed over, so the same step is not applied twice.
        mMotion = kZeroVector;
    }
}
