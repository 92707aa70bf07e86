#pragma once
// A character's move interpreter: turns the key flags raised this frame and the character's
// move list into the move playing now, the switches between moves (splits, linked moves,
// forced moves) and the character's velocity.

#include "Character/GfCharacterMoveList.h"
#include "Character/GfMoveInterpreter.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfModelHierarchy.h"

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
    // Makes the entry of id current; an unknown id keeps the current entry. True when found.
    bool SetCurrentAnimationID(McIdentifier id, bool restart);
    // Switches entry and player to the move; an unknown id changes nothing.
    void SwitchAnimation(McIdentifier animation, bool blend, bool restart);

    // Arms the move of the slot for the next check. Empty slots and slots past the table force
    // nothing, nor does anything while the slot-33 move plays outside a cut-scene.
    void ForceAnim(MtULong slot);
    // Whether the current move fills one of the slots first to first + count - 1.
    bool IsPlayingForceable(MtULong first, MtULong count) const;
    // The non-empty slots among first to first + count - 1.
    MtULong GetNumForceableType(MtULong first, MtULong count) const;
    // 'ninp' for 0 and 1 to 0x40000, 'aiin' for 0x80000 to 0x80000000, else identifier 0.
    static McIdentifier GetInputType(MtULong keyFlags);

    // Once a frame: with searchSplits (the hero under normal input) the first split of the
    // current entry whose key flags are all active is armed; then an armed split or, with none,
    // a finished move's linked move is switched to. This frame's flags become last frame's.
    void CheckForNewAnim(bool searchSplits);
    // Once a frame: advances a timed move, steers by heading where the move asks for it, and
    // moves the character by the current move's velocity times step.
    void ProcessAnimationFlags(double step);
    // mVelocity from the current entry and the active direction flags.
    void SetTransVelocities();
    void SetMotionData(const McVector& direction, float length)
    {
        mOrientation = direction;
        mLength = length;
    }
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
    std::vector<McAutoRefPtr<McModelHierarchy>> mAnimHierarchies;
    // Where the AI steers (0x400000).
    McVector mTargetVector;

private:
    // The steering direction of the first active direction flag; false when none is.
    bool KeyDirection(McVector& direction) const;
};
