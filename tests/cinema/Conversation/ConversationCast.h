#pragma once
// The cast of a conversation test: the hero 'fenu' facing the creature 'crtr' three units ahead,
// and the game camera behind the hero in follow mode. A stage calls Enter once its own set-up
// is done and Leave after its engine is gone.

#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"

#include <gtest/gtest.h>

struct ConversationCast {
    void Enter()
    {
        mHero = new GcRuk;
        mHero->mCharacterID = McIdentifier(MrFourCC("fenu"));
        mHero->mControllerID = kCont1;
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        mHero->mMoveInterpreter->mForwardVector = {0, 0, 1};
        GcGame::sRuk = mHero;
        mPartner = new GcCharacter;
        mPartner->mCharacterID = kPartner;
        mPartner->mControllerID = kPartner;
        mPartner->mMoveInterpreter = new GcCharacterMoveInterpreter(kPartner, 0);
        mPartner->mMoveInterpreter->mPosition = {0, 0, 3};
        EXPECT_TRUE(GcModelDirector::Insert(mPartner, kPartner));
        GcModelDirector::sCharacterIDs = {kPartner};
        mCamera = new GcZorvCamera({0, 2, -6}, {0, 0, 0}, {0, 1, 0}, 45.0f, 1.0f, 0.01f, 1000.0f);
        mCamera->mFieldOfView = 0.7853982f;
        mCamera->mCameraAIMode = GcZorvCamera::kFollowMode;
        GcGame::sCamera = mCamera;
    }

    void Leave()
    {
        GcGame::sRuk = nullptr;
        GcGame::sCamera = nullptr;
        GcModelDirector::Remove(kPartner);
        GcModelDirector::sCharacterIDs.clear();
    }

    // Each forceable slot of both speakers plays an animation named after it (0x100 + slot).
    void NameForceableAnims()
    {
        GcCharacterMoveInterpreter* const speakers[] = {mHero->mMoveInterpreter, mPartner->mMoveInterpreter};
        for (GcCharacterMoveInterpreter* speaker : speakers)
            for (MtULong slot = 0; slot < 30; ++slot)
                speaker->mForceableAnims[slot] = McIdentifier(0x100 + slot);
    }

    // The slot a speaker was last forced to play (-1 for none), cleared for the next look.
    static int TakeForcedSlot(GcCharacterMoveInterpreter* speaker)
    {
        const int slot = int(speaker->mSplitAnimationID.mIdentifier) - 0x100;
        speaker->mSplitAnimationID = McIdentifier(0);
        return slot < 0 ? -1 : slot;
    }

    static constexpr McIdentifier kPartner{MrFourCC("crtr")};
    McAutoRefPtr<GcRuk> mHero;
    McAutoRefPtr<GcCharacter> mPartner;
    McAutoRefPtr<GcZorvCamera> mCamera;
};
