// The beaten boss's melt, played inside the test headless: the hero walks from are3's arrival
// until the boss rises, the boss is beaten as the game tells the script (event 43), and its
// scale is read each frame. It shrinks by 0.9 over one game second, half of that at half a
// second, and keeps the scale it ended at: on the fixed step of 1/150 s and on one of 1/25 s.
#include "Area/GfGame.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfProcessManager.h"
#include "platform/input/MfInputEvents.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kScancodeW = 26;
constexpr MtLong kBossBeaten = 43;

struct MtMelt {
    float mBefore = 0.0f, mAtHalf = 0.0f, mAtOne = 0.0f, mAtTwo = 0.0f;
    bool mBeaten = false;
};

MtMelt Melt(double step)
{
    MtMelt melt;
    const McIdentifier are3(MrFourCC("are3")), gate(MrFourCC("tp01"));
    setenv("QUARVINE_AUDIO", "null", 1);
    bool walking = false;
    double beatenAt = 0.0;
    const int result = MrRunSampleHere(false, [&](unsigned long) {
        if (!GcGame::sRuk || MrOnTheWayTo(are3, gate))
            return;
        auto* boss = dynamic_cast<GcMudBoss*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
        if (!boss || !boss->mMoveInterpreter) {
            if (!walking)
                MrFeedKey(kScancodeW, true);
            walking = true;
            return;
        }
        if (walking)
            MrFeedKey(kScancodeW, false);
        walking = false;
        const double now = gProcessManager->mTime;
        const float scale = boss->mMoveInterpreter->mScale;
        if (!melt.mBeaten) {
            McProcessManager::sFakeDeltaTime = step;
            melt.mBefore = scale;
            melt.mBeaten = true;
            beatenAt = now;
            GcGame::sVM->Call("OnEvent", CreateVariant(kBossBeaten),
                              CreateVariant(MtULong(MrFourCC("boss"))));
            return;
        }
        // The frame's update that follows the call is the melt's first.
        const double melted = now - beatenAt;
        if (melted <= 0.5 + 1e-6)
            melt.mAtHalf = scale;
        if (melted <= 1.0 + 1e-6)
            melt.mAtOne = scale;
        melt.mAtTwo = scale;
        if (melted >= 2.0)
            GcGame::QuitGame();
    });
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    return melt;
}

} // namespace

TEST(SampleBossMelt, TheBeatenBossMeltsByNineTenthsOfItsSizeOverOneGameSecondAtAnyStep)
{
    for (const double step : {double(1.0f / 150.0f), 1.0 / 25.0}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        MrRunInChild([step] {
            const MtMelt melt = Melt(step);
            ASSERT_TRUE(melt.mBeaten) << "the boss never rose";
            EXPECT_NEAR(melt.mBefore - melt.mAtHalf, 0.45f, 0.045f);
            EXPECT_NEAR(melt.mBefore - melt.mAtOne, 0.9f, 1e-3f);
            EXPECT_EQ(melt.mAtTwo, melt.mAtOne) << "still melting after its second";
        });
    }
}
