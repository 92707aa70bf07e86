// The sample's passing effects as the game draws them in are1, each in a frame that must match
// its reference picture (QUARVINE_UPDATE_REFERENCES=1 rewrites them): ripples the hero raises on
// the pool, the infected mask over a creature that dies, and the dust and footprints of the hero's
// steps.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "overlay/Hud/GfSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "platform/input/MfInputEvents.h"
#include "render/MfRenderNodeGroup.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(QUARVINE_FIXTURES) + "/e2e/";
constexpr int kForwardKey = 26; // W
constexpr float kFloor = -400.0f;
// The middle of the pool's surface, 0.05 above are1's floor.
const McPoint3d kPool{22.0f, kFloor + 0.05f, 1850.0f};

// The running emitters of the class in the scene.
int RunningEmitters(MtULong classId)
{
    int count = 0;
    if (GcGame::sMainEmitterNode)
        for (const McRenderNode* node : *GcGame::sMainEmitterNode) {
            const auto* emitter =
                dynamic_cast<const GcEmitter*>(static_cast<McRenderObject*>(node->mRenderObject));
            count += emitter && emitter->mID == classId && (emitter->mFlags & GcEmitter::kEmitterRunning);
        }
    return count;
}

// The highest of the hero's footprints made so far over the floor under them, or nothing when
// one cannot be found: each lies flat on the ground, below the boots that made it.
std::optional<float> HighestFootprint(const GcRuk& hero, float floor)
{
    std::optional<float> highest;
    for (MtUInt16 slot = 0; slot < hero.footprintIndex; ++slot) {
        McRenderNode* node = GcNoLightDirector::Get(McIdentifier(MrFourCC("foot") + slot), kNoIdentifier);
        const auto* print =
            node ? dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
        if (!print)
            return std::nullopt;
        highest = std::max(highest.value_or(-1.0f), print->GetPosition().mY - floor);
    }
    return highest;
}

void HoldCamera(const McPoint3d& eye, const McPoint3d& target)
{
    if (GcZorvCamera* camera = GcGame::sCamera) {
        camera->SetCameraAIMode(GcZorvCamera::kHoldMode);
        camera->SetCameraPosition(eye);
        camera->SetTargetPosition(target);
    }
}

// Runs the sample in a window in a child process; `hook` runs before each frame and answers the
// frame to draw for the reference `name`, 0 for none yet. The run ends after that frame.
void ExpectEffectFrame(const std::string& name, const std::function<bool(unsigned long)>& hook)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path folder = fs::current_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    MrRunInChild([&] {
        setenv("QUARVINE_AUDIO", "null", 1);
        const int result = MrRunSampleHere(true, [&](unsigned long frames) {
            if (!hook(frames))
                return;
            McTestPicture shot;
            EXPECT_TRUE(MrGrabWindowNamed("Quarvine", shot)) << "no window named Quarvine";
            MrExpectLikeReference(shot, kFixtures + name + ".png",
                                  (folder / (name + ".actual.png")).string());
            GcGame::QuitGame();
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    });
}

} // namespace

// Three ripples, the second and third 100 and 180 frames after the first, seen from above the
// pool's edge 70 frames after the last: two rings and a fainter, wider one.
TEST(SampleEffects, RipplesSpreadOverThePool)
{
    constexpr unsigned long kRipples[] = {150, 250, 330};
    ExpectEffectFrame("ripples", [&](unsigned long frames) {
        HoldCamera({kPool.mX - 6.0f, kPool.mY + 9.0f, kPool.mZ + 12.0f}, kPool);
        if (GcGame::sRuk && std::find(std::begin(kRipples), std::end(kRipples), frames) != std::end(kRipples))
            GcGame::sRuk->AddRipple(kPool, GcRuk::sLastRippleTime + 1.0, kZeroPoint3d);
        return frames == 400;
    });
}

// A creature of are1 killed, seen from above and beside it two frames later: its body turning
// away and the first frames of the mask's violet behind it.
TEST(SampleEffects, ADyingCreatureShowsTheInfectedMask)
{
    constexpr unsigned long kKill = 150, kPicture = kKill + 2;
    McPoint3d at;
    ExpectEffectFrame("death-mask", [&](unsigned long frames) {
        GcCharacter* creature = nullptr;
        for (GcCharacter* character : GcModelDirector::Characters())
            if (character->mAIController && character->mMoveInterpreter) {
                creature = character;
                break;
            }
        if (creature && frames <= kKill)
            at = creature->mMoveInterpreter->mPosition;
        HoldCamera({at.mX + 5.0f, at.mY + 4.0f, at.mZ + 5.0f}, {at.mX, at.mY, at.mZ});
        if (creature && frames == kKill)
            creature->Kill();
        return frames == kPicture;
    });
}

// The hero walks off its ledge toward the gate: its steps on the dry earth raise dust, its steps
// on the soft earth from a little before the pool on leave footprints. Seen from ahead of it,
// just onto the soft earth: the first prints and the last dust in one frame.
TEST(SampleEffects, TheHerosStepsRaiseDustOnDryEarthAndLeaveFootprintsOnSoftEarth)
{
    // The soft earth starts 1849 along z in the world; the picture is taken a little past it.
    constexpr float kSoftGround = 1849.0f, kPictureAt = kSoftGround - 4.0f;
    int dustSeen = 0;
    unsigned long pictureAt = 0;
    ExpectEffectFrame("steps", [&](unsigned long frames) {
        if (frames == 20)
            MrFeedKey(kForwardKey, true);
        const GcRuk* hero = GcGame::sRuk;
        if (!hero || !hero->mMoveInterpreter)
            return frames >= 1500;
        const McPoint3d at = hero->mMoveInterpreter->mPosition;
        if (at.mZ > kSoftGround)
            dustSeen = std::max(dustSeen, RunningEmitters(10));
        if (!pictureAt && at.mZ < kPictureAt) {
            pictureAt = frames;
            MrFeedKey(kForwardKey, false);
            EXPECT_GT(dustSeen, 0) << "no dust on the dry earth";
            EXPECT_GT(hero->footprintIndex, 0) << "no footprint on the soft earth";
            // Each print a hair higher than the one before, so that none fights another for depth.
            const std::optional<float> highest = HighestFootprint(*hero, kFloor);
            EXPECT_TRUE(highest.has_value()) << "a footprint made is not among the unlit sprites";
            EXPECT_GE(highest.value_or(0.0f), 0.0f);
            EXPECT_LE(highest.value_or(0.0f), 0.07f)
                << "a footprint stands over the ground, across the boots";
        }
        // The held camera stops the hero: it is held once the hero has been stopped.
        if (pictureAt)
            HoldCamera({3.0f, -396.0f, 1837.0f}, {0.0f, -400.0f, 1848.0f});
        return pictureAt && frames == pictureAt + 10;
    });
}
