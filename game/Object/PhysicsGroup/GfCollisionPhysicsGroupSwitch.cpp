// The group's area switching: the requests, the start positions and placing, the transition
// step that covers the screen, switches the area while it is covered and uncovers it, and the
// immediate switch.
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroupQueue.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfScreenTransition.h"

#include <cmath>

namespace Queue = GcCollisionPhysicsGroupQueue;

namespace {

constexpr float kSwitchFadeTime = 0.7f;
constexpr double kLongestTransitionStep = 0.5;

constexpr MtULong kSwitchedEvent = 21;
constexpr MtULong kCoveredEvent = 27;
constexpr MtULong kSwitchStartsEvent = 28;
constexpr MtULong kTransitionEndEvent = 29;

struct McStartAndLook {
    McPoint3d mStart;
    McPoint3d mLook;
    bool mStartFound = false;
    bool mLookFound = false;
};

// The start and look positions among the records that are on; a record with the start's
// identifier is never taken as the look, and a later one replaces an earlier start.
McStartAndLook FindStartAndLook(McIdentifier startID, McIdentifier lookID)
{
    McStartAndLook found;
    for (const _GtStartPosition& position : GcCollisionPhysicsGroup::sStartPositions) {
        if (found.mStartFound && found.mLookFound)
            break;
        if (!position.mOn)
            continue;
        if (position.mID == startID) {
            found.mStart = position.mPosition;
            found.mStartFound = true;
        } else if (position.mID == lookID) {
            found.mLook = position.mPosition;
            found.mLookFound = true;
        }
    }
    return found;
}

// Moves the character and its body together, so that the next collision pass does not take the
// jump from the old place for one move (planes crossed on the way, contacts above and below).
void PlaceCharacter(GcCharacter& character, const McPoint3d& start)
{
    character.SetPosition(start);
    if (character.mCollisionPhysics)
        character.mCollisionPhysics->ResetPosition(start);
}

void SetHeroInput(McIdentifier state)
{
    if (GcGame::sRuk)
        GcGame::sRuk->SetInputState(state);
}

} // namespace

void GcCollisionPhysicsGroup::SpinMask(float seconds)
{
    sSpinMask = true;
    sFadeTime = seconds;
}

void GcCollisionPhysicsGroup::SwitchAreaWithTransition(McIdentifier area)
{
    sNextArea = area;
    SpinMask(kSwitchFadeTime);
}

McIdentifier GcCollisionPhysicsGroup::GetNextAreaID()
{
    if (sNewArea) {
        const _GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, *sNewArea);
        return plane ? plane->mNextArea : kNoIdentifier;
    }
    if (sNewAreaSwitchedTo)
        return *sNewAreaSwitchedTo;
    return sNextArea;
}

bool GcCollisionPhysicsGroup::SwitchPending()
{
    return sNewArea.has_value() || sNextArea != kNoIdentifier;
}

void GcCollisionPhysicsGroup::AddStartPosition(McIdentifier id, const McPoint3d& position, bool on)
{
    sStartPositions.push_back({id, position, on});
}

McPoint3d GcCollisionPhysicsGroup::GetStartPosition(McIdentifier id)
{
    const _GtStartPosition* position = Queue::Find(sStartPositions, id);
    return position ? position->mPosition : McPoint3d();
}

void GcCollisionPhysicsGroup::RemoveStartPositions()
{
    sStartPositions.clear();
}

void GcCollisionPhysicsGroup::ToggleStartPositionsOnOff(bool on)
{
    for (_GtStartPosition& position : sStartPositions)
        position.mOn = on;
}

float GcCollisionPhysicsGroup::GetOrientation(const McPoint3d& from, const McPoint3d& to)
{
    return std::atan2(to.mX - from.mX, to.mZ - from.mZ) * 57.29578f;
}

void GcCollisionPhysicsGroup::PlaceRuk(McIdentifier startID, McIdentifier lookID)
{
    GcRuk* hero = GcGame::sRuk;
    if (!hero)
        return;
    const McStartAndLook found = FindStartAndLook(startID, lookID);
    if (found.mStartFound) {
        // Else the vine's hold would carry the hero straight back from the start.
        hero->LeaveVine();
        PlaceCharacter(*hero, found.mStart);
    }
    if (found.mLookFound)
        hero->SetOrientation(GetOrientation(found.mStart, found.mLook));
}

