/*
 * Works out directions between speakers and hands the view and camera back and forth between the
 * game, a talk and a cut-scene. A talk saves GrGameFieldOfView first and then calls
 * GrConversationNarrowView, since narrowing overwrites the camera's angle. At its end
 * GrConversationRestoreView either lets a cut-scene take its view back or restores the game with
 * the saved angle. Saved angles are in degrees, the camera's own in radians.
 */
#include "cinema/Conversation/GfConversationStage.h"

#include "Area/GfGame.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "overlay/Hud/GfLetterbox.h"
#include "render/MfScreen.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kConversationFov = 0.5235988f;

} // namespace

McVector GrConversationDirection(const McVector& v, bool flat)
{
    // Height is dropped before the length is taken, so a flat result still has length 1: (3, 9, 4)
    // becomes (0.6, 0, 0.8).
    const McVector d(v.mX, flat ? 0.0f : v.mY, v.mZ);
    const float length = std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
    if (length > 0.00001f)
        return McVector(d.mX / length, d.mY / length, d.mZ / length);
    return McVector(0.0f, 0.0f, 1.0f);
}

float GrConversationHeading(const McPoint3d& from, const McPoint3d& to)
{
    // With x as the first argument, 0 degrees points along +z and 90 along +x; the result lies
    // between -180 and 180.
    return float(std::atan2(to.mX - from.mX, to.mZ - from.mZ)) * kDegreesPerRadian;
}

void GrConversationScreenSize(float& width, float& height)
{
    if (McScreenManager::sPrimaryScreen) {
        const McScreenData screen = McScreenManager::sPrimaryScreen->GetScreenData();
        width = screen.mResolution.mX;
        height = screen.mResolution.mY;
        return;
    }
    width = GcGame::GetResolutionWidth();
    height = GcGame::GetResolutionHeight();
}

void GrConversationNarrowView()
{
    float width = 0.0f, height = 0.0f;
    GrConversationScreenSize(width, height);
    if (GcViewPort* const view = GcGame::GetMainView())
        view->SetBoxSize(0, 0, MtLong(width), GrLetterboxHeight(width, height));
    if (GcZorvCamera* const camera = GcGame::sCamera) {
        camera->mFieldOfView = kConversationFov;
        camera->mProjectionDirty = true;
    }
}

float GrGameFieldOfView()
{
    // During a talk the camera holds the narrowed angle, so the saved one is the game's.
    if (gConversationEngine && gConversationEngine->mInConversation)
        return gConversationEngine->mSavedFov;
    if (const GcCinemaEngine* const scene = GcCinemaEngine::SceneHoldingTheGame())
        return scene->mSavedFieldOfView;
    // Without a camera the result is 0.
    return GcGame::sCamera ? GcGame::sCamera->mFieldOfView * kDegreesPerRadian : 0.0f;
}

void GrGiveTheGameBack(float gameFovDegrees)
{
    float width = 0.0f, height = 0.0f;
    GrConversationScreenSize(width, height);
    if (GcViewPort* const view = GcGame::GetMainView())
        view->SetBoxSize(0, 0, MtLong(width), MtLong(height));
    if (GcZorvCamera* const camera = GcGame::sCamera) {
        camera->mFieldOfView = gameFovDegrees * kRadiansPerDegree;
        camera->mProjectionDirty = true;
        camera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    }
}

void GrConversationRestoreView(float gameFovDegrees)
{
    if (GcCinemaEngine* const scene = GcCinemaEngine::SceneHoldingTheGame())
        scene->TakeTheViewBack();
    else
        GrGiveTheGameBack(gameFovDegrees);
}
