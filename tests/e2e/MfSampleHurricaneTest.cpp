// The sample hero's glyph, the hurricane, on a creature of are1, played inside the test on the
// fixed time step: the creature spins, and the blow it takes on itself when its spin ends carries
// the hero's damage of that moment, here one a glyph has raised.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventHandler.h"
#include "Object/Events/GfEventManager.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned long kGlyphFrame = 100;
// The spin lasts two seconds, 300 frames; the run gives up well after.
constexpr unsigned long kLastFrame = kGlyphFrame + 600;
constexpr MtUInt16 kRaisedDamage = 15;

// The forces of the blows a creature deals itself.
class SelfHits : public GcEventHandler {
public:
    bool HandleEvent(GcEvent* event) override
    {
        const auto* hit = static_cast<const GcCombatHitEvent*>(event);
        if (hit->mObjectCollided == hit->mEventObject)
            mForces.push_back(hit->mForce);
        return true;
    }
    std::vector<MtUInt16> mForces;
};

} // namespace

TEST(SampleHurricane, ASpunCreatureTakesTheHerosDamageWhenItsSpinEnds)
{
    MrRunInChild([] {
        setenv("QUARVINE_AUDIO", "null", 1);
        SelfHits hits;
        McIdentifier creatureID = kNoIdentifier;
        bool spun = false, ended = false;
        const auto stop = [&] {
            if (creatureID != kNoIdentifier)
                GcEventManager::RemoveHandler(&hits);
            GcGame::QuitGame();
        };
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            if (ended)
                return;
            if (frames == kLastFrame)
                return stop();
            if (!hero || !hero->mMoveInterpreter)
                return;
            if (frames == kGlyphFrame) {
                GcCharacter* creature = nullptr;
                for (GcCharacter* character : GcModelDirector::Characters())
                    if (character->mAIController && character->mMoveInterpreter && character->mMotionSystem) {
                        creature = character;
                        break;
                    }
                ASSERT_NE(creature, nullptr) << "are1 has no creature";
                // Beside the hero, well within the hurricane's reach.
                const McPoint3d at = hero->mMoveInterpreter->mPosition + McPoint3d(4.0f, 0.0f, 0.0f);
                creature->SetPosition(at);
                creature->mMotionSystem->SetObjLoc(at);
                creatureID = creature->mControllerID;
                GcEventManager::RegisterHandler(&hits, kCombatHitEventType, creatureID);
                hero->mRukDamage = kRaisedDamage;
                hero->StartGlyph();
                return;
            }
            const auto* creature = dynamic_cast<GcCharacter*>(GcModelDirector::Get(creatureID));
            if (!creature)
                return;
            spun = spun || creature->mIsSpinning;
            if (spun && !creature->mIsSpinning) {
                stop();
                ended = true;
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_TRUE(spun) << "the hurricane did not take the creature";
        EXPECT_TRUE(ended) << "the spin did not end";
        EXPECT_EQ(hits.mForces, std::vector<MtUInt16>{kRaisedDamage});
    });
}
