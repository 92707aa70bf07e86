// Animated sprites: frame names, stepping by tuned steps of the frames drawn, bounce, and
// refusal of empty flip-books.
#include "overlay/Hud/GfAnimSprite.h"
#include "Area/GfGame.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfTunedSteps.h"
#include "tests/overlay/Hud/FlatPictureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Sets the real clock's step of the frame, which the process manager measures.
struct RealStep : McProcessManager {
    // The step is static and stays until it is set again, so tests that change it put 0.0 back at
    // their end.
    static void Set(double step) { sRealDeltaTime = step; }
};

class AnimSpriteTest : public FlatPictureTest {
protected:
    // Writes f0000 to f0007, the names a sprite built on "Root/anim/f" asks for. Eight pictures
    // cover the longest flip-book used here.
    AnimSpriteTest()
    {
        for (int i = 0; i < 8; ++i)
            Write("anim/f000" + std::to_string(i) + ".tga", MakeTga(2, 2, 32));
        // The sprites are drawn in the transparent bucket, so the draw counts below need the
        // renderer to stand in it.
        SetPriority(100);
    }
    // Builds a sprite in the scene at height 10 with a bounce of 0.5 a step. Inside this fixture
    // it hides the base class's World(), which returns the world matrix.
    McAutoRefPtr<GcAnimSprite> World(MtInt16 frames, MtInt16 rate, bool loop, bool bounce = false)
    {
        McAutoRefPtr<GcAnimSprite> sprite =
            new GcAnimSprite("test", 1, 1, frames, rate, 0, 10, 0, "Root/anim/f", false, bounce, 0.5f, loop);
        // The game clock of the fixture stands at 0, which would hold the frame; ignoring the
        // pause lets each Render step it.
        sprite->mIgnorePause = true;
        return sprite;
    }
};

TEST_F(AnimSpriteTest, FramesAreNamedInFourDigitsAndCutToSixtyThreeCharacters)
{
    // Numbers are padded to four digits and held at 9999, so 10001 gives "p9999" and not a fifth
    // digit.
    const struct {
        int frame;
        const char* name;
    } cases[] = {{0, "p0000"},   {7, "p0007"},    {42, "p0042"},
                 {123, "p0123"}, {1000, "p1000"}, {10001, "p9999"}};
    for (const auto& c : cases)
        EXPECT_STREQ(GrFrameName("p", c.frame).c_str(), c.name);
    // 60 letters and "1234" make 64 characters, one too many, so the last digit is dropped.
    const std::string prefix(60, 'a');
    EXPECT_EQ(std::string(GrFrameName(prefix.c_str(), 1234).c_str()), prefix + "123");
}

TEST_F(AnimSpriteTest, ASinglePlayStepsByCallsAndStopsWithoutDrawingItsLastCall)
{
    // The count goes up before the frame is chosen, and the frame is the count divided by the
    // rate. At rate 3 calls 1 and 2 show frame 0, call 3 shows frame 1, and call 12 would reach
    // frame 4 of 4 and stops the sprite. A single frame at rate 1 stops on its first call and is
    // not seen at all.
    const struct {
        MtInt16 frames, rate;
        std::vector<int> shown; // the frame drawn by each call; -1 for the call that stops it
    } cases[] = {
        {4, 1, {1, 2, 3, -1}},
        {4, 3, {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, -1}},
        {1, 1, {-1}},
    };
    for (const auto& c : cases) {
        const auto sprite = World(c.frames, c.rate, false);
        EXPECT_EQ(sprite->Render(mNode), -1) << "built stopped";
        // A sprite that does not loop is built stopped and draws nothing until Play starts it.
        sprite->Play(false);
        const std::uint32_t before = Count(MeDeviceCall::kDrawIndexedPrimitive);
        std::vector<int> shown;
        while (sprite->mPlaying) {
            const std::uint32_t draws = Count(MeDeviceCall::kDrawIndexedPrimitive);
            sprite->Render(mNode);
            // Whether the call drew is read from the device's draw count, so the stopping call is
            // recorded as -1 whatever mCurFrame holds then.
            shown.push_back(Count(MeDeviceCall::kDrawIndexedPrimitive) > draws ? sprite->mCurFrame : -1);
        }
        EXPECT_EQ(shown, c.shown) << c.frames << "/" << c.rate;
        // Frames times rate, less the undrawn last call: 3, 11 and 0 draws for the three cases.
        EXPECT_EQ(Count(MeDeviceCall::kDrawIndexedPrimitive) - before, c.shown.size() - 1);
    }
}

