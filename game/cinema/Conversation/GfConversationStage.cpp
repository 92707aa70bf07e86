#include "cinema/Conversation/GfConversationStage.h"

#include "Area/GfGame.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "cinema/Cinema/GfCinemaEngine.h"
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
    const McVector d(v.mX, flat ? 0.0f : v.mY, v.mZ);
    const float length = std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
    if (length > 0.00001f)
        return McVector(d.mX / length, d.mY / length, d.mZ / length);
    return McVector(0.0f, 0.0f, 1.0f);
}

float GrConversationHeading(const McPoint3d& from, const McPoint3d& to)
{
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

float GrConversationNarrowView()
{
    float width = 0.0f, height = 0.0f;
    GrConversationScreenSize(width, height);
    if (GcViewPort* const view = GcGame::GetMainView())
        view->SetBoxSize(0, 0, MtLong(width), GrLetterboxHeight(width, height));
    GcZorvCamera* const camera = GcGame::sCamera;
    if (!camera)
        return 0.0f;
    const float saved = camera->mFieldOfView * kDegreesPerRadian;
    camera->mFieldOfView = kConversationFov;
    camera->mProjectionDirty = true;
    return saved;
}

void GrConversationRestoreView(float savedFovDegrees)
{
    // A cut-scene still playing keeps its letterbox and takes its camera back.
    const bool scene = GcCinemaEngine::SceneHoldsTheGame();
    float width = 0.0f, height = 0.0f;
    GrConversationScreenSize(width, height);
    if (GcViewPort* const view = GcGame::GetMainView(); view && !scene)
        view->SetBoxSize(0, 0, MtLong(width), MtLong(height));
    if (GcZorvCamera* const camera = GcGame::sCamera) {
        camera->mFieldOfView = savedFovDegrees * kRadiansPerDegree;
        camera->mProjectionDirty = true;
        camera->SetCameraAIMode(scene ? GcZorvCamera::kScriptMode : GcZorvCamera::kFollowMode);
    }
}
