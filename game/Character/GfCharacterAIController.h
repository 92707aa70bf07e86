#pragma once
// The creature AI controller, as far as a character's input state and turning reach it: made
// when the character comes under AI, bound to its move interpreter, turned with the character,
// and detached when it leaves.

#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"

class GcCharacterMoveInterpreter;

class GcCharacterAIController : public MxReferenceCountable {
public:
    void SetMoveInterpreter(GcCharacterMoveInterpreter* interpreter) { mMoveInterpreter = interpreter; }
    // Detaches the controller before it is dropped.
    void CleanUp() { mMoveInterpreter = nullptr; }
    // The heading (degrees, wrapped to -180..180 per axis) with no turn pending.
    void SetOrientation(const McPoint3d& angles);

    GcCharacterMoveInterpreter* mMoveInterpreter = nullptr;
    McPoint3d mOrientation;
    McPoint3d mAmountToTurn;
    McPoint3d mDestOrientation;
    // The force of the character's blows while its AI drives it.
    MtUInt16 mDamageForce = 1;
};