TEST_F(AnimSpriteTest, BounceLowersTheFramesByTheirPlaceInTheFlipBook)
{
    // The drop of frame i, in steps, is the smaller of i and frames + 1 - i. With 8 frames, frame
    // 5 drops 4 steps, to height 8, and frame 7 drops 2, to height 9.
    const struct {
        MtInt16 frames;
        std::vector<float> steps;
    } cases[] = {{8, {0, 1, 2, 3, 4, 4, 3, 2}}, {5, {0, 1, 2, 3, 2}}};
    for (const auto& c : cases) {
        const auto sprite = World(c.frames, 1, true, true);
        std::vector<float> steps;
        for (int i = 0; i < c.frames; ++i) {
            sprite->Render(mNode);
            // Turns the height back into steps. Multiples of 0.5 are exact in a float, so the
            // lists can be compared for equality.
            steps.push_back((10.0f - sprite->mPos.mY) / 0.5f);
        }
        // The first Render already moves on to frame 1, so the heights arrive for frames 1, 2 and
        // so on, with frame 0 last. Rotating by one through the reverse iterators brings that last
        // value to the front.
        std::rotate(steps.rbegin(), steps.rbegin() + 1, steps.rend());
        EXPECT_EQ(steps, c.steps) << c.frames;
    }
}

TEST_F(AnimSpriteTest, WithTheClockAtZeroTheFrameStandsUnlessThePauseIsIgnored)
{
    const auto sprite = World(4, 1, true);
    // World turns this on, so the case that stands still has to turn it off first.
    sprite->mIgnorePause = false;
    sprite->Render(mNode);
    EXPECT_EQ(sprite->mCurFrame, 0);
    sprite->mIgnorePause = true;
    sprite->Render(mNode);
    EXPECT_EQ(sprite->mCurFrame, 1);
    sprite->Play(true);
    EXPECT_EQ(sprite->mCurFrame, 1) << "a looping sprite ignores Play";
}

// On either clock the frames stand with the game: a pause stands those that do not ignore it,
// the window in the background stands them all.
TEST_F(AnimSpriteTest, FramesStandWithTheGame)
{
    // Ignoring the pause only makes a difference in the second row; with the window away both
    // kinds stand, paused or not.
    const struct {
        bool paused, away;
        bool steps, stepsIgnoringThePause;
    } cases[] = {
        {false, false, true, true},
        {true, false, false, true},
        {false, true, false, false},
        {true, true, false, false},
    };
    // A clock at 0 would by itself hold the sprites that do not ignore the pause, and hide what
    // the switches do.
    mManager.mTime = McProcessManager::sFakeDeltaTime; // the game time after the first frame
    // One tuned step a frame on the real clock, so at rate 1 a single Render moves exactly one
    // frame.
    RealStep::Set(kTunedStep);
    for (const bool real : {false, true}) {
        McProcessManager::UseRealDeltaTime(real);
        for (const auto& c : cases) {
            GcGame::sPauseGame = c.paused;
            GcGame::HoldForFocus(c.away);
            for (const bool ignore : {false, true}) {
                // A new sprite for each combination, so it starts at frame 0 and a step shows as
                // frame 1.
                const auto sprite = World(4, 1, true);
                sprite->mIgnorePause = ignore;
                sprite->Render(mNode);
                const bool steps = ignore ? c.stepsIgnoringThePause : c.steps;
                EXPECT_EQ(sprite->mCurFrame, steps ? 1 : 0) << "real " << real << ", paused " << c.paused
                                                            << ", away " << c.away << ", ignoring " << ignore;
            }
            // Static state, put back after each row so that neither switch outlives the table.
            GcGame::sPauseGame = false;
            GcGame::HoldForFocus(false);
        }
    }
    McProcessManager::UseRealDeltaTime(false);
    RealStep::Set(0.0);
}

