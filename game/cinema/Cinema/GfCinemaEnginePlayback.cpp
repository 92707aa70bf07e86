// A cut-scene while it plays: the hand-over of the game in Play, the frames, and the hand-back
// in Stop.
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Area/Save/GfSaver.h"
#include "Audio/GfMP3Player.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "cinema/Conversation/GfConversationStage.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfLayoutPlace.h"
#include "overlay/Hud/GfLetterbox.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kViewAngleFactor = 0.6f;
constexpr MtUInt8 kCutSceneMaxCharacters = 10;
constexpr MtUInt8 kCutSceneMaxObjects = 50;
constexpr double kOpeningFade = 1.0;
// Frames of a longer step are skipped whole.
constexpr double kLongestStep = 1.0;
// The characters' step on the frame at the start time.
constexpr double kFirstCharacterStep = 2.0;
// The area switch is asked for this long before the end.
constexpr float kAreaSwitchLead = 0.6f;
constexpr MtULong kStartEvent = 32;
constexpr MtULong kIdentifierEvent = 30;
constexpr MtULong kEndEvent = 33;

void ScriptEvent(MtULong event, McOSIVariant argument = {})
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(event), argument);
}

} // namespace

void GcCinemaEngine::Play()
{
    // A second Play while the scene runs would save the scene's own settings as the game's.
    if (mTakenOver)
        return;
    if (!mCameraTrack || !mCharacterTrack) {
        __MrDebugMessageRelease("Cut-scene %s cannot play: it has no %s track", MrAsString(mCinemaID).c_str(),
                                mCameraTrack ? "character" : "camera");
        return;
    }
    const McAutoRefPtr<GcCinemaEngine> self(this);
    GcStaticSoundsPtrArray::StopAllTemporarily();
    // Saved before the scene counts as holding the game: a talk or another scene that holds it
    // has the game's own.
    mSavedFieldOfView = GrGameFieldOfView();
    mPlaying = true;
    mTakenOver = true;
    TakeTheViewBack();
    mSavedMaxCharacters = GcModelDirector::sMaxCharacters;
    GcModelDirector::sMaxCharacters = kCutSceneMaxCharacters;
    mSavedMaxObjects = GcAreaDirector::sMaxObjects;
    GcAreaDirector::sMaxObjects = kCutSceneMaxObjects;
    gInit = true;
    if (GcGame::sMainNode) {
        GcGame::sMainNode->push_back(McAutoRefPtr<McRenderNode>(this));
        SetParentNode(GcGame::sMainNode);
    }
    if (mTransition)
        mTransition->CleanUp();
    mTransition = new GcScreenTransition;
    mTransition->StartTransition(kOpeningFade, GcScreenTransition::kFade, GcScreenTransition::kTransitionIn);
    // Black from this frame on: the fade shows its black only once it is first advanced, and
    // until then (the set-up frame, and a long first step that is skipped) the camera still
    // stands where it stood before the scene placed it.
    mTransition->BlackOut(true);
    ScriptEvent(kStartEvent);
}

bool GcCinemaEngine::Process(double time, double dt)
{
    const McAutoRefPtr<GcCinemaEngine> self(this);
    if (!mPlaying && !mStopped) {
        SetSubtitles();
        return true;
    }
    if (gInit) {
        SetUp();
        return true;
    }
    if (dt <= kLongestStep)
        ProcessFrame(time, dt);
    return true;
}

void GcCinemaEngine::SetUp()
{
    gInitTime = true;
    gInit = false;
    mStopped = false;
    mSetUp = true;
    if (mCharacterTrack) {
        mCharacterTrack->InitCharacters();
        if (mStartTime > 0.0)
            mCharacterTrack->StartAtTime(mStartTime);
    }
    if (mObjectTrack)
        mObjectTrack->InitObjects();
    if (mTextTrack)
        mTextTrack->InitText();
    MakeSubtitleLines();
}

