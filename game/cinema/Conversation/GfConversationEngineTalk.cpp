// The talk key, the partner search, and a conversation's start, advance and end.
#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "cinema/Conversation/GfConversationStage.h"
#include "foundation/MfPoint2d.h"
#include "foundation/MfSharedConstants.h"

namespace {

constexpr float kReach = 5.0f;
constexpr float kAim = 2.0f;
constexpr float kFacing = 4.0f;
constexpr float kFixedReach = 21.0f;
constexpr float kFixedAim = 5.0f;
constexpr McIdentifier kFixedPartnerLevel{MrFourCC("lev2")};
constexpr McIdentifier kFixedPartnerArea{MrFourCC("vllg")};
constexpr McIdentifier kFixedPartnerID{MrFourCC("rck1")};
// These bound a plain numeric range, both ends included: EndConversation compares the whole
// condEnd value and tests no single bits, so 0x6000 counts as well.
constexpr MtULong kFirstRewardCondition = 0x2000;
constexpr MtULong kLastRewardCondition = 0x40000;

// Whether the point ahead of a viewer at from facing along forward, as far as target, lies
// within limit of target.
bool Aims(const McPoint3d& from, const McVector& forward, const McPoint3d& target, float limit)
{
    // The forward vector must have length 1, since it is stretched to the target's distance. The
    // miss grows with distance: with a limit of 2, a target 4 away may be about 29 degrees off,
    // while one nearer than 1 passes in any direction.
    const float d = MrDistanceBetweenPoints(target, from, false);
    const McPoint3d ahead(from.mX + d * forward.mX, from.mY + d * forward.mY, from.mZ + d * forward.mZ);
    return MrDistanceBetweenPoints(ahead, target, false) < limit;
}

} // namespace

void GcConversationEngine::ActionKeyPressed(const McAction*)
{
    if (mEditEnabled) {
        EditKeyPressed();
        return;
    }
    // A conversation is never started over the editor.
    if (mEditMode || !mConvLoader)
        return;
    // LoadConversation already shows frame 0, so with three frames the first press starts the
    // talk, the next two show frames 1 and 2, and the fourth ends it.
    if (!mInConversation) {
        if (!StartConversation())
            return;
        if (!LoadConversation()) {
            // StartConversation left the kind of the partner it found, which must not outlast a
            // talk that never began.
            mPartnerKind = kNoPartner;
            return;
        }
        BeginConversation();
        return;
    }
    ++mFrame;
    if (mFrame < mFrameCount)
        SetupFrame();
    else
        EndConversation(true);
}

// Searches characters, then objects, then the one fixed partner, and takes the first that passes,
// not the nearest. The result is left in mPartnerKind and mPartnerID, which LoadConversation reads
// next.
bool GcConversationEngine::StartConversation()
{
    GcCharacter* const hero = GcGame::sRuk;
    if (!hero || !hero->mMoveInterpreter)
        return false;
    const McPoint3d h = hero->mMoveInterpreter->mPosition;
    const McVector f = GrConversationDirection(hero->mMoveInterpreter->mForwardVector, false);

    mPartnerKind = kCharacterPartner;
    for (const McIdentifier id : GcModelDirector::sCharacterIDs) {
        // The ID is written before the tests, so after a failed search it holds the last candidate
        // tried; only mPartnerKind tells whether there is a partner.
        mPartnerID = id;
        const auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
        if (!character || !character->mMoveInterpreter)
            continue;
        const McPoint3d p = character->mMoveInterpreter->mPosition;
        if (MrDistanceBetweenPoints(p, h, false) < kReach && Aims(h, f, p, kAim))
            return true;
    }

    mPartnerKind = kObjectPartner;
    for (const McIdentifier id : GcAreaDirector::sObjIDs) {
        mPartnerID = id;
        // Hives share the list; only a moveable object can be talked to.
        const auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
        if (!object || !object->mMoveInterpreter)
            continue;
        const McPoint3d p = object->mMoveInterpreter->mPosition;
        // An object must also face the hero, because StageSpeakers turns characters towards the
        // hero but leaves objects as they stand. With the limit of 4, an object 4 away may be
        // turned up to 60 degrees aside.
        if (MrDistanceBetweenPoints(p, h, false) < kReach && Aims(h, f, p, kAim) &&
            Aims(p, GrConversationDirection(object->mMoveInterpreter->mForwardVector, false), h, kFacing))
            return true;
    }

    mPartnerKind = kFixedPartner;
    if (GcAreaDirector::sLevelID == kFixedPartnerLevel && GcAreaDirector::sCurAreaID == kFixedPartnerArea) {
        mPartnerID = kFixedPartnerID;
        if (const auto* stone = dynamic_cast<GcArea*>(GcAreaDirector::Get(kFixedPartnerID))) {
            const McPoint3d position = stone->GetPosition();
            // Height is left out here, and the second coordinate of these points carries z. At a
            // distance of 20 the hero may look about 14 degrees past the partner.
            const McPoint2d here(h.mX, h.mZ), there(position.mX, position.mZ);
            const float d = MrDistanceBetweenPoints(here, there);
            const McVector flat = GrConversationDirection(hero->mMoveInterpreter->mForwardVector, true);
            if (d < kFixedReach &&
                MrDistanceBetweenPoints(McPoint2d(here.mX + d * flat.mX, here.mY + d * flat.mZ), there) <
                    kFixedAim)
                return true;
        }
    }

    mPartnerKind = kNoPartner;
    return false;
}

