// The transition's frame steps: the fade of rectangle 0's alpha, which follows the time the half
// has run, and the wipes, whose panels and their soft edges travel the wipe's span in each half.
#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfScreenTransition.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One rectangle of a wipe at its start: left, top, right, bottom, its direction of travel while
// covering, and for a soft edge the two corners that touch its panel (the others are clear).
struct McWipeRect {
    float mLeft, mTop, mRight, mBottom;
    float mDX, mDY;
    int mEdgeCorners[2];
};

// A wipe's span, the sign of its start offset and its rectangles 0 to 1 or 0 to 3.
struct McWipe {
    float mSpan;
    float mSign;
    int mCount;
    McWipeRect mRects[GcScreenTransition::kRectangles];
};

McWipe Wipe(MtUInt8 style, float w, float h, float e)
{
    switch (style) {
    case GcScreenTransition::kWipeRight:
        return {w + e, -1.0f, 2, {{-w - e, 0, -e, h, 1, 0, {-1, -1}}, {-e, 0, 0, h, 1, 0, {0, 3}}}};
    case GcScreenTransition::kWipeLeft:
        return {w + e, 1.0f, 2, {{w + e, 0, 2 * w + e, h, -1, 0, {-1, -1}}, {w, 0, w + e, h, -1, 0, {1, 2}}}};
    case GcScreenTransition::kWipeDown:
        return {h + e, -1.0f, 2, {{0, -h - e, w, -e, 0, 1, {-1, -1}}, {0, -e, w, 0, 0, 1, {0, 1}}}};
    case GcScreenTransition::kWipeUp:
        return {h + e, 1.0f, 2, {{0, h + e, w, 2 * h + e, 0, -1, {-1, -1}}, {0, h, w, h + e, 0, -1, {2, 3}}}};
    case GcScreenTransition::kWipeVert:
        return {w / 2 + e,
                -1.0f,
                4,
                {{-w / 2 - e, 0, -e, h, 1, 0, {-1, -1}},
                 {-e, 0, 0, h, 1, 0, {0, 3}},
                 {w + e, 0, 3 * w / 2 + e, h, -1, 0, {-1, -1}},
                 {w, 0, w + e, h, -1, 0, {1, 2}}}};
    default:
        return {h / 2 + e,
                -1.0f,
                4,
                {{0, -h / 2 - e, w, -e, 0, 1, {-1, -1}},
                 {0, -e, w, 0, 0, 1, {0, 1}},
                 {0, h + e, w, 3 * h / 2 + e, 0, -1, {-1, -1}},
                 {0, h, w, h + e, 0, -1, {2, 3}}}};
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

// Opaque black on the corners touching the panel, clear black on the others; a panel is opaque.
void ColourWipeRect(McIdentifier id, const McWipeRect& rect)
{
    GcFilledRectangle* rectangle = Rectangle(id);
    if (!rectangle)
        return;
    const bool edge = rect.mEdgeCorners[0] >= 0;
    for (int corner = 0; corner < GcFilledRectangle::kCorners; ++corner) {
        const bool opaque = !edge || corner == rect.mEdgeCorners[0] || corner == rect.mEdgeCorners[1];
        rectangle->SetVertexColor(MtULong(corner), MtRGBABytes{0, 0, 0, MtUInt8(opaque ? 255 : 0)});
    }
}

// Moves the wipe's rectangles by d along their directions of travel.
void Move(const McIdentifier (&ids)[GcScreenTransition::kRectangles], const McWipe& wipe, float d)
{
    for (int i = 0; i < wipe.mCount; ++i)
        if (GcFilledRectangle* rectangle = Rectangle(ids[i]))
            rectangle->SetOffset(wipe.mRects[i].mDX * d, wipe.mRects[i].mDY * d);
}

// span x step / duration, computed in double and kept as a float. A duration of zero or less
// finishes the half in one call.
float Share(double span, double step, double duration)
{
    return duration > 0.0 ? float(span * step / duration) : float(span);
}

// Whether a half of duration seconds is over after elapsed seconds of steps: a sum that falls
// short of the duration by its rounding alone counts as reaching it. A duration of zero or less
// is over at once.
bool Reached(double elapsed, double duration)
{
    return elapsed >= duration * (1.0 - 1e-9);
}

// The fade's black after elapsed seconds of a half, as a whole alpha: the fraction of a step is
// kept in the time, so short steps add up to the whole fade.
MtUInt8 Coverage(double elapsed, double duration)
{
    return Reached(elapsed, duration) ? 255 : MtUInt8(255.0 * std::max(elapsed, 0.0) / duration);
}

} // namespace

void GcScreenTransition::StartTransition(double duration, MtUInt8 style, MtUInt8 state)
{
    mDuration = duration;
    mStyle = style == kRandomStyle ? MtUInt8(std::abs(MrRandom(kDefaultChannel) % 7)) : style;
    mState = state;
    mElapsed = 0.0;
    mStarted = true;
}

int GcScreenTransition::Process(double step)
{
    if (mState == kTransitionCovered) {
        mState = kTransitionIn;
        mElapsed = 0.0;
    } else if (mStyle == kFade)
        ProcessFade(step);
    else if (mStyle < kRandomStyle)
        ProcessWipe(step);
    mStarted = false;
    return mState;
}

void GcScreenTransition::ProcessFade(double step)
{
    const McIdentifier black = mRectangles[0];
    if (mState == kTransitionIdle) {
        mState = kTransitionOut;
        mElapsed = 0.0;
        GcHudDirector::Show(black);
        mAlpha = 0;
        Colour(black, 0);
        Place(black, 0.0f, 0.0f, GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight());
    } else if (mState == kTransitionOut) {
        if (mAlpha == 255) {
            mState = kTransitionCovered;
            return;
        }
        mElapsed += step;
        mAlpha = Coverage(mElapsed, mDuration);
        Colour(black, mAlpha);
    } else if (mState == kTransitionIn) {
        if (mStarted) {
            GcHudDirector::Show(black);
            Colour(black, 255);
            Place(black, 0.0f, 0.0f, GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight());
        }
        mElapsed += step;
        mAlpha = MtUInt8(255 - Coverage(mElapsed, mDuration));
        if (mAlpha == 0) {
            GcHudDirector::Hide(black);
            mState = kTransitionIdle;
        } else
            Colour(black, mAlpha);
    }
}

void GcScreenTransition::ProcessWipe(double step)
{
    const float w = GcGame::GetResolutionWidth(), h = GcGame::GetResolutionHeight();
    const McWipe wipe = Wipe(mStyle, w, h, mEdgeWidth);
    const float d = Share(wipe.mSpan, step, mDuration);
    if (mState == kTransitionIdle) {
        mState = kTransitionOut;
        mElapsed = 0.0;
        mOffset = wipe.mSign * wipe.mSpan;
        for (int i = 0; i < wipe.mCount; ++i) {
            const McWipeRect& rect = wipe.mRects[i];
            GcHudDirector::Show(mRectangles[i]);
            ColourWipeRect(mRectangles[i], rect);
            Place(mRectangles[i], rect.mLeft, rect.mTop, rect.mRight, rect.mBottom);
        }
    } else if (mState == kTransitionOut) {
        if (mOffset == 0.0f) {
            mState = kTransitionCovered;
            return;
        }
        // Panels moved in single precision can fall short of the span by more than a step over
        // thousands of steps: a step taken once the half's time is up ends it.
        const bool late = Reached(mElapsed, mDuration);
        mElapsed += step;
        mOffset -= wipe.mSign * d;
        if (late || mOffset * wipe.mSign < 0.0f) {
            mOffset = 0.0f;
            for (int i = 0; i < wipe.mCount; ++i) {
                const McWipeRect& r = wipe.mRects[i];
                const float dx = r.mDX * wipe.mSpan, dy = r.mDY * wipe.mSpan;
                Place(mRectangles[i], r.mLeft + dx, r.mTop + dy, r.mRight + dx, r.mBottom + dy);
            }
        } else {
            Move(mRectangles, wipe, d);
        }
    } else if (mState == kTransitionIn) {
        const bool late = Reached(mElapsed, mDuration);
        mElapsed += step;
        mOffset += wipe.mSign * d;
        // A screen of no size has nothing to uncover.
        if (late || mOffset * wipe.mSign > wipe.mSpan || wipe.mSpan <= 0.0f) {
            for (int i = 0; i < wipe.mCount; ++i)
                GcHudDirector::Hide(mRectangles[i]);
            mState = kTransitionIdle;
        } else {
            Move(mRectangles, wipe, -d);
        }
    }
}
