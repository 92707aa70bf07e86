// Choosing a partner's conversation and setting the stage for it.
#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Area/Save/GfSaver.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "cinema/Conversation/GfConversationEditorFace.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "cinema/Conversation/GfConversationStage.h"
#include "foundation/MfPoint2d.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Particles/GfEmitterLoader.h"

#include <algorithm>

namespace {

constexpr float kHeroDistance = 4.0f;
constexpr float kDegreesPerRadian = 57.29578f;

// The height above the hero's feet at which its way to its place is looked along, as the
// motion system looks ahead of a step.
constexpr float kKneeHeight = 0.75f;

// The hero placed beside the partner at p, along u, at its own height. The place is set without
// the motion system, so the way to it from where the hero stands is looked along first: with a
// wall on it the hero stops its radius short of the wall, or stays, rather than landing behind
// the wall and out of the world. A hero on a vine leaves it, whose hold would carry it back.
void PlaceHero(GcRuk& hero, const McPoint3d& p, const McVector& u, float height)
{
    const McPoint3d from = hero.mMoveInterpreter->mPosition;
    McPoint3d place(p.mX + kHeroDistance * u.mX, height, p.mZ + kHeroDistance * u.mZ);
    const McPoint3d knee(0.0f, kKneeHeight, 0.0f);
    if (const GtRayResult wall = GcOctreeDirector::CastRay(from + knee, place + knee); wall.mPolys) {
        const McVector way =
            GrConversationDirection(McVector(place.mX - from.mX, 0.0f, place.mZ - from.mZ), true);
        const float radius = hero.mMotionSystem ? hero.mMotionSystem->mRollRadius : 0.0f;
        const float free = std::max(
            MrDistanceBetweenPoints(McPoint2d(from.mX, from.mZ), McPoint2d(wall.mHit.mX, wall.mHit.mZ)) -
                radius,
            0.0f);
        place = McPoint3d(from.mX + free * way.mX, height, from.mZ + free * way.mZ);
    }
    hero.LeaveVine();
    hero.SetPosition(place);
}

} // namespace

GtConvInfo* GcConversationEngine::ChooseConversation(short offset, GtConvChar*& entry, unsigned char& number)
{
    entry = GcConversationLoader::GetConvChar(mPartnerID.mIdentifier);
    // An entry without conversations has no number to remember.
    if (!entry || entry->convData.empty())
        return nullptr;
    const unsigned char shown = GcSaver::GetConvNum(mPartnerID);
    number = GcSaver::UpdateConvMemory(entry, mPartnerID, mEditMode, offset);
    GtConvInfo* const conversation = GcConversationLoader::GetConversation(mPartnerID.mIdentifier, number);
    if (conversation && conversation->frameData.empty()) {
        __MrDebugMessageRelease("Conversation %d of '%s' has no frames; it is not played", int(number),
                                MrAsString(mPartnerID).c_str());
        // The editor keeps showing the conversation it has, so the memory goes back to it: the
        // next command must act on the one on screen. Stepping to the first and then by the old
        // number puts it back.
        if (mEditMode && shown < entry->convData.size()) {
            GcSaver::UpdateConvMemory(entry, mPartnerID, true, 255);
            GcSaver::UpdateConvMemory(entry, mPartnerID, true, shown);
        }
        return nullptr;
    }
    return conversation;
}