// Starts a talk with a given character without the distance and aim tests of StartConversation. A
// running talk is left untouched.
void GcConversationEngine::ForceConversation(McIdentifier character)
{
    if (!mConvLoader || mInConversation)
        return;
    mPartnerID = character;
    if (!GcModelDirector::Get(character))
        return;
    mPartnerKind = kCharacterPartner;
    if (!LoadConversation()) {
        mPartnerKind = kNoPartner;
        return;
    }
    BeginConversation();
}

// Narrows the view again for a talk still running and returns true; without one it changes nothing
// and returns false. mSavedFov is not written, so the end of the talk still restores the field of
// view from before it.
bool GcConversationEngine::TakesTheViewBack()
{
    if (!mInConversation)
        return false;
    GrConversationNarrowView();
    if (GcZorvCamera* const camera = GcGame::sCamera)
        camera->SetCameraAIMode(GcZorvCamera::kConversationMode);
    return true;
}

void GcConversationEngine::BeginConversation()
{
    // The flag goes up only after LoadConversation has succeeded. While it is up,
    // GrGameFieldOfView returns mSavedFov, so raising it earlier would make LoadConversation save
    // an old value over itself.
    mInConversation = true;
    if (GcGame::sRuk)
        GcGame::sRuk->SetInputState(kNoInput);
    SendEvent(kStartEvent);
    Gc3DSound* const shot = GcStaticSoundsPtrArray::GetTableSoundPtr(kHeroShotSound);
    if (shot && shot->IsPlayingLooping())
        GcStaticSoundsPtrArray::StopTableSound(kHeroShotSound);
}

// With tellScript false the talk ends silently: no rewards, no events, and the conversation
// pointer is dropped.
void GcConversationEngine::EndConversation(bool tellScript)
{
    mInConversation = false;
    if (GcGame::sRuk) {
        GcGame::sRuk->SetInputState(kNormalInput);
        if (GcGame::sRuk->mMoveInterpreter)
            GcGame::sRuk->mMoveInterpreter->ForceAnim(kIdleSlot);
    }
    if (mPartnerKind == kCharacterPartner) {
        if (GcCharacter* const partner = PartnerCharacter()) {
            // Without a conversation the condition counts as 0, which lies below the reward range.
            const MtULong condEnd = mConversation ? mConversation->condEnd : 0;
            if (tellScript && condEnd >= kFirstRewardCondition && condEnd <= kLastRewardCondition)
                partner->LaunchRewards();
            if (partner->mMoveInterpreter) {
                partner->mMoveInterpreter->ForceAnim(kIdleSlot);
                // A partner whose input is off keeps the heading it has. The stored angle is in
                // radians and SetOrientation gets degrees, so an angle of 0 is passed as 90.
                if (partner->GetInputState() != kNoInput)
                    partner->SetOrientation(partner->mMoveInterpreter->mEulerAngles.mY * 57.29578f + 90.0f);
            }
        }
    }
    GrConversationRestoreView(mSavedFov);
    for (const McIdentifier id : mLineTextID)
        GcHudDirector::Hide(id);
    GcHudDirector::Hide(mPromptTextID);
    // Only the kind is cleared; mPartnerID has to survive for the partner event below.
    mPartnerKind = kNoPartner;
    if (mSpeechSound) {
        if (mSpeechSound->IsPlaying())
            mSpeechSound->Stop();
        mSpeechSound = nullptr;
    }
    if (!tellScript) {
        mConversation = nullptr;
        return;
    }
    // The events go out last, when the flag is down and the input, view and sound have been dealt
    // with.
    SendEvent(kEndEvent);
    SendEvent(kPartnerEvent, mPartnerID.mIdentifier, true);
}
