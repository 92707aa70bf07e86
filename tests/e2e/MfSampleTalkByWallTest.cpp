// A talk started with the hero between the creature and are1's far wall: the program runs inside
// the test (in a child process of its own) on the fixed time step, headless. The hero's place
// in a conversation lies four units from the creature on the hero's side, here behind the wall;
// the hero must stop on the court's side of the wall and stay on its floor.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr float kAreaY = -400.0f, kAreaZ = 3000.0f;
constexpr int kSpaceKey = 44;
// The hero has landed from its ledge by then.
constexpr unsigned long kSetUp = 400;
// The hero faces the creature once its facing has been taken up.
constexpr unsigned long kTalk = kSetUp + 2;
constexpr unsigned long kLastFrame = kTalk + 300;
// The hero one unit from the wall, the creature a little more than that on the court's side.
constexpr float kX = -30.0f, kHeroZ = kSampleFarWallZ + 1.0f, kCreatureZ = kHeroZ + 1.2f;
constexpr float kSettling = 0.05f;

// The area's one creature.
GcCharacter* Creature()
{
    for (const McIdentifier id : GcModelDirector::sCharacterIDs)
        if (auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)); character && id != kCont1)
            return character;
    return nullptr;
}

} // namespace

TEST(SampleTalkByWall, TheHeroPlacedForATalkStaysOnTheCourtsSideOfTheWall)
{
    MrRunInChild([] {
        bool talked = false;
        McPoint3d lowest(0.0f, 1e9f, 1e9f);
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            GcCharacter* creature = Creature();
            if (!hero || !hero->mMoveInterpreter || !creature)
                return;
            if (frames == kSetUp) {
                hero->SetPosition(McPoint3d(kX, kAreaY, kAreaZ + kHeroZ));
                hero->SetOrientation(0.0f);
                creature->SetPosition(McPoint3d(kX, kAreaY, kAreaZ + kCreatureZ));
            } else if (frames == kTalk) {
                MrFeedKey(kSpaceKey, true);
            } else if (frames == kTalk + 1) {
                MrFeedKey(kSpaceKey, false);
            } else if (frames >= kLastFrame) {
                GcGame::QuitGame();
                return;
            }
            if (frames <= kTalk)
                return;
            talked = talked || (gConversationEngine && gConversationEngine->mInConversation);
            const McPoint3d at = hero->mMoveInterpreter->mPosition;
            if (at.mZ < lowest.mZ)
                lowest.mZ = at.mZ;
            if (at.mY < lowest.mY)
                lowest.mY = at.mY;
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        EXPECT_TRUE(talked) << "the talk did not start";
        EXPECT_GE(lowest.mZ, kAreaZ + kSampleFarWallZ - kSettling) << "the hero passed the far wall";
        EXPECT_GE(lowest.mY, kAreaY - kSettling) << "the hero fell out of the world";
    });
}
