// Screen transitions: the fade's alpha steps and the states it reports, a wipe's panel at full
// cover, and the random style.
#include "overlay/Hud/GfScreenTransition.h"
#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "tests/Directors/DirectorsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using T = GcScreenTransition;

// The transitions of a 640 by 480 screen.
class Transition : public McViewTestBase {};

GcFilledRectangle* Rectangle(const T& transition, int i)
{
    return dynamic_cast<GcFilledRectangle*>(GcHudDirector::GetElement(transition.mRectangles[i]));
}

TEST_F(Transition, AFadeCoversAndUncoversTwoStepsOfAlphaPerFrame)
{
    const McAutoRefPtr<T> fade = new T;
    fade->StartTransition(0.7, T::kFade, T::kTransitionIdle);
    const double step = 1.0 / 150.0;
    EXPECT_EQ(fade->Process(step), T::kTransitionOut);
    EXPECT_EQ(fade->mAlpha, 0);
    for (int call = 1; call <= 127; ++call)
        EXPECT_EQ(fade->Process(step), T::kTransitionOut);
    EXPECT_EQ(fade->mAlpha, 254);
    EXPECT_EQ(fade->Process(step), T::kTransitionOut);
    EXPECT_EQ(fade->mAlpha, 255);
    EXPECT_EQ(Rectangle(*fade, 0)->mVertexColors[0], 0xFF000000u);
    EXPECT_EQ(fade->Process(step), T::kTransitionCovered);
    EXPECT_EQ(fade->Process(step), T::kTransitionIn) << "the covered state lasts one call";
    EXPECT_EQ(fade->mAlpha, 255);
    int calls = 0;
    while (fade->Process(step) == T::kTransitionIn)
        ++calls;
    EXPECT_EQ(calls, 127);
    EXPECT_EQ(fade->mState, T::kTransitionIdle);
    fade->CleanUp();
}

TEST_F(Transition, AWipeCoversTheScreenWithItsPanelsAndTheRandomStyleIsNeverSeven)
{
    const McAutoRefPtr<T> wipe = new T;
    wipe->StartTransition(0.5, T::kWipeVert, T::kTransitionIdle);
    int state = wipe->Process(0.1);
    const float w = GcGame::GetResolutionWidth(), h = GcGame::GetResolutionHeight();
    EXPECT_EQ(Rectangle(*wipe, 0)->mMax.mX, -wipe->mEdgeWidth) << "the left panel starts off the screen";
    while (state == T::kTransitionOut)
        state = wipe->Process(0.1);
    EXPECT_EQ(state, T::kTransitionCovered);
    EXPECT_EQ(Rectangle(*wipe, 0)->mMin.mX, 0.0f);
    EXPECT_EQ(Rectangle(*wipe, 0)->mMax.mX, w / 2);
    EXPECT_EQ(Rectangle(*wipe, 2)->mMin.mX, w / 2);
    EXPECT_EQ(Rectangle(*wipe, 2)->mMax.mY, h);
    while (state != T::kTransitionIdle)
        state = wipe->Process(0.1);
    EXPECT_EQ(Rectangle(*wipe, 0)->mMax.mX, -wipe->mEdgeWidth) << "back where it started";
    wipe->CleanUp();

    MrSetRandomSeed(-12345, kDefaultChannel);
    for (int i = 0; i < 50; ++i) {
        wipe->StartTransition(0.5, T::kRandomStyle, T::kTransitionIdle);
        EXPECT_LT(wipe->mStyle, T::kRandomStyle);
    }
}

} // namespace
