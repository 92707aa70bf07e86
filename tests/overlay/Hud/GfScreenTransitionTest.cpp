// Screen transitions: the fade's alpha steps and the states it reports, every wipe's panels
// and soft edges from start to full cover and back, how long each half of every style takes at
// steps from 1/10000 s to 0.066 s, the random style, durations of zero or less, and the
// black-out beside a fade.
#include "overlay/Hud/GfScreenTransition.h"
#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "render/MfRenderObjectDirector.h"
#include "tests/Directors/DirectorsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using T = GcScreenTransition;

// The transitions of a 640 by 480 screen, on the HUD.
class Transition : public McViewTestBase {
protected:
    // The HUD director has to exist before a transition starts, because the transition's
    // rectangles are looked up there as HUD elements.
    Transition() { GcHudDirector::Init(); }
    ~Transition() override
    {
        GrInitHudDirector(true);
        MrInitRenderObjectDirector(true);
    }
};

// The transition keeps handles, not pointers, so each look goes through the director. The cast
// gives null for an element of another type and callers dereference the result at once: pass only
// the index of a rectangle that the running style shows.
GcFilledRectangle* Rectangle(const T& transition, int i)
{
    return dynamic_cast<GcFilledRectangle*>(GcHudDirector::GetElement(transition.mRectangles[i]));
}

TEST_F(Transition, AFadeKeepsTheFractionOfEachStepsAlpha)
{
    const McAutoRefPtr<T> fade = new T;
    fade->StartTransition(0.7, T::kFade, T::kTransitionIdle);
    const double step = 1.0 / 150.0;
    // The first call after a start from idle only puts the black rectangle up. Its step is not
    // counted, which is why the alpha is still 0.
    EXPECT_EQ(fade->Process(step), T::kTransitionOut);
    EXPECT_EQ(fade->mAlpha, 0);
    // 2.43 of alpha a step: 2, 4, 7, 9, 12.
    for (const int alpha : {2, 4, 7, 9, 12}) {
        EXPECT_EQ(fade->Process(step), T::kTransitionOut);
        EXPECT_EQ(fade->mAlpha, alpha);
    }
    // Calls 6 to 104 bring the sum to 104 * 2.4286 = 252.57, shown as 252. If the fraction were
    // dropped at each step, the alpha would be only 208 here.
    for (int call = 6; call <= 104; ++call)
        EXPECT_EQ(fade->Process(step), T::kTransitionOut);
    EXPECT_EQ(fade->mAlpha, 252);
    EXPECT_EQ(fade->Process(step), T::kTransitionOut);
    EXPECT_EQ(fade->mAlpha, 255) << "full black after 105 steps, 0.7 s";
    EXPECT_EQ(Rectangle(*fade, 0)->mVertexColors[0], 0xFF000000u);
    EXPECT_EQ(fade->Process(step), T::kTransitionCovered);
    EXPECT_EQ(fade->Process(step), T::kTransitionIn) << "the covered state lasts one call";
    EXPECT_EQ(fade->mAlpha, 255);
    // On the way back it is the lifted amount that is cut to a whole number: 2.43 becomes 2, and
    // 255 - 2 = 253.
    EXPECT_EQ(fade->Process(step), T::kTransitionIn);
    EXPECT_EQ(fade->mAlpha, 253);
    EXPECT_EQ(Rectangle(*fade, 0)->mVertexColors[0], 0xFD000000u);
    // Starts at 1 for the step already taken above. The loop adds the steps that still report
    // kTransitionIn; the one that ends the fade is not counted.
    int calls = 1;
    while (fade->Process(step) == T::kTransitionIn)
        ++calls;
    EXPECT_EQ(calls, 104) << "uncovered in the 105th step";
    EXPECT_EQ(fade->mState, T::kTransitionIdle);
    // The rectangle leaves the HUD as soon as the transition is idle, before CleanUp is called.
    EXPECT_EQ(GcHudDirector::sMainHudNode->size(), 0u);
    fade->CleanUp();
}

