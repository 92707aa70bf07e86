// The reticle's two brackets as the sample draws them at its own settings, a 640x480 frame
// stretched over the 1024x768 screen of the X server: after the switch to the boss's arena,
// which detaches every unlit sprite between the areas, the view is tilted down onto the
// arena's floor until the reticle rests on it far off and then near, and each time the left
// and the right bracket must both stand in the frame, amber on the brown floor.
#include "Area/GfGame.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfNoLightDirector.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfSprite.h"
#include "platform/input/MfInputEvents.h"
#include "render/MfRenderNode.h"
#include "tests/e2e/MfDrawnPlace.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Eye to aimed point: far, the brackets at full strength; near, in their fade, the left one at
// some two fifths of its strength.
constexpr float kRestDistances[] = {32.0f, 17.0f};
// Mouse counts a frame while tilting, and frames for the view to settle before the picture.
constexpr int kTiltCounts = 2;
constexpr unsigned long kBracketSettleFrames = 5;
// The arena's floor stays below this much red over blue and green over blue; the amber of a
// bracket, faded or blended at its edges, stays above.
constexpr int kAmberRedOverBlue = 95, kAmberGreenOverBlue = 55;

struct MtBracketCount {
    int mLeft = 0, mRight = 0;
    int mHalfWidth = 0; // the brackets' sprite, in pixels of the screen
};

// Amber pixels in the outer third of each side of the brackets' sprite, where each bracket's
// upright stands; the crosshair between them is grey.
MtBracketCount CountBrackets(const McTestPicture& shot, const GcSprite& half)
{
    MtBracketCount count;
    const McPoint3d at = half.GetPosition();
    const auto middle = MrDrawnPlace(at);
    const auto edge = MrDrawnPlace(at + McPoint3d(half.GetWidth() * 0.5f, 0.0f, 0.0f));
    if (!middle || !edge || !middle->InFrame())
        return count;
    const int cx = int(middle->mAcross * float(shot.mWidth)), cy = int(middle->mDown * float(shot.mHeight));
    count.mHalfWidth = int(std::fabs(edge->mAcross - middle->mAcross) * float(shot.mWidth));
    const int h = count.mHalfWidth;
    for (int y = std::max(cy - h, 0); y <= std::min(cy + h, int(shot.mHeight) - 1); ++y)
        for (int x = std::max(cx - h, 0); x <= std::min(cx + h, int(shot.mWidth) - 1); ++x) {
            const std::uint8_t* p = &shot.mRGBA[(std::size_t(y) * shot.mWidth + std::size_t(x)) * 4];
            if (p[0] - p[2] <= kAmberRedOverBlue || p[1] - p[2] <= kAmberGreenOverBlue)
                continue;
            if (3 * (x - cx) < -h)
                ++count.mLeft;
            else if (3 * (x - cx) > h)
                ++count.mRight;
        }
    return count;
}

} // namespace

TEST(SampleReticle, BothBracketsDrawInTheArenaNearAndFar)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    MrRunInChild([] {
        setenv("QUARVINE_AUDIO", "null", 1);
        const McIdentifier arena(MrFourCC("are3")), gate(MrFourCC("tp01"));
        std::size_t next = 0;
        unsigned long arrived = 0, rested = 0;
        const int result = MrRunSampleHere(
            true,
            [&](unsigned long frames) {
                GcRuk* hero = GcGame::sRuk;
                if (next == std::size(kRestDistances)) {
                    GcGame::QuitGame();
                    return;
                }
                if (!hero || !hero->mMoveInterpreter || !hero->mReticle || !GcGame::sCamera)
                    return;
                if (MrOnTheWayTo(arena, gate)) {
                    arrived = frames;
                    return;
                }
                if (!arrived || frames < arrived + 150)
                    return;
                const GcTargetingReticle& reticle = *hero->mReticle;
                const float distance = MrDistanceBetweenPoints(GcGame::sCamera->mCameraPosition,
                                                               reticle.mTargetedPosition, false);
                if (!rested) {
                    if (distance > kRestDistances[next]) {
                        MrFeedMouseMotion(0, kTiltCounts);
                        return;
                    }
                    rested = frames;
                }
                if (frames < rested + kBracketSettleFrames)
                    return;
                rested = 0;
                const std::string name = "at " + std::to_string(int(distance));
                ++next;
                McRenderNode* node = GcNoLightDirector::Get(kToolReticleID, kNoIdentifier);
                const auto* half =
                    node ? dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject))
                         : nullptr;
                ASSERT_TRUE(half) << name;
                EXPECT_TRUE(reticle.mIsShown) << name;
                McTestPicture shot;
                ASSERT_TRUE(MrGrabWindowNamed("Quarvine", shot)) << "no window named Quarvine";
                ASSERT_EQ(shot.mWidth, 1024u) << "the frame is stretched over the screen";
                const MtBracketCount count = CountBrackets(shot, *half);
                // An upright is some three quarters of the sprite high and a tenth of it wide.
                const int least = count.mHalfWidth;
                EXPECT_GE(count.mLeft, least) << name << ": the left bracket";
                EXPECT_GE(count.mRight, least) << name << ": the right bracket";
            },
            false, 640, 480);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(next, std::size(kRestDistances)) << "the reticle never came to rest on the floor";
    });
}