void GcCollisionPhysicsGroup::SetRukPosition(McIdentifier startID, McIdentifier lookID)
{
    if (!GcGame::sRuk)
        return;
    PlaceRuk(startID, lookID);
    const McStartAndLook found = FindStartAndLook(startID, lookID);
    // A placed hero is followed, unless a cut-scene holds the camera.
    GcZorvCamera* camera = GcGame::sCamera;
    if (found.mStartFound && camera && camera->GetCameraAIMode() != GcZorvCamera::kScriptMode)
        camera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    if (found.mLookFound) {
        GcSaver::sPos = startID;
        GcSaver::sLook = lookID;
    }
}

void GcCollisionPhysicsGroup::SetCharacterPosition(McIdentifier characterID, McIdentifier startID,
                                                   McIdentifier lookID)
{
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(characterID));
    if (!character)
        return;
    const McStartAndLook found = FindStartAndLook(startID, lookID);
    if (found.mStartFound) {
        if (characterID == kCont1) {
            // As at a start: else the vine's hold would carry the hero straight back.
            if (auto* hero = dynamic_cast<GcRuk*>(character))
                hero->LeaveVine();
            PlaceCharacter(*character, found.mStart);
        } else
            character->SetPosition(found.mStart);
    }
    if (found.mLookFound)
        character->SetOrientation(GetOrientation(found.mStart, found.mLook));
}

void GcCollisionPhysicsGroup::ProcessTransition(double step)
{
    if (!sSpinMask || step >= kLongestTransitionStep || !sScreenTrans)
        return;
    if (sFadeState == kNoFade) {
        sScreenTrans->StartTransition(sFadeTime, sFadeStyle, kNoFade);
        sFadeState = GtFadeState(sScreenTrans->Process(step));
        SetHeroInput(kNoInput);
        if (SwitchPending())
            ScriptEvent(kSwitchStartsEvent);
    }
    if (sFadeState == kFadeOut) {
        sFadeState = GtFadeState(sScreenTrans->Process(step));
        if (sFadeState == kFadedOut) {
            if (SwitchPending())
                SwitchAtBlack();
            else
                ScriptEvent(kCoveredEvent);
            sFadeState = GtFadeState(sScreenTrans->Process(step));
        }
    }
    if (sFadeState == kFadeIn) {
        sFadeState = GtFadeState(sScreenTrans->Process(step));
        if (sFadeState == kNoFade) {
            SetHeroInput(kNormalInput);
            sNewArea.reset();
            sNewAreaSwitchedTo.reset();
            sSpinMask = false;
            ScriptEvent(kTransitionEndEvent);
        }
    }
}

void GcCollisionPhysicsGroup::SwitchAtBlack()
{
    McIdentifier area = sNextArea, startID = kDefaultStartPosition, lookID = kDefaultLookPosition;
    const _GcTriggerPlaneStruct* plane = sNewArea ? Queue::Find(sTriggerPlanes, *sNewArea) : nullptr;
    sNewArea.reset();
    if (plane) {
        area = plane->mNextArea;
        startID = plane->mStartPosition;
        lookID = plane->mLookPosition;
        sNewAreaSwitchedTo = area;
    } else if (area == kNoIdentifier) {
        // The crossed plane is gone and the script asked for nothing: a bare transition.
        ScriptEvent(kCoveredEvent);
        return;
    } else
        sNextArea = kNoIdentifier;
    GcSaver::SwitchArea(area.mIdentifier, startID.mIdentifier, lookID.mIdentifier);
    GcAreaDirector::SwitchCurrentArea(area);
    PlaceRuk(startID, lookID);
    if (GcGame::sRuk && GcGame::sRuk->mMoveInterpreter)
        GcGame::sRuk->mMoveInterpreter->ForceAnim(kIdleSlot);
    ScriptEvent(kSwitchedEvent,
                {GcAreaDirector::sCurAreaID.mIdentifier, startID.mIdentifier, lookID.mIdentifier});
}

void GcCollisionPhysicsGroup::SwitchAreas(McIdentifier area, McIdentifier startID, McIdentifier lookID)
{
    GcAreaDirector::SwitchCurrentArea(area);
    PlaceRuk(startID, lookID);
    ScriptEvent(kSwitchedEvent, {area.mIdentifier, startID.mIdentifier, lookID.mIdentifier});
}