// Whatever the step, down to thousands of frames a second, each half of every style ends within
// its duration and one step more, and not a step early; the alpha and the panels never turn
// back. At 1024x768 the soft edge is 160, and the single-precision wipe down falls short of its
// span of 928 by more than a step in 10000 steps of the 1 s half.
TEST_F(Transition, EveryStyleEndsEachHalfWithinItsDurationAndOneStepAtAnyStep)
{
    const double steps[] = {1.0 / 10000.0, 1.0 / 4000.0, 1.0 / 1000.0, 1.0 / 400.0, 1.0 / 300.0,
                            1.0 / 150.0,   1.0 / 60.0,   1.0 / 25.0,   0.066};
    const McPoint2d sizes[] = {McPoint2d(640, 480), McPoint2d(1024, 768)};
    for (const McPoint2d& size : sizes) {
        // Set before the transition is built, since the soft edge's width is already fixed when
        // the constructor returns.
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = size;
        const McAutoRefPtr<T> transition = new T;
        for (MtUInt8 style = T::kFade; style < T::kRandomStyle; ++style)
            for (const double duration : {0.7, 1.0})
                for (const double step : steps) {
                    SCOPED_TRACE(testing::Message() << size.mX << "x" << size.mY << " style " << int(style)
                                                    << ", " << duration << " s, step " << step);
                    // A bound that keeps a transition that never ends from hanging the test. For
                    // 0.7 s at 0.066 s it is 10 + 2 = 12; the state checks after the loops then
                    // report the failure.
                    const int most = int(duration / step) + 2;
                    transition->StartTransition(duration, style, T::kTransitionIdle);
                    // This call only places the rectangles, so it stays out of the count of
                    // covering steps.
                    ASSERT_EQ(transition->Process(step), T::kTransitionOut);
                    int covering = 0;
                    float lastOffset = transition->mOffset;
                    int lastAlpha = transition->mAlpha;
                    // Full cover is reached in a call that still returns kTransitionOut, and the
                    // next call reports it. The call that ends the loop therefore took no time
                    // from the half and is not counted.
                    while (covering <= most && transition->Process(step) == T::kTransitionOut) {
                        ++covering;
                        // Offsets run towards 0 while covering; comparing their sizes lets one
                        // check serve wipes from either side. A fade is held to the alpha check
                        // below.
                        EXPECT_LE(std::fabs(transition->mOffset), std::fabs(lastOffset));
                        EXPECT_GE(transition->mAlpha, lastAlpha);
                        lastOffset = transition->mOffset;
                        lastAlpha = transition->mAlpha;
                    }
                    ASSERT_EQ(transition->mState, T::kTransitionCovered) << "still covering";
                    // Together with the next check this allows one step either way. For 0.7 s at
                    // 0.066 s the time must lie between 0.634 and 0.766, so 10 or 11 steps pass.
                    // The 1e-6 absorbs rounding in the product.
                    EXPECT_LE(covering * step, duration + step * (1.0 + 1e-6)) << covering << " steps";
                    EXPECT_GT(covering * step, duration - step * (1.0 - 1e-6)) << covering << " steps";
                    if (style == T::kFade)
                        EXPECT_EQ(transition->mAlpha, 255);
                    else
                        EXPECT_EQ(transition->mOffset, 0.0f);
                    // The turn from covered to uncovering moves nothing, so the count of the
                    // second half starts after it.
                    ASSERT_EQ(transition->Process(step), T::kTransitionIn);
                    int uncovering = 0;
                    int state = T::kTransitionIn;
                    // Unlike covering, the last step of this half reports its new state itself, so
                    // the call that returns idle is counted.
                    while (uncovering <= most && state == T::kTransitionIn) {
                        ++uncovering;
                        state = transition->Process(step);
                        // The last values of the covering half carry over, so a jump at the turn
                        // would be caught too.
                        EXPECT_GE(std::fabs(transition->mOffset), std::fabs(lastOffset));
                        EXPECT_LE(transition->mAlpha, lastAlpha);
                        lastOffset = transition->mOffset;
                        lastAlpha = transition->mAlpha;
                    }
                    ASSERT_EQ(state, T::kTransitionIdle) << "still uncovering";
                    EXPECT_LE(uncovering * step, duration + step * (1.0 + 1e-6)) << uncovering << " steps";
                    EXPECT_GT(uncovering * step, duration - step * (1.0 - 1e-6)) << uncovering << " steps";
                    EXPECT_EQ(GcHudDirector::sMainHudNode->size(), 0u);
                }
        // One transition serves every style, duration and step of a screen size, so each
        // StartTransition also has to clear what the run before left behind.
        transition->CleanUp();
    }
}

