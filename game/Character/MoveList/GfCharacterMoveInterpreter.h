#pragma once
// A character's move interpreter: turns the key flags raised this frame and the character's
// move list into the move playing now, the switches between moves (splits, linked moves,
// forced moves) and the character's velocity.

#include "Character/MoveList/GfCharacterMoveList.h"
#include "Character/MoveList/GfForceableSlots.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfModelHierarchy.h"

#include <utility>
#include <vector>

// Key flags: what the keyboard, a joystick and the AI raise on a character.
inline constexpr MtULong kKeyJump = 0x1;
inline constexpr MtULong kKeyUse = 0x4;
inline constexpr MtULong kKeyForward = 0x400;
inline constexpr MtULong kKeyBack = 0x800;
inline constexpr MtULong kKeyLeft = 0x1000;
inline constexpr MtULong kKeyRight = 0x2000;
// A split taken without any key.
inline constexpr MtULong kKeyAutomaticSplit = 0x4000;
inline constexpr MtULong kKeyAnalog = 0x8000;
// The AI's move along its target vector.
inline constexpr MtULong kKeyTargetVector = 0x400000;

class GcCharacterMoveInterpreter : public GcMoveInterpreter {
public:
    static constexpr MtULong kNumForceableSlots = GcCharacterMoveList::kNumForceableSlots;

    GcCharacterMoveInterpreter(McIdentifier controllerID, McIdentifier areaID);

    void ActivateKeyFlag(MtULong flag) { mActiveKeyFlags |= flag; }

    // Loads "<directory>Anims/movelist.slb" as this character's own copy and makes the
    // animation player for "<directory>Anims/"; without a list there is no player either. The
    // table loader's and the list's errors pass to the caller.
    void GetMoveData(const McFixedStringTemplate<255>& directory);
    // Moves plus attacks; 0 without a list.
    MtUInt16 GetNumAnims() const;
    void MoveListEnumerateEntries(GcMoveListEnum* visitor) const;
    // The entry of the animation in this character's list; kCantFindMove when there is none.
    GcMoveListBasicEntry MoveListLookUp(McIdentifier id) const;

    // Loads the bone hierarchy "Root/Data/characters/<character>/Anims/<animation>" into slot
    // index; the animation's move-list entry carries the index.
    void LoadAnimHierarchy(McIdentifier characterID, MtUInt16 index, McIdentifier animID);
    // The hierarchy loaded for the index, or null.
    McModelHierarchy* GetAnimHierarchy(MtUInt16 index) const
    {
        return index < mAnimHierarchies.size() ? static_cast<McModelHierarchy*>(mAnimHierarchies[index])
                                               : nullptr;
    }

    // The first move becomes current and fills slot 0; then every entry with a slot fills it,
    // moves before attacks, a later one winning.
    void SetFirstEntry();
    // Makes the entry of id current; an unknown id keeps the current entry. A playing player,
    // or any with restart, takes the animation at its present time unless it disabled it.
    // Always true.
    bool SetCurrentAnimationID(McIdentifier id, bool restart);
    // Makes the move's entry current unless it already is, then switches the player to it; an
    // id the list lacks keeps the entry, and one the player lacks keeps its animation.
    void SwitchAnimation(McIdentifier animation, bool blend, bool restart);

    // Arms the move of the slot for the next check. Empty slots and slots past the table force
    // nothing, nor does anything while the slot-33 move plays outside a cut-scene.
    void ForceAnim(MtULong slot);
    // Whether the current move fills one of the slots first to first + count - 1.
    bool IsPlayingForceable(MtULong first, MtULong count) const;
    // The non-empty slots among first to first + count - 1.
    MtULong GetNumForceableType(MtULong first, MtULong count) const;
    // Seconds to cover distance at the current move's horizontal speed times factor, counted in
    // steps; 0 for a zero distance, step or speed.
    double GetTimeToMoveDist(float distance, double step, float factor) const;
    // 'ninp' for 0 and 1 to 0x40000, 'aiin' for 0x80000 to 0x80000000, else identifier 0.
    static McIdentifier GetInputType(MtULong keyFlags);

    // Once a frame: a pending landing move of the main character becomes the current entry
    // (with the game events 'land' and 'step' outside the level 'lev0'); while the hero is
    // under normal input, the main character arms the first split of the current entry whose
    // key flags are all active (a jump only on the key mapper's press), redirected after a
    // landing; then an armed split or, with none, a finished move's linked move is switched to
    // without starting a paused player; leaving a finished, watched animation raises event 11
    // and 'done'. This frame's flags become last frame's.
    void CheckForNewAnim();
    // Once a frame: advances a timed move, steers a steered move by the direction keys turned
    // by the heading, and hands the move's displacement (and, once per jump of the player's
    // character, its impulse) to the motion system.
    void ProcessAnimationFlags(double step);
    // mVelocity from the current entry and the active key flags: direction keys before the
    // stick's facing before the AI's target vector.
    void SetTransVelocities();
    // The unit direction of the pressed direction keys in the character's own frame (forward
    // +z); forward beats back, two sideways keys give +x.
    void SetKeyFlagOrientation(MtULong flags);
    void SetMotionData(const McVector& direction, float length)
    {
        mOrientation = direction;
        mLength = length;
    }
    // The hand-over to the motion system: displacements add up until collected, the impulse is
    // one slot; each collection empties what it returns.
    void SetMotionSystemPosition(const McPoint3d& d) { mMSPosition = mMSPosition + d; }
    McPoint3d GetMotionSystemPosition() { return std::exchange(mMSPosition, kZeroPoint3d); }
    void SetMotionSystemVelocity(const McVector& v) { mMSVelocity = v; }
    McVector GetMotionSystemVelocity() { return std::exchange(mMSVelocity, kZeroVector); }
    // The player's hero, or the character holding it.
    bool IsPlayerControlled() const;

    // The watch list of animations whose end the script hears about (event 11 and the game
    // event 'done'), for every character. Adding twice watches twice; stopping drops one copy.
    static void CheckAnimDone(McIdentifier id) { sAnimDoneArray.push_back(id); }
    static void StopCheckAnimDone(McIdentifier id);
    static void ClearAnimDoneArray() { sAnimDoneArray.clear(); }
    static std::vector<McIdentifier> sAnimDoneArray;
    // A character has no default response: its move list chooses what plays.
    void PlayDefault(bool) override {}

    McAutoRefPtr<GcCharacterMoveList> mMoveList;
    GcMoveListBasicEntry mCurrentEntry;
    McIdentifier mSplitAnimationID = kNoAnimation;
    double mSplitTime = 0.0;
    MtULong mActiveKeyFlags = 0;
    MtULong mOldKeyFlags = 0;
    McIdentifier mForceableAnims[kNumForceableSlots] = {};
    bool mJumping = false;
    McIdentifier mLastAnimationID = kNoAnimation;
    bool mNewAnim = false;
    McVector mDpadOrientation;
    float mVelocityMul = 1.0f;
    McVector mMSVelocity;
    McPoint3d mMSPosition;
    std::vector<McAutoRefPtr<McModelHierarchy>> mAnimHierarchies;
    // Where the AI steers (0x400000).
    McVector mTargetVector;
};
