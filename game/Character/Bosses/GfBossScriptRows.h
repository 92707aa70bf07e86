#pragma once
// Script rows that several boss classes share, for a boss of class B. A row called without a
// boss does nothing and answers 0 or no bone.

#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"

// The fight's reset and end of the bosses the model director builds.
template <class B> struct GtBossRows {
    static void Reset(B* b)
    {
        if (b)
            b->Reset();
    }

    static void FinishConversation(B* b)
    {
        if (b)
            b->FinishConversation();
    }
};

// The rows of the bosses the script creates and steps itself (mud, rock).
template <class B> struct GtScriptedBossRows {
    static MtULong GetBoneIndex(B* b, McIdentifier bone)
    {
        return b ? b->GetBoneIndex(bone) : GcCharacter::kNoBone;
    }

    static void SetSplitAnimation(B* b, McIdentifier animation, float time)
    {
        if (b && b->mMoveInterpreter) {
            b->mMoveInterpreter->mSplitAnimationID = animation;
            b->mMoveInterpreter->mSplitTime = time;
        }
    }

    static void SetDoProcess(B* b, bool on)
    {
        if (b)
            b->SetDoProcess(on);
    }

    static void CleanUp(B* b)
    {
        if (b)
            b->CleanUp();
    }

    template <int Axis> static float GetPosition(B* b)
    {
        if (!b || !b->mMoveInterpreter)
            return 0.0f;
        const McPoint3d& p = b->mMoveInterpreter->mPosition;
        return Axis == 0 ? p.mX : Axis == 1 ? p.mY : p.mZ;
    }

    // The effect hooks: these bosses have none for the script to start or stop.
    static void Emitter(B*, MtULong, MtULong) {}
};