// The opening scene's fade: started from full black, it lifts within its second and one step
// more at any step, and stands while the clock does.
TEST_F(Transition, AFadeStartedFromBlackLiftsWithinItsDurationAndOneStepAndStandsWithTheClock)
{
    const McAutoRefPtr<T> fade = new T;
    for (const double step : {1.0 / 10000.0, 1.0 / 400.0, 1.0 / 150.0, 1.0 / 25.0, 0.066}) {
        // Starting in kTransitionIn skips the covering half, and the first Process call already
        // lightens the picture; there is no call that only places.
        fade->StartTransition(1.0, T::kFade, T::kTransitionIn);
        // Counts the finishing call in advance, because the loop adds only calls that still return
        // kTransitionIn.
        int calls = 1;
        while (calls <= int(1.0 / step) + 2 && fade->Process(step) == T::kTransitionIn)
            ++calls;
        // If the loop stopped at its bound instead, the state would still be kTransitionIn and
        // this fails.
        EXPECT_EQ(fade->mState, T::kTransitionIdle) << step;
        EXPECT_LE(calls * step, 1.0 + step * (1.0 + 1e-6)) << step << ": " << calls << " steps";
        EXPECT_GT(calls * step, 1.0 - step * (1.0 - 1e-6)) << step << ": " << calls << " steps";
    }
    fade->StartTransition(1.0, T::kFade, T::kTransitionIdle);
    fade->Process(0.0);
    EXPECT_EQ(fade->Process(0.0), T::kTransitionOut);
    EXPECT_EQ(fade->mAlpha, 0) << "no time, no black";
    // Half of the 1 s gives 127.5, shown as 127; the zero step after it must leave that alone.
    fade->Process(0.5);
    EXPECT_EQ(fade->Process(0.0), T::kTransitionOut);
    EXPECT_EQ(fade->mAlpha, 127);
    fade->CleanUp();
}

// The edges of one rectangle, gathered so that a whole panel can be compared and printed at once.
struct MtBox {
    float mLeft, mTop, mRight, mBottom;
};

MtBox Box(const GcFilledRectangle& r)
{
    return {r.mMin.mX, r.mMin.mY, r.mMax.mX, r.mMax.mY};
}

// Exact comparison is enough, because only the start and full cover are compared and both are
// whole pixels.
bool operator==(const MtBox& a, const MtBox& b)
{
    return a.mLeft == b.mLeft && a.mTop == b.mTop && a.mRight == b.mRight && a.mBottom == b.mBottom;
}

// Lets the test framework print the four edges when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const MtBox& b)
{
    return out << "(" << b.mLeft << ", " << b.mTop << ", " << b.mRight << ", " << b.mBottom << ")";
}

