// A newcomer's fight with the sample's mud boss, played from what is drawn: the program runs
// inside the test (in a child process of its own) on the fixed step, headless, and enters are3
// through its gate. The player holds W until the boss wakes and, after that, while it stands
// farther than README's distance, turning the hero with the mouse toward the boss's place on the
// screen. While the boss shows its heart the mouse moves the reticle's drawn brackets onto the
// heart's place on the screen, both found through the view and projection the frame is drawn
// with, and the left button is clicked once they lie over it, whether the hero stands or walks.
// Stamping (the space bar) brings the boss up once it roams underground. Every click must fire a
// shot, and the boss must be beaten within five minutes of game time after the arrival.
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfDrawnPlace.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using M = GcMudBoss;

constexpr int kScancodeW = 26, kScancodeSpace = 44, kLeftButton = 1;
constexpr unsigned long kFramesASecond = 150;
constexpr unsigned long kFiveMinutes = 5 * 60 * kFramesASecond;
// README's distance: a player who stands within it hits the heart.
constexpr float kNear = 18.0f;
// The brackets lie over the heart within this many pixels of a 320 by 240 frame.
constexpr float kOver = 3.0f;
constexpr float kWidth = 320.0f, kHeight = 240.0f;
// A held click, and the pause before the next.
constexpr unsigned long kClickFrames = 20, kClickPause = 40;
// Mouse counts per pixel of the frame: the hero turns a tenth of a degree a count, the view
// tilts a thousandth of a radian a count; half of that per frame settles without overshoot.
constexpr float kTurnPerPixel = 0.5f, kTiltPerPixel = 1.0f;
constexpr unsigned long kStampEvery = 2 * kFramesASecond;

struct MtOnScreen {
    float mX, mY;
};

// A place drawn on the frame, in pixels of the 320 by 240 frame.
std::optional<MtOnScreen> OnScreen(const std::optional<MtDrawnPlace>& place)
{
    if (!place)
        return std::nullopt;
    return MtOnScreen{place->mAcross * kWidth, place->mDown * kHeight};
}

} // namespace

TEST(SampleBossFight, APlayerWhoPutsTheDrawnReticleOnTheHeartBeatsTheBossWithinFiveMinutes)
{
    MrRunInChild([] {
        const McIdentifier are3(MrFourCC("are3")), gate(MrFourCC("tp01"));
        setenv("QUARVINE_AUDIO", "null", 1);
        unsigned long arrived = 0, clickedAt = 0, beatenAt = 0, stampAt = 0;
        bool walking = false;
        int clicks = 0, shots = 0, ammoAtClick = 0;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            if ((arrived && frames > arrived + kFiveMinutes) || beatenAt) {
                GcGame::QuitGame();
                return;
            }
            if (!hero || !hero->mMoveInterpreter || !hero->mReticle || !GcGame::sCamera)
                return;
            if (MrOnTheWayTo(are3, gate))
                return;
            if (!arrived)
                arrived = frames;
            auto* boss = dynamic_cast<M*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
            const bool far =
                !boss || MrDistanceBetweenPoints(hero->mMoveInterpreter->mPosition,
                                                 boss->mMoveInterpreter->mPosition, true) > kNear;
            if (far != walking) {
                MrFeedKey(kScancodeW, far);
                walking = far;
            }
            if (!boss)
                return;
            if (clickedAt && frames == clickedAt + kClickFrames) {
                MrFeedMouseButton(kLeftButton, false);
                shots += GcSaver::sAmmoCount < ammoAtClick;
            }
            if (boss->mMudState == M::MD_Over) {
                beatenAt = frames;
                return;
            }
            const std::optional<MtOnScreen> brackets = OnScreen(MrDrawnReticle());
            const bool heartShows = (boss->mMudFlags & M::kMudTaunting) && boss->mCurMask;
            if (heartShows && brackets) {
                const std::optional<MtOnScreen> heart = OnScreen(MrDrawnHeart(*boss));
                if (!heart)
                    return;
                const float dx = heart->mX - brackets->mX, dy = heart->mY - brackets->mY;
                if (std::fabs(dx) < kOver && std::fabs(dy) < kOver) {
                    if (!clickedAt || frames > clickedAt + kClickFrames + kClickPause) {
                        ammoAtClick = GcSaver::sAmmoCount;
                        MrFeedMouseButton(kLeftButton, true);
                        clickedAt = frames;
                        ++clicks;
                    }
                } else {
                    MrFeedMouseMotion(int(dx * kTurnPerPixel), int(dy * kTiltPerPixel));
                }
            } else if (const std::optional<MtOnScreen> at = OnScreen(
                           MrDrawnPlace(boss->mMoveInterpreter->mPosition + McPoint3d(0.0f, 1.7f, 0.0f)));
                       at && brackets) {
                MrFeedMouseMotion(int((at->mX - brackets->mX) * kTurnPerPixel), 0);
            }
            // Roaming underground, the boss waits for the hero's stamp.
            const bool roams = (boss->mMudFlags & M::kMudHalfLife) && boss->mMudState == M::MD_Burrow;
            if (roams && !walking && frames >= stampAt + kStampEvery) {
                MrFeedKey(kScancodeSpace, true);
                stampAt = frames;
            } else if (stampAt && frames == stampAt + 10) {
                MrFeedKey(kScancodeSpace, false);
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        ASSERT_NE(arrived, 0u) << "the hero never reached are3";
        EXPECT_NE(beatenAt, 0u) << "the boss was not beaten within five minutes; " << clicks << " clicks";
        EXPECT_EQ(shots, clicks) << "a click fired nothing";
    });
}
