/*
 * Builds and tears down the scene player and passes the subtitle editor's requests to the text
 * track. The editor's steps move mElapsed through ProcessFrame, and the subtitle calls then work
 * at that time. The text track can be null, so each use tests it: setters do nothing, getters give
 * 0 or null.
 */
#include "cinema/Cinema/GfCinemaEngine.h"

#include "foundation/MfTimer.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Fonts/MfTileFont.h"
#include "overlay/Hud/GfScreenTransition.h"

GcCinemaEngine::GcCinemaEngine()
    : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kEnabled | kVisible),
      mSubtitleFont(new McTileFont(McFixedStringTemplate<255>("Root/Data/Art/Fonts/QuarvineFont")))
{
}

GcCinemaEngine::~GcCinemaEngine()
{
    if (mTakenOver)
        StopPlayback();
    // StopPlayback keeps the transition when an area switch is pending, so one can still be here
    // after it.
    if (mTransition) {
        mTransition->CleanUp();
        mTransition = nullptr;
    }
}

void GcCinemaEngine::ForwardFrame()
{
    if (!mPlaying)
        ProcessFrame(MrGetSeconds(true), gSingleFrameTime);
}

void GcCinemaEngine::BackFrame()
{
    if (!mPlaying)
        ProcessFrame(MrGetSeconds(true), -gSingleFrameTime);
}

void GcCinemaEngine::SetEditorActive(bool on)
{
    mEditorActive = on;
    if (!mTextTrack)
        mTextTrack = new GcCinemaText;
}

void GcCinemaEngine::SetLabel(MtULong label)
{
    if (mTextTrack)
        mTextTrack->SetLabel(label);
}

void GcCinemaEngine::SetIdx(MtULong index)
{
    if (mTextTrack)
        mTextTrack->SetIdx(index);
}

MtULong GcCinemaEngine::GetLabel() const
{
    return mTextTrack ? mTextTrack->GetLabel() : 0;
}

MtULong GcCinemaEngine::GetIdx() const
{
    return mTextTrack ? mTextTrack->GetIdx() : 0;
}

_GcCinemaTextInfo* GcCinemaEngine::GetCurrentText() const
{
    return mEditorActive && !mPlaying && mTextTrack ? GcCinemaText::GetCurrentText(mElapsed) : nullptr;
}

void GcCinemaEngine::AddText()
{
    if (mEditorActive && !mPlaying && mTextTrack)
        GcCinemaText::AddText(mElapsed);
}

void GcCinemaEngine::RemoveText()
{
    if (mEditorActive && !mPlaying && mTextTrack)
        GcCinemaText::RemoveText(mElapsed);
}
