// The box before are1's gate and the talk it starts: the program runs inside the test (in a child
// process of its own) on the fixed time step, headless. The hero, set down past the vine on the
// middle of the way to the gate, walks on toward it and into the box, which starts the talk with
// the creature; the space bar shows the second line and then ends the talk. In every frame of the
// talk the conversation eye stands clear of both partners (neither inside one nor right at its
// back), and it frames each line's speaker. A hero that walks at the gate's post slantwise, the
// creature coming at it, walks into the box too, and the creature talks. The hero, which has no
// talking moves, stands idle through the talk, and the space bar that ends it does not stamp.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr float kAreaY = -400.0f, kAreaZ = 3000.0f;
constexpr int kScancodeW = 26, kSpaceKey = 44;
// The hero has landed from its ledge by then.
constexpr unsigned long kSetUp = 400;
// Frames a line is shown before the space bar.
constexpr unsigned long kLine = 150;
// Nearer than this across the ground, and below the top of its head, the eye is in a partner
// or at its back: the hero stands 3 tall, the creature less.
constexpr float kClear = 1.5f, kTallest = 3.2f;
constexpr McIdentifier kArea{MrFourCC("are1")};
constexpr float kDegreesPerRadian = 57.29578f;
// Frames the creature has to take up its attack before the hero walks.
constexpr unsigned long kCreatureComes = 60;
constexpr McIdentifier kIdle{MrFourCC("idle")}, kStamp{MrFourCC("o019")};

GcCharacter* Creature()
{
    for (const McIdentifier id : GcModelDirector::sCharacterIDs)
        if (auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)); character && id != kCont1)
            return character;
    return nullptr;
}

// Whether the eye stands in the character or right at it.
bool Crowds(const McPoint3d& eye, const GcCharacter& character)
{
    const McPoint3d at = character.mMoveInterpreter->mPosition;
    return std::hypot(eye.mX - at.mX, eye.mZ - at.mZ) < kClear && eye.mY < at.mY + kTallest;
}

} // namespace

TEST(SampleConversationBox, WalkingThroughTheMiddleOfTheGateStartsATalkWhoseEyeStaysClearOfBoth)
{
    MrRunInChild([] {
        unsigned long talkFrom = 0, talkFrames = 0;
        std::set<MtUInt16> lines;
        int crowdsHero = 0, crowdsCreature = 0, heroNotIdle = 0, stamps = 0;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            GcCharacter* creature = Creature();
            GcZorvCamera* camera = GcGame::sCamera;
            if (!hero || !hero->mMoveInterpreter || !creature || !camera || frames > kSetUp + 900) {
                GcGame::QuitGame();
                return;
            }
            if (frames == kSetUp) {
                hero->SetPosition(McPoint3d(0.0f, kAreaY, kAreaZ + kSampleGateZ + 12.0f));
                hero->SetOrientation(180.0f);
                MrFeedKey(kScancodeW, true);
            }
            const bool talking = gConversationEngine && gConversationEngine->mInConversation;
            if (talking && !talkFrom) {
                talkFrom = frames;
                MrFeedKey(kScancodeW, false);
            }
            for (const unsigned long press : {talkFrom + kLine, talkFrom + 2 * kLine})
                if (talkFrom && (frames == press || frames == press + 4))
                    MrFeedKey(kSpaceKey, frames == press);
            const McIdentifier move = hero->mMoveInterpreter->mCurrentEntry.AnimID();
            stamps += talkFrom && !talking && move == kStamp ? 1 : 0;
            if (!talking || camera->GetCameraAIMode() != GcZorvCamera::kConversationMode)
                return;
            ++talkFrames;
            heroNotIdle += frames > talkFrom + 2 && move != kIdle ? 1 : 0;
            lines.insert(gConversationEngine->mFrame);
            const McPoint3d eye = camera->mCameraPosition;
            crowdsHero += Crowds(eye, *hero) ? 1 : 0;
            crowdsCreature += Crowds(eye, *creature) ? 1 : 0;
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        ASSERT_NE(talkFrom, 0u) << "walking through the middle of the gate missed the box";
        EXPECT_GT(talkFrames, kLine);
        EXPECT_EQ(lines, (std::set<MtUInt16>{0, 1})) << "both lines shown";
        EXPECT_EQ(crowdsHero, 0) << "frames with the eye in the hero or at its back";
        EXPECT_EQ(crowdsCreature, 0) << "frames with the eye in the creature";
        EXPECT_EQ(heroNotIdle, 0) << "talk frames with the hero in another move than its idle";
        EXPECT_EQ(stamps, 0) << "frames of a stamp after the space bar ended the talk";
    });
}

TEST(SampleConversationBox, AHeroComingAtTheGateSlantwiseBesideTheAttackingCreatureHearsIt)
{
    MrRunInChild([] {
        // Set down to the left of the gate with the creature behind, the hero walks at the gate's
        // left post, as it would stepping round the creature; the creature comes at it.
        const McPoint3d start(-10.0f, kAreaY, kAreaZ + kSampleGateZ + 14.0f);
        const McPoint3d post(-4.0f, kAreaY, kAreaZ + kSampleGateZ);
        unsigned long talkFrom = 0;
        MtULong creatureState = GcCharacterAIController::kNumStates;
        bool leftTheArea = false;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            GcCharacter* creature = Creature();
            if (talkFrom || leftTheArea || frames > kSetUp + 900) {
                GcGame::QuitGame();
                return;
            }
            leftTheArea = GcAreaDirector::sCurAreaID != kArea;
            if (!hero || !hero->mMoveInterpreter || !creature || !creature->mAIController)
                return;
            if (frames == kSetUp) {
                hero->SetPosition(start);
                hero->SetOrientation(float(std::atan2(post.mX - start.mX, post.mZ - start.mZ)) *
                                     kDegreesPerRadian);
                creature->SetPosition(McPoint3d(start.mX, kAreaY, start.mZ + 8.0f));
            }
            if (frames == kSetUp + kCreatureComes)
                MrFeedKey(kScancodeW, true);
            if (frames > kSetUp && gConversationEngine && gConversationEngine->mInConversation) {
                talkFrom = frames;
                creatureState = creature->mAIController->mState;
                MrFeedKey(kScancodeW, false);
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_FALSE(leftTheArea) << "the hero went through the gate without a word";
        ASSERT_NE(talkFrom, 0u) << "no talk";
        EXPECT_EQ(creatureState, MtULong(GcCharacterAIController::kSwitchMoveToAttack))
            << "the creature was not coming at the hero when the talk started";
    });
}