bool GcConversationEngine::LoadConversation()
{
    GtConvChar* entry = nullptr;
    unsigned char n = 0;
    GtConvInfo* const conversation = ChooseConversation(255, entry, n);
    if (!conversation)
        return false;
    // Both speakers need their framing rows before anything on the stage moves.
    GtConversationCharacter hero, partner;
    if (!LoadCharacter(hero, entry->rukName) || !LoadCharacter(partner, entry->charName)) {
        __MrDebugMessageRelease("Conversation with '%s' is not played: speaker '%s' or '%s' has no row in "
                                "the conversation character table",
                                MrAsString(mPartnerID).c_str(), MrAsString(entry->rukName).c_str(),
                                MrAsString(entry->charName).c_str());
        return false;
    }
    mConversation = conversation;

    StageSpeakers();
    mFrameCount = MtUInt16(mConversation->frameData.size());
    mFrame = 0;
    mRukChar = hero;
    mPartnerChar = partner;
    mSavedFov = GrGameFieldOfView();
    GrConversationNarrowView();
    if (GcZorvCamera* const camera = GcGame::sCamera) {
        const auto word = MtUInt16(mConversation->lineSide | mConversation->frameData[0].camPosTarg);
        camera->InitConversation(mRukChar.mLookHeight, mRukChar.mSideOffset, mRukChar.mDepthOffset,
                                 mPartnerID, mPartnerChar.mLookHeight, mPartnerChar.mSideOffset,
                                 mPartnerChar.mDepthOffset, word);
        camera->SetCameraAIMode(GcZorvCamera::kConversationMode);
    }
    for (const McIdentifier id : mLineTextID)
        GcHudDirector::Show(id);
    GcHudDirector::Show(mPromptTextID);
    if (mEditMode) {
        mEditor->InitEditor(mConvLoader, &mRukChar, &mPartnerChar, entry, mConversation);
        mEditor->SetConvNum(MtUInt8(n + 1));
    }
    SetupFrame();
    return true;
}

void GcConversationEngine::StageSpeakers()
{
    GcRuk* const hero = GcGame::sRuk;
    if (!hero || !hero->mMoveInterpreter)
        return;
    const McPoint3d h = hero->mMoveInterpreter->mPosition;
    if (mPartnerKind == kCharacterPartner) {
        GcCharacter* const partner = PartnerCharacter();
        if (!partner || !partner->mMoveInterpreter)
            return;
        const McPoint3d p = partner->mMoveInterpreter->mPosition;
        hero->SetOrientation(GrConversationHeading(h, p));
        partner->SetOrientation(GrConversationHeading(p, h));
        PlaceHero(*hero, p, GrConversationDirection(McVector(h.mX - p.mX, 0.0f, h.mZ - p.mZ), true), h.mY);
    } else if (mPartnerKind == kObjectPartner) {
        const auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(mPartnerID));
        if (!object || !object->mMoveInterpreter)
            return;
        const McPoint3d p = object->mMoveInterpreter->mPosition;
        GcEmitterLoader::Remove(GcAreaDirector::sCurAreaID, GcConversationLoader::kUntalkedEmitterClass, p);
        hero->SetOrientation(object->mMoveInterpreter->mEulerAngles.mY * kDegreesPerRadian + 180.0f);
        PlaceHero(*hero, p, GrConversationDirection(object->mMoveInterpreter->mForwardVector, true), h.mY);
    } else if (mPartnerKind == kFixedPartner) {
        if (const auto* stone = dynamic_cast<GcArea*>(GcAreaDirector::Get(mPartnerID)))
            hero->SetOrientation(GrConversationHeading(h, stone->GetPosition()));
    }
}

bool GcConversationEngine::LoadCharacter(GtConversationCharacter& speaker, McIdentifier id)
{
    if (!mCharTable)
        return false;
    const std::optional<_GtConvCharInfoSlk> row = mCharTable->GetCharInfo(id.mIdentifier);
    if (!row)
        return false;
    speaker.mCharID = row->charID;
    speaker.mAuxID = row->auxID;
    speaker.mLookHeight = row->lookHeight;
    speaker.mXcuDist = row->xcuDist;
    speaker.mCuDist = row->cuDist;
    speaker.mMidDist = row->midDist;
    speaker.mWideDist = row->wideDist;
    speaker.mSideOffset = row->sideOffset;
    speaker.mDepthOffset = row->depthOffset;
    speaker.mAnimCount = row->animCount;
    speaker.mCurAnim = 255;
    return true;
}
