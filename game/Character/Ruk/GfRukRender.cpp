// The hero's drawing: with the collision boxes on, the paths of its shots and its motion probes;
// then its decoy, then the hero.
#include "Area/GfDebugOptions.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

// The result is -1 whatever was drawn, and what GcCharacter::Render returns is dropped.
int GcRuk::Render()
{
    if (GcDebugOptions::sCollisionBoxes) {
        if (mElemental && McRendererDirector::sCurrentRenderer)
            for (const McAutoRefPtr<GcSpriteProjectile>& shot : mElemental->GetProjectileArray()) {
                // Named copies are needed because DrawLine takes both points by address.
                McPoint3d from = shot->GetLaunchPosition();
                McPoint3d to = shot->GetPosition();
                McRendererDirector::sCurrentRenderer->DrawLine(&from, &to,
                                                               McRGBAFloats{0.0f, 1.0f, 1.0f, 1.0f}, 3.0f);
            }
        if (mMotionSystem)
            mMotionSystem->RenderMotion();
    }
    // Draw gets a bare pointer and a bone count, so the matrix list must hold at least one matrix
    // for each bone. With 40 bones and 39 matrices the decoy is skipped for this frame; with 41 it
    // is drawn from the first 40. The hierarchy is held by a counted pointer until the draw is
    // over.
    if (mIllusionModel)
        if (const McAutoRefPtr<McModelHierarchy> hierarchy = mIllusionModel->GetModelHierarchy();
            hierarchy && hierarchy->GetNumBones() <= mIllusionMatrixList.size())
            mIllusionModel->Draw(McGraphicsDriver::mpContext, mIllusionMatrixList.data(),
                                 hierarchy->GetNumBones(), float(mCurrentTime), 0);
    GcCharacter::Render();
    return -1;
}
