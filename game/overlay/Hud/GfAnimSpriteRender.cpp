// The animated sprite's stepping, counted in tuned steps of the frames drawn, and the drawing of
// its frame.
#include "overlay/Hud/GfAnimSprite.h"

#include "Area/GfGame.h"
#include "Directors/GfNoLightDirector.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfTimer.h"
#include "render/MfDxStates.h"
#include "render/MfRenderer.h"

namespace {

// The step of this frame as the clock's settings give it, also while a hold stands the game:
// a flip-book that ignores the pause plays on by it.
double FrameStep()
{
    return McProcessManager::IsUsingRealDeltaTime() ? McProcessManager::GetRealDeltaTime()
                                                    : McProcessManager::sFakeDeltaTime;
}

} // namespace

int GcAnimSprite::Render(McRenderNode* node)
{
    if (!mPlaying)
        return McRenderer::kDone;
    // The frames stand with the game: in a pause only those that ignore it step, and while the
    // window is in the background none.
    const bool runs = MrGetSeconds(false) > 0.0 && !GcGame::GameStands();
    if (runs || (mIgnorePause && !McProcessManager::IsClockHeldBy(McProcessManager::kHeldByFocus))) {
        // The counts were made for a draw each tuned step: they step once for each tuned step
        // of the frame's, so a flip-book plays as fast at any frame rate.
        for (MtULong steps = mTunedSteps.Advance(FrameStep()); steps > 0; --steps) {
            mRateCount = MtInt16((mRateCount + 1) % mRate);
            if (mRateCount == 0)
                mCurFrame = MtInt16((mCurFrame + 1) % mFrames);
            if (mBounce && !mSprites.empty()) {
                const int k = mCurFrame < mFrames / 2 + 1 ? mCurFrame : mFrames - mCurFrame + 1;
                mPos.mY = mOrigPos.mY - float(k) * mYStep;
                mSprites[std::size_t(mCurFrame)]->SetPosition(mPos);
                mBounder = McBoundingSphere(mPos, mWidth * mWidth);
            }
            if (!mLoop && mCurFrame == 0 && mRateCount == 0) {
                mPlaying = false;
                if (mSelfDestruct)
                    GcNoLightDirector::Remove(mID, kNoIdentifier);
                return McRenderer::kDone;
            }
        }
    }
    if (!mSprites.empty()) {
        McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        McDxStates::SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        return mSprites[std::size_t(mCurFrame)]->Render(node);
    }
    return mHudSprites[std::size_t(mCurFrame)]->Render(node);
}
