// A shot fired with the reticle on a creature hits it: the program runs inside the test (in a
// child process of its own) on the fixed time step, headless. In the first area the creature is
// held standing in the open, facing the hero, at several distances before the hero, who stands
// on the floor or on its ledge. With the view level the reticle must rest far ahead of the hero at
// the eye's height, the horizon's, unless the creature stands in its way. Then, as a player would, the test
// tilts the view with the mouse until the reticle rests on the creature, then fires with the attack button;
// the creature must feel the shot (it reacts, or dies at its last).
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kAreaX = 0.0f, kAreaY = -400.0f, kAreaZ = 3000.0f;
// The hero has landed from its ledge by then.
constexpr unsigned long kFirstCase = 400;
// Frames for the camera to settle after the hero is set down, to aim, and for the shot to land.
constexpr unsigned long kSettle = 40;
constexpr unsigned long kLongestAim = 300;
constexpr unsigned long kShotFlight = 150;
// Where the reticle rests, ahead of the hero, while the view is level: no nearer than this, and
// within this of the eye's height.
constexpr float kRestNearest = 45.0f, kRestLevel = 0.5f;
// Mouse counts a frame while aiming: a hundredth of a radian of pitch.
constexpr int kAimStep = 10;
constexpr int kLeftButton = 1;

struct MtAimCase {
    const char* mWhere;
    float mHeroZ, mHeroY, mDistance;
};

// Just past the foot of the ledge, and on the ledge; the creature straight ahead toward the gate.
const MtAimCase kCases[] = {
    {"floor", -1130.0f, 0.0f, 10.0f},
    {"floor", -1130.0f, 0.0f, 20.0f},
    {"floor", -1130.0f, 0.0f, 32.0f},
    {"ledge", kSampleLedgeAt[1], kSampleLedgeHeight, 14.0f},
    {"ledge", kSampleLedgeAt[1], kSampleLedgeHeight, 28.0f},
};

GcCharacter* Creature()
{
    for (const McIdentifier id : GcModelDirector::sCharacterIDs)
        if (auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)); character && id != kCont1)
            return character;
    return nullptr;
}

enum class GePhase { kPlace, kAim, kFly, kDone };

} // namespace

TEST(SampleAim, AShotFiredWithTheReticleOnAStandingCreatureHitsIt)
{
    MrRunInChild([] {
        std::size_t current = 0;
        GePhase phase = GePhase::kPlace;
        unsigned long since = 0;
        std::vector<std::string> missed;
        std::size_t hits = 0;
        McPoint3d standAt;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            GcCharacter* creature = Creature();
            if (current == std::size(kCases) || !hero || !hero->mMoveInterpreter || !hero->mReticle ||
                !GcGame::sCamera) {
                if (frames > kFirstCase)
                    GcGame::QuitGame();
                return;
            }
            if (frames < kFirstCase)
                return;
            const MtAimCase& aim = kCases[current];
            const std::string name = std::string(aim.mWhere) + " at " + std::to_string(int(aim.mDistance));
            if (!creature || !creature->mAIController) {
                missed.push_back(name + ": no creature");
                current = std::size(kCases);
                return;
            }
            const GcCharacterAIController& ai = *creature->mAIController;
            if (phase == GePhase::kPlace) {
                hero->SetPosition(McPoint3d(kAreaX, kAreaY + aim.mHeroY, kAreaZ + aim.mHeroZ));
                hero->SetOrientation(180.0f);
                GcGame::sCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
                standAt = McPoint3d(kAreaX, kAreaY, kAreaZ + aim.mHeroZ - aim.mDistance);
                phase = GePhase::kAim;
                since = frames;
            }
            // The creature stands where it was put, facing the hero.
            creature->SetPosition(standAt);
            creature->SetOrientation(0.0f);
            if (phase == GePhase::kAim && frames - since == kSettle) {
                // Level, the view looks out at the eye's height, over the floor, unless the
                // creature stands in its way.
                const McPoint3d rest = hero->mReticle->mTargetedPosition;
                const float ahead = kAreaZ + aim.mHeroZ - rest.mZ;
                const bool level = std::fabs(rest.mY - GcGame::sCamera->mCameraPosition.mY) <= kRestLevel &&
                                   ahead >= kRestNearest;
                if (!level && hero->mReticle->mElementTarget != creature->mControllerID)
                    missed.push_back(name + ": the level reticle rests at height " +
                                     std::to_string(rest.mY - kAreaY) + ", " + std::to_string(ahead) +
                                     " ahead");
            } else if (phase == GePhase::kAim && frames - since > kSettle) {
                const GcTargetingReticle& reticle = *hero->mReticle;
                if (reticle.mElementTarget == creature->mControllerID) {
                    MrFeedMouseButton(kLeftButton, true);
                    phase = GePhase::kFly;
                    since = frames;
                    return;
                }
                // Down when the reticle lies past the creature, up when it lies short of it.
                const McPoint3d eye = GcGame::sCamera->mCameraPosition;
                const bool past = MrDistanceBetweenPoints(eye, reticle.mTargetedPosition, false) >
                                  MrDistanceBetweenPoints(eye, standAt, false);
                MrFeedMouseMotion(0, past ? kAimStep : -kAimStep);
                if (frames - since > kSettle + kLongestAim) {
                    missed.push_back(name + ": the reticle never rested on the creature");
                    phase = GePhase::kDone;
                }
            } else if (phase == GePhase::kFly) {
                if (frames == since + 1)
                    MrFeedMouseButton(kLeftButton, false);
                const bool felt =
                    ai.mState == GcCharacterAIController::kReact || creature->mPainfullySlowDeath > 0.0f;
                if (felt) {
                    ++hits;
                    phase = GePhase::kDone;
                } else if (frames - since > kShotFlight) {
                    missed.push_back(name + ": the shot missed");
                    phase = GePhase::kDone;
                }
            } else if (phase == GePhase::kDone && ai.mState != GcCharacterAIController::kReact &&
                       !(ai.mFlags & GcCharacterAIController::kFlashing)) {
                ++current;
                phase = GePhase::kPlace;
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        EXPECT_EQ(missed, std::vector<std::string>{});
        EXPECT_EQ(hits, std::size(kCases));
    });
}