void GcCinemaEngine::MakeSubtitleLines()
{
    RemoveSubtitleLines();
    // Laid out for 640 by 480: the first line at 380, the others 20 under one another.
    const MtLayoutPlace place = GrLayoutPlace(MeLayoutStand::kFoot);
    const float top = place.Y(380.0f), step = 20.0f * place.mScale;
    for (int i = 0; i < GcCinemaText::kLines; ++i) {
        McAutoRefPtr<McTextObject> line = new McTextObject(place.X(320.0f), top + float(i) * step, 0.0f,
                                                           mSubtitleFont, McFixedStringTemplate<255>());
        line->mJustified = true;
        line->mJustification = kFontHCenter;
        line->mXScale = line->mYScale = 1.2f * place.mScale;
        mTextLines[i] = line;
        mTextLineIDs[i] = GcHudDirector::AddTextObject(*line);
        GcHudDirector::Show(mTextLineIDs[i]);
    }
}

void GcCinemaEngine::RemoveSubtitleLines()
{
    for (int i = 0; i < GcCinemaText::kLines; ++i) {
        if (!mTextLines[i])
            continue;
        GcHudDirector::Remove(mTextLineIDs[i]);
        mTextLines[i] = nullptr;
        mTextLineIDs[i] = kNoIdentifier;
    }
}

void GcCinemaEngine::SetSubtitles()
{
    if (!mTextTrack)
        return;
    McTextObject* const lines[GcCinemaText::kLines] = {mTextLines[0], mTextLines[1], mTextLines[2],
                                                       mTextLines[3]};
    GcCinemaText::SetText(mElapsed, lines);
}

void GcCinemaEngine::ProcessFrame(double time, double dt)
{
    const double step = double(mSpeed) * dt;
    // A finished fade gives its rectangles back to the HUD before it goes.
    if (mTransition && mTransition->Process(step) == GcScreenTransition::kTransitionIdle) {
        mTransition->CleanUp();
        mTransition = nullptr;
    }
    if (gInitTime) {
        gInitTime = false;
        mElapsed = mStartTime;
        if (!mEditorActive && mSoundTrack)
            StartSoundtrack();
    } else {
        mElapsed += step;
    }
    if (mElapsed < 0.0)
        mElapsed = mStartTime;
    if (mElapsed > mDuration) {
        Stop();
        return;
    }
    if (!mCharacterTrack)
        return;
    mCharacterTrack->PositionCharacters(mElapsed, time, mElapsed == mStartTime ? kFirstCharacterStep : step);
    if (mCameraTrack)
        mCameraTrack->PositionCamera(mElapsed);
    if (mObjectTrack)
        mObjectTrack->PositionObjects(mElapsed, time, step);
    SetSubtitles();
    if (mNextArea != kNoIdentifier && mDuration - double(kAreaSwitchLead) < mElapsed) {
        GcCollisionPhysicsGroup::SwitchAreaWithTransition(mNextArea);
        mNextArea = kNoIdentifier;
    }
}

void GcCinemaEngine::StartSoundtrack()
{
    GcMP3Player* player = GcGame::GetMP3Player();
    const char* music = mSoundTrack->GetSound();
    // A soundtrack without names plays nothing.
    if (!player || !music)
        return;
    // A name the player refuses leaves the scene without music.
    try {
        player->ChangeFilename(McFixedStringTemplate<255>(music));
        player->Play(false);
    } catch (const McCatchMessage& error) {
        __MrDebugMessageRelease("Cut-scene %s: its music cannot be played (error %s)",
                                MrAsString(mCinemaID).c_str(),
                                MrAsString(McIdentifier(MtULong(error.mError.mError))).c_str());
    }
}

void GcCinemaEngine::Stop()
{
    const McAutoRefPtr<GcCinemaEngine> self(this);
    StopPlayback();
}