TEST_F(Transition, EachWipeSlidesItsPanelsAndSoftEdgesFromTheirStartToFullCoverAndBack)
{
    // 640 by 480, soft edges of 100.
    const struct {
        // Boxes are listed by rectangle index: 0 and 2 are panels, 1 and 3 their soft edges. A
        // single wipe travels the screen plus the edge, 640 + 100 = 740 across; the double ones
        // travel half the screen plus the edge, 420 across or 340 down.
        MtUInt8 style;
        std::vector<MtBox> start, covered;
        std::vector<MtULong> edgeAlphas; // corners 0 to 3 of rectangle 1, then of rectangle 3
    } wipes[] = {
        {T::kWipeRight,
         {{-740, 0, -100, 480}, {-100, 0, 0, 480}},
         {{0, 0, 640, 480}, {640, 0, 740, 480}},
         {255, 0, 0, 255}},
        {T::kWipeLeft,
         {{740, 0, 1380, 480}, {640, 0, 740, 480}},
         {{0, 0, 640, 480}, {-100, 0, 0, 480}},
         {0, 255, 255, 0}},
        {T::kWipeDown,
         {{0, -580, 640, -100}, {0, -100, 640, 0}},
         {{0, 0, 640, 480}, {0, 480, 640, 580}},
         {255, 255, 0, 0}},
        {T::kWipeUp,
         {{0, 580, 640, 1060}, {0, 480, 640, 580}},
         {{0, 0, 640, 480}, {0, -100, 640, 0}},
         {0, 0, 255, 255}},
        {T::kWipeVert,
         {{-420, 0, -100, 480}, {-100, 0, 0, 480}, {740, 0, 1060, 480}, {640, 0, 740, 480}},
         {{0, 0, 320, 480}, {320, 0, 420, 480}, {320, 0, 640, 480}, {220, 0, 320, 480}},
         {255, 0, 0, 255, 0, 255, 255, 0}},
        {T::kWipeHoriz,
         {{0, -340, 640, -100}, {0, -100, 640, 0}, {0, 580, 640, 820}, {0, 480, 640, 580}},
         {{0, 0, 640, 240}, {0, 240, 640, 340}, {0, 240, 640, 480}, {0, 140, 640, 240}},
         {255, 255, 0, 0, 0, 0, 255, 255}},
    };
    for (const auto& wipe : wipes) {
        const McAutoRefPtr<T> transition = new T;
        EXPECT_EQ(transition->mEdgeWidth, 100.0f);
        transition->StartTransition(0.5, wipe.style, T::kTransitionIdle);
        // The step given here moves nothing: the boxes below are still at their start.
        EXPECT_EQ(transition->Process(0.15), T::kTransitionOut);
        const std::size_t count = wipe.start.size();
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(Box(*Rectangle(*transition, int(i))), wipe.start[i]) << int(wipe.style) << " " << i;
        // Four alphas belong to each soft edge: e = 5 is corner 1 of rectangle 3. The shift leaves
        // only the alpha byte of the vertex colour.
        for (std::size_t e = 0; e < wipe.edgeAlphas.size(); ++e)
            EXPECT_EQ(Rectangle(*transition, int(1 + 2 * (e / 4)))->mVertexColors[e % 4] >> 24,
                      wipe.edgeAlphas[e])
                << int(wipe.style) << " corner " << e;
        // Three steps of 0.3 of the span, then one that would pass full cover.
        int steps = 0;
        // Each step is 0.15 / 0.5 = 0.3 of the span: 0.3, 0.6, 0.9, then 1.2 held at full cover.
        // All four return kTransitionOut, and the fifth call ends the loop.
        while (transition->Process(0.15) == T::kTransitionOut)
            ++steps;
        EXPECT_EQ(steps, 4) << int(wipe.style);
        EXPECT_EQ(transition->mOffset, 0.0f);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(Box(*Rectangle(*transition, int(i))), wipe.covered[i]) << int(wipe.style) << " " << i;
        EXPECT_EQ(GcHudDirector::sMainHudNode->size(), count);
        // The first call only turns round and four more move the panels out, hence five. The limit
        // of 10 ends the loop if idle never comes.
        int state = T::kTransitionIn;
        for (steps = 0; state != T::kTransitionIdle && steps < 10; ++steps)
            state = transition->Process(0.15);
        EXPECT_EQ(steps, 5) << "uncovered in the same style, reported idle in the last step";
        EXPECT_EQ(GcHudDirector::sMainHudNode->size(), 0u);
        transition->CleanUp();
    }
}

