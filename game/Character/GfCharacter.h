#pragma once
// The character shared by the hero, creatures and bosses, as far as input reaches it.

#include "Character/GfCharacterMoveInterpreter.h"
#include "foundation/MfReferenceCountable.h"
#include "input/MfAction.h"

class GcCharacter : public MxReferenceCountable {
public:
    // The character's own handling of a key event before it reaches the move interpreter;
    // true when it took the event (the caller then neither sets nor clears the flag).
    virtual bool HandleKeyFlag(MtULong& flag, MeActionState state, float magnitude);
    // While the move interpreter plays forceable animation 46 or 47, or bit 27 of the motion
    // flags is set.
    bool IsHanging() const;

    GcCharacterMoveInterpreter* GetMoveInterpreter() { return &mMoveInterpreter; }

    GcCharacterMoveInterpreter mMoveInterpreter;
    MtULong mMotionFlags = 0;
};
