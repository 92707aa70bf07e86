// The transition's frame steps: the fade of rectangle 0's alpha, and the wipes, whose panels
// travel their span S in each half. A wipe panel's soft edge is not drawn.
#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfScreenTransition.h"

#include <cmath>
#include <cstdlib>

namespace {

struct McPanel {
    float mLeft, mTop, mRight, mBottom;
    float mDX, mDY; // direction of travel while covering
};

// A wipe's span, the sign of its start offset and its one or two panels at their start.
struct McWipe {
    float mSpan;
    float mSign;
    McPanel mPanels[2];
    int mCount;
};

McWipe Wipe(MtUInt8 style, float w, float h, float e)
{
    switch (style) {
    case GcScreenTransition::kWipeRight:
        return {w + e, -1.0f, {{-w - e, 0, -e, h, 1, 0}, {}}, 1};
    case GcScreenTransition::kWipeLeft:
        return {w + e, 1.0f, {{w + e, 0, 2 * w + e, h, -1, 0}, {}}, 1};
    case GcScreenTransition::kWipeDown:
        return {h + e, -1.0f, {{0, -h - e, w, -e, 0, 1}, {}}, 1};
    case GcScreenTransition::kWipeUp:
        return {h + e, 1.0f, {{0, h + e, w, 2 * h + e, 0, -1}, {}}, 1};
    case GcScreenTransition::kWipeVert:
        return {w / 2 + e, -1.0f, {{-w / 2 - e, 0, -e, h, 1, 0}, {w + e, 0, 3 * w / 2 + e, h, -1, 0}}, 2};
    default:
        return {h / 2 + e, -1.0f, {{0, -h / 2 - e, w, -e, 0, 1}, {0, h + e, w, 3 * h / 2 + e, 0, -1}}, 2};
    }
}

GcFilledRectangle* Rectangle(McIdentifier id)
{
    return dynamic_cast<GcFilledRectangle*>(GcHudDirector::GetElement(id));
}

void Colour(McIdentifier id, MtUInt8 alpha)
{
    if (GcFilledRectangle* rectangle = Rectangle(id))
        rectangle->SetColor(MtRGBABytes{0, 0, 0, alpha});
}

void Place(McIdentifier id, float left, float top, float right, float bottom)
{
    if (GcFilledRectangle* rectangle = Rectangle(id))
        rectangle->SetPosition(left, top, right, bottom);
}

// The whole part of span x step / duration, computed in double and kept as a float first.
float Share(double span, double step, double duration)
{
    return float(span * step / duration);
}

} // namespace

void GcScreenTransition::StartTransition(double duration, MtUInt8 style, MtUInt8 state)
{
    mDuration = duration;
    mStyle = style == kRandomStyle ? MtUInt8(std::abs(MrRandom(kDefaultChannel) % 7)) : style;
    mState = state;
    mStarted = true;
}

int GcScreenTransition::Process(double step)
{
    if (mState == kTransitionCovered)
        mState = kTransitionIn;
    else if (mStyle == kFade)
        ProcessFade(step);
    else if (mStyle < kRandomStyle)
        ProcessWipe(step);
    mStarted = false;
    return mState;
}

void GcScreenTransition::ProcessFade(double step)
{
    const McIdentifier black = mRectangles[0];
    const auto k = MtULong(std::trunc(Share(255.0, step, mDuration)));
    if (mState == kTransitionIdle) {
        mState = kTransitionOut;
        GcHudDirector::Show(black);
        mAlpha = 0;
        Colour(black, 0);
        Place(black, 0.0f, 0.0f, GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight());
    } else if (mState == kTransitionOut) {
        if (mAlpha == 255) {
            mState = kTransitionCovered;
            return;
        }
        mAlpha = 255u - mAlpha < k ? 255 : MtUInt8(mAlpha + k);
        Colour(black, mAlpha);
    } else if (mState == kTransitionIn) {
        if (mStarted) {
            GcHudDirector::Show(black);
            mAlpha = 255;
            Colour(black, 255);
            Place(black, 0.0f, 0.0f, GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight());
        }
        mAlpha = mAlpha < k ? 0 : MtUInt8(mAlpha - k);
        if (mAlpha == 0) {
            GcHudDirector::Hide(black);
            mState = kTransitionIdle;
        } else
            Colour(black, mAlpha);
    }
}

void GcScreenTransition::PlaceWipe()
{
    const McWipe wipe = Wipe(mStyle, GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight(), mEdgeWidth);
    const float travelled = wipe.mSpan - std::fabs(mOffset);
    for (int i = 0; i < wipe.mCount; ++i) {
        const McPanel& p = wipe.mPanels[i];
        const float dx = p.mDX * travelled, dy = p.mDY * travelled;
        Place(mRectangles[2 * i], p.mLeft + dx, p.mTop + dy, p.mRight + dx, p.mBottom + dy);
    }
}

void GcScreenTransition::ProcessWipe(double step)
{
    const McWipe wipe = Wipe(mStyle, GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight(), mEdgeWidth);
    const float d = Share(wipe.mSpan, step, mDuration);
    if (mState == kTransitionIdle) {
        mState = kTransitionOut;
        mOffset = wipe.mSign * wipe.mSpan;
        for (int i = 0; i < wipe.mCount; ++i) {
            GcHudDirector::Show(mRectangles[2 * i]);
            Colour(mRectangles[2 * i], 255);
        }
        PlaceWipe();
    } else if (mState == kTransitionOut) {
        if (mOffset == 0.0f) {
            mState = kTransitionCovered;
            return;
        }
        mOffset -= wipe.mSign * d;
        if (mOffset * wipe.mSign < 0.0f)
            mOffset = 0.0f;
        PlaceWipe();
    } else if (mState == kTransitionIn) {
        mOffset += wipe.mSign * d;
        // A screen of no size has nothing to uncover.
        if (mOffset * wipe.mSign > wipe.mSpan || wipe.mSpan <= 0.0f) {
            for (int i = 0; i < wipe.mCount; ++i)
                GcHudDirector::Hide(mRectangles[2 * i]);
            mState = kTransitionIdle;
        } else
            PlaceWipe();
    }
}