TEST_F(Transition, TheRandomStyleIsNeverSevenAndNoDurationFinishesAHalfAtOnce)
{
    const McAutoRefPtr<T> transition = new T;
    // A fixed seed keeps this channel's numbers the same from run to run.
    MrSetRandomSeed(-12345, kDefaultChannel);
    for (int i = 0; i < 50; ++i) {
        transition->StartTransition(0.5, T::kRandomStyle, T::kTransitionIdle);
        // The choice is made in StartTransition: mStyle already holds a real style before the
        // first Process.
        EXPECT_LT(transition->mStyle, T::kRandomStyle);
    }

    // Even without a duration each state is still passed through: one call places, one jumps to
    // full black, one reports covered, one turns round and one ends.
    for (const double duration : {0.0, -1.0}) {
        transition->StartTransition(duration, T::kFade, T::kTransitionIdle);
        EXPECT_EQ(transition->Process(0.01), T::kTransitionOut);
        EXPECT_EQ(transition->Process(0.01), T::kTransitionOut);
        EXPECT_EQ(transition->mAlpha, 255);
        EXPECT_EQ(transition->Process(0.01), T::kTransitionCovered);
        EXPECT_EQ(transition->Process(0.01), T::kTransitionIn);
        EXPECT_EQ(transition->Process(0.01), T::kTransitionIdle);
        transition->StartTransition(duration, T::kWipeUp, T::kTransitionIdle);
        transition->Process(0.01);
        transition->Process(0.01);
        EXPECT_EQ(transition->mOffset, 0.0f) << duration;
    }
    transition->CleanUp();
}

TEST_F(Transition, ABlackOutLeavesAFadeWhereItWas)
{
    const McAutoRefPtr<T> fade = new T;
    fade->StartTransition(1.0, T::kFade, T::kTransitionIn);
    EXPECT_EQ(fade->Process(1.0 / 150.0), T::kTransitionIn);
    // One step lifts 255 / 150 = 1.7, cut to 1, so 254 is shown.
    EXPECT_EQ(fade->mAlpha, 254) << "full black shown, then one step lighter";
    // Only the rectangle's colour changes. The fade's own alpha and state stay, so the next step
    // carries on from 1.7 to 3.4 lifted: 255 - 3 = 252, which is 0xFC.
    fade->BlackOut(true);
    EXPECT_EQ(Rectangle(*fade, 0)->mVertexColors[0], 0xFF000000u);
    EXPECT_EQ(fade->mAlpha, 254);
    EXPECT_EQ(fade->mState, T::kTransitionIn);
    fade->Process(1.0 / 150.0);
    EXPECT_EQ(Rectangle(*fade, 0)->mVertexColors[0], 0xFC000000u) << "the fade's next colour wins";
    fade->CleanUp();
}

// The soft edge is 100 of the 640 by 480 layout as large as the picture holds it: at 1280x200
// by the width alone it was as deep as the whole picture.
TEST_F(Transition, TheSoftEdgeIsAHundredOfTheWholeLayout)
{
    // The scale is the smaller of width / 640 and height / 480. 1280x720 gives min(2, 1.5) and an
    // edge of 150; 480x640 gives min(0.75, 1.33) and 75.
    const struct {
        float width, height, edge;
    } sizes[] = {{800, 600, 125}, {1280, 720, 150}, {1280, 200, 100.0f * 200.0f / 480.0f}, {480, 640, 75}};
    for (const auto& size : sizes) {
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(size.width, size.height);
        const McAutoRefPtr<T> transition = new T;
        EXPECT_FLOAT_EQ(transition->mEdgeWidth, size.edge) << size.width << "x" << size.height;
        transition->CleanUp();
    }
}

} // namespace