void GcCinemaEngine::StopEveryScene()
{
    if (!GcGame::sMainNode)
        return;
    std::vector<McAutoRefPtr<GcCinemaEngine>> playing;
    for (McRenderNode* node : *GcGame::sMainNode)
        if (auto* engine = dynamic_cast<GcCinemaEngine*>(node))
            playing.emplace_back(engine);
    for (GcCinemaEngine* engine : playing)
        engine->StopPlayback();
}

GcCinemaEngine* GcCinemaEngine::SceneHoldingTheGame()
{
    if (!GcGame::sMainNode)
        return nullptr;
    for (McRenderNode* node : *GcGame::sMainNode)
        if (auto* engine = dynamic_cast<GcCinemaEngine*>(node); engine && engine->mTakenOver)
            return engine;
    return nullptr;
}

void GcCinemaEngine::TakeTheViewBack()
{
    const float width = GcGame::GetResolutionWidth(), height = GcGame::GetResolutionHeight();
    if (GcViewPort* view = GcGame::GetMainView())
        view->SetBoxSize(0, 0, MtLong(width), GrLetterboxHeight(width, height));
    GcZorvCamera* camera = GcGame::sCamera;
    if (!camera || !mCameraTrack)
        return;
    camera->mFieldOfView = mCameraTrack->GetViewAngle() * kViewAngleFactor * kRadiansPerDegree;
    camera->mProjectionDirty = true;
    camera->SetCameraAIMode(kCutSceneCameraMode);
}

void GcCinemaEngine::StopPlayback()
{
    // A paused scene holds the game as a playing one does.
    if (!mTakenOver)
        return;
    // A scene stopped before its set-up frame has no characters or objects to give back.
    if (mSetUp && mCharacterTrack)
        mCharacterTrack->FinishCharacters();
    if (!mSetUp)
        gInit = false;
    mPlaying = false;
    // A talk that runs on, begun before the scene or during it, takes its view back; the last
    // of them to end gives the game back.
    if (!(gConversationEngine && gConversationEngine->TakesTheViewBack()))
        GrGiveTheGameBack(mSavedFieldOfView);
    if (mSetUp && mObjectTrack)
        GcCinemaObject::FinishObjects();
    mSetUp = false;
    if (GcGame::sMainNode) {
        auto& children = *GcGame::sMainNode;
        const auto entry = std::find(children.begin(), children.end(), static_cast<McRenderNode*>(this));
        if (entry != children.end()) {
            SetParentNode(nullptr);
            children.erase(entry);
        }
    }
    const bool hadSoundtrack = mSoundTrack;
    mCameraTrack = nullptr;
    mCharacterTrack = nullptr;
    mObjectTrack = nullptr;
    mSoundTrack = nullptr;
    GcModelDirector::sMaxCharacters = mSavedMaxCharacters;
    GcAreaDirector::sMaxObjects = mSavedMaxObjects;
    mTakenOver = false;
    RemoveSubtitleLines();
    if (hadSoundtrack)
        if (GcMP3Player* player = GcGame::GetMP3Player())
            player->Stop(true);
    GcStaticSoundsPtrArray::RestartAllStoppedTemporarily();
    mStopped = true;
    GcSaver::FinishCinema(mCinemaID);
    if (mNextArea != kNoIdentifier) {
        // Cut short: the screen goes black at once and stays so through the switch.
        if (mElapsed < mDuration) {
            if (!mTransition)
                mTransition = new GcScreenTransition;
            mTransition->BlackOut(true);
        }
        GcCollisionPhysicsGroup::SwitchAreaWithTransition(mNextArea);
        mNextArea = kNoIdentifier;
    } else if (mTransition) {
        mTransition->CleanUp();
        mTransition = nullptr;
    }
    ScriptEvent(kIdentifierEvent, CreateVariant(MtLong(mCinemaID.mIdentifier)));
    ScriptEvent(kEndEvent);
}