// A count a tuned step of the frame's, so a flip-book of rate 3 shows 50 frames a game second at
// any frame rate, on the fixed step and on the real clock's; in a pause one that ignores it plays
// on at that pace.
TEST_F(AnimSpriteTest, AFlipBookShowsAsManyFramesAGameSecondAtAnyFrameRate)
{
    const double fixed = McProcessManager::sFakeDeltaTime;
    mManager.mTime = fixed;
    // From about 15 frames a second, where one Render covers several counts, to 10000, where many
    // Renders pass before one count is due.
    for (const double fps : {1.0 / 0.066, 25.0, 60.0, 150.0, 300.0, 1000.0, 10000.0}) {
        for (const bool real : {false, true}) {
            for (const bool paused : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << fps << " frames a second, real " << real << ", paused " << paused);
                McProcessManager::UseRealDeltaTime(real);
                // Only the clock under test runs at 1 / fps. The other keeps its usual step or 0,
                // so a sprite reading the wrong one would show the wrong number of frames.
                McProcessManager::sFakeDeltaTime = real ? fixed : 1.0 / fps;
                RealStep::Set(real ? 1.0 / fps : 0.0);
                GcGame::sPauseGame = paused;
                const auto sprite = World(8, 3, true);
                // Paused runs use a sprite that ignores the pause, and the others one that obeys
                // it; both must keep the same pace.
                sprite->mIgnorePause = paused;
                int shown = 0;
                for (int i = 0; i < int(std::lround(fps)); ++i) {
                    const int before = sprite->mCurFrame;
                    sprite->Render(mNode);
                    // Counts frames moved forward across the wrap: from 6 to 1 is (1 - 6 + 8) % 8
                    // = 3. This holds while one Render moves fewer than 8 frames; the slowest rate
                    // here moves about 3.
                    shown += (sprite->mCurFrame - before + 8) % 8;
                }
                // The number of Renders is rounded, so the run is not exactly a second: 15 Renders
                // of 0.066 make 0.99.
                EXPECT_NEAR(shown, 50, 5);
            }
        }
    }
    // The fixed step is shared by the whole process, so it goes back to the value saved at the
    // start.
    GcGame::sPauseGame = false;
    McProcessManager::UseRealDeltaTime(false);
    McProcessManager::sFakeDeltaTime = fixed;
    RealStep::Set(0.0);
}

TEST_F(AnimSpriteTest, SettersReachTheFramesOfTheirForm)
{
    const auto world = World(2, 1, true);
    // Below 255 the sprite blends; 255 is opaque and switches blending off again. Checking a
    // different frame each time shows that the setter reaches more than the current one.
    world->SetTransparency(128);
    EXPECT_TRUE(world->mSprites[1]->mDoTransparency);
    world->SetTransparency(255);
    EXPECT_FALSE(world->mSprites[0]->mDoTransparency);
    world->SetPosition(1, 2, 3);
    EXPECT_EQ(world->mSprites[1]->mY, 2.0f);
    // Puts the frames back at height 10, where the sprite was built, and not at the 2 just set.
    world->Float();
    EXPECT_EQ(world->mSprites[1]->mY, 10.0f);

    const McAutoRefPtr<GcAnimSprite> hud = new GcAnimSprite(20, 10, 2, 1, 5, 6, 0, "Root/anim/f");
    // Fatal on failure, because the lines below index into the frames.
    ASSERT_EQ(hud->mHudSprites.size(), 2u);
    EXPECT_TRUE(hud->mHudSprites[0]->mDoAlphaChannel);
    hud->SetDimensions(40, 10);
    EXPECT_EQ(hud->mHudSprites[1]->mScale._11, 40.0f);
    hud->SetColor(0, 1, 0, 1);
    EXPECT_TRUE(hud->mHudSprites[0]->mDoColor);
    hud->Yaw(30);
    hud->SetTransparency(1);
    EXPECT_FALSE(hud->mHudSprites[0]->mDoTransparency) << "world-only setters pass the HUD form by";
}

TEST_F(AnimSpriteTest, NoFramesOrNoRateIsLoggedOnceAndNeverDrawn)
{
    // No frames, no rate and a negative count. The first pair names its type so that the braced
    // ones after it can take it.
    for (const auto& [frames, rate] : {std::pair<MtInt16, MtInt16>{0, 1}, {3, 0}, {-2, 1}}) {
        // The three sprites log the same text, so each is measured against the count just before
        // it is built.
        const int before = LogLines("Animated sprite Root/anim/f has");
        const McAutoRefPtr<GcAnimSprite> sprite =
            new GcAnimSprite(4, 4, frames, rate, 0, 0, 0, "Root/anim/f");
        EXPECT_EQ(LogLines("Animated sprite Root/anim/f has"), before + 1);
        EXPECT_EQ(sprite->Render(mNode), -1);
        // Play must not start a refused sprite, so the second Render answers -1 as the first did.
        sprite->Play(true);
        EXPECT_EQ(sprite->Render(mNode), -1);
    }
    EXPECT_EQ(Count(MeDeviceCall::kDrawIndexedPrimitive), 0u);
    // Built without arguments the sprite has no frames either, and Render has to cope with that.
    const McAutoRefPtr<GcAnimSprite> byName = new GcAnimSprite;
    EXPECT_EQ(byName->Render(mNode), -1);
}

} // namespace
