// The hero's shot paid from the saved ammunition within its rate limit, its ammunition pickups,
// its death and revival, and the joke key by hero, press and release.
#include "Area/Controls/GfMouseDriver.h"
#include "Area/Save/GfSaver.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Character/Ruk/GfRukJoke.h"
#include "Directors/GfNoLightDirector.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfAction.h"
#include "overlay/Particles/GfEmitter.h"
#include "platform/clock/MfTimeGetTime.h"
#include "render/MfRenderNode.h"
#include "tests/Character/MoveScriptLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

using Events = std::vector<std::pair<MtLong, MtLong>>;

// The tests call the methods of a bare hero directly and compare its fields, the saved ammunition
// and the script log with tables of expected values. Time, mouse buttons and ammunition are static
// inputs that each test sets for itself, with the clock replaced by a counter in the fixture. One
// hero serves all rows of a table, so a row has to set again whatever the row before it may have
// changed.
class RukShot : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHero.mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        // The clock reads mNow through this fixture, so TearDown must replace the source before
        // the fixture is gone.
        MrSetTimeSource([this] { return mNow; });
        mLog.emplace();
    }
    void TearDown() override
    {
        mLog.reset();
        MrSetTimeSource({});
        GcMouseDriver::sMouseButtons = 0;
        // A timer of -1 means that no joke is running. It and the emitter are globals and would
        // otherwise carry over into the next test.
        gPeeTimer = -1.0;
        if (gPeeEmitter)
            GcEmitter::Release(&gPeeEmitter, true);
    }
    // Returns the log itself and not a copy, so clearing it empties what the next call writes to.
    static Events& Told() { return MoveScriptLog::Events(); }

    GcRuk mHero;
    // In milliseconds, while the hero's timers are in seconds.
    DWORD mNow = 0;
    std::optional<MoveScriptLog> mLog;
};

TEST_F(RukShot, AShotWaitsForItsIntervalAndIsPaidFromTheAmmunition)
{
    struct Row {
        bool mouseHeld;
        DWORD elapsedMs;
        MtUInt16 ammo;
        bool fires;
    };
    // Without keyboard-only controls the first mouse button shortens the interval to 0.2 s;
    // exactly the interval is still too soon, and an empty supply refuses the shot.
    const Row rows[] = {
        {false, 1000, 5, false}, {false, 1001, 5, true}, {true, 200, 5, false},
        {true, 201, 5, true},    {true, 500, 0, false},  {false, 2000, 1, true},
    };
    for (const Row& row : rows) {
        GcMouseDriver::sMouseButtons = row.mouseHeld ? 1 : 0;
        GcSaver::sAmmoCount = row.ammo;
        // With the last shot at time 0, elapsedMs is the whole wait.
        mHero.mElementalTimer = 0.0;
        mNow = row.elapsedMs;
        Told().clear();
        mHero.LaunchElementalPower();
        // A shot from 5 leaves 4 and tells the script {50, 4}. The last row fires its only shot
        // and leaves 0.
        const MtUInt16 left = row.fires ? MtUInt16(row.ammo - 1) : row.ammo;
        EXPECT_EQ(GcSaver::sAmmoCount, left) << row.elapsedMs;
        EXPECT_EQ(Told(), (row.fires ? Events{{50, left}} : Events{})) << row.elapsedMs;
        // A shot at 1001 ms stores 1.001 s. A refused one leaves the timer alone, so trying too
        // early does not lengthen the wait.
        EXPECT_EQ(mHero.mElementalTimer, row.fires ? row.elapsedMs * 0.001 : 0.0) << row.elapsedMs;
    }
}

TEST_F(RukShot, PickupsFillUpToTheCapAndAlwaysTellTheScript)
{
    // 245 and 10 would make 255 but stop at 250. At 250 nothing is added, yet the script still
    // hears the count.
    const std::pair<MtUInt16, MtUInt16> rows[] = {{0, 10}, {245, 250}, {250, 250}};
    for (const auto& [before, after] : rows) {
        GcSaver::sAmmoCount = before;
        Told().clear();
        mHero.AddAmmo(10);
        EXPECT_EQ(GcSaver::sAmmoCount, after);
        EXPECT_EQ(Told(), (Events{{50, after}}));
    }
}

TEST_F(RukShot, DeathFadesOutTenTimesFasterThanRevivalFadesInAndRevivalGivesFiftyShots)
{
    // The flash needs a group to be registered in, and this bare fixture makes none.
    GcNoLightDirector::sNoLightNode = new McRenderNodeGroup;
    struct Row {
        bool dies;
        float trans;
        MtUInt16 ammo;
        float fadeSpeed;
        Events told;
    };
    // Death fades at minus ten times the current value, so 0.5 gives -5. Revival fades at what is
    // missing from 1, so 0.5 gives 0.5 and 1 gives 0. Revival lifts 12 or 49 shots to 50 and tells
    // the script, but leaves 120 alone and stays silent.
    const Row rows[] = {
        {true, 0.5f, 12, -5.0f, {}},         {true, 0.0f, 12, 0.0f, {}},
        {false, 0.0f, 12, 1.0f, {{50, 50}}}, {false, 0.5f, 120, 0.5f, {}},
        {false, 1.0f, 49, 0.0f, {{50, 50}}},
    };
    for (const Row& row : rows) {
        mHero.mTrans = row.trans;
        // Set beforehand so that the check below shows both calls clearing it.
        mHero.mMdFade = true;
        GcSaver::sAmmoCount = row.ammo;
        Told().clear();
        row.dies ? mHero.RukMustDie() : mHero.RukIsAlive();
        EXPECT_EQ(mHero.mFadeSpeed, row.fadeSpeed) << row.dies << row.trans;
        EXPECT_EQ(mHero.mDied, row.dies);
        EXPECT_EQ(mHero.mTwinkleDirection, row.dies);
        EXPECT_EQ(mHero.mRukTwinkleInc, 12u);
        EXPECT_FALSE(mHero.mMdFade);
        EXPECT_EQ(GcSaver::sAmmoCount, row.dies || row.ammo >= 50 ? row.ammo : 50);
        EXPECT_EQ(Told(), row.told);
        EXPECT_NE(GcNoLightDirector::Get(McIdentifier(MrFourCC("deth")), kNoIdentifier), nullptr)
            << "the flash stays registered for the next";
    }
    // The flash is removed while its group is still in place.
    GcNoLightDirector::Remove(McIdentifier(MrFourCC("deth")), kNoIdentifier);
    GcNoLightDirector::sNoLightNode = nullptr;
}

TEST_F(RukShot, TheJokeKeySwitchesEachHerosJokeMoveOnPressAndRelease)
{
    struct Row {
        McIdentifier hero;
        MeActionState state;
        McIdentifier split;
        double timer;
        bool stream;
    };
    const McIdentifier none = kNoAnimation;
    // A release normally ends the split move, but for drav it starts a second one. Only vask's
    // press also brings up the emitter, and vyra has no joke move at all.
    const Row rows[] = {
        {MrFourCC("uvno"), kStart, MrFourCC("u094"), 0.0, false},
        {MrFourCC("uvno"), kEnd, none, -1.0, false},
        {MrFourCC("drav"), kStart, MrFourCC("d079"), -1.0, false},
        {MrFourCC("drav"), kEnd, MrFourCC("d081"), -1.0, false},
        {MrFourCC("vask"), kStart, MrFourCC("a078"), 0.0, true},
        {MrFourCC("vask"), kEnd, none, -1.0, false},
        {MrFourCC("vyra"), kStart, none, -1.0, false},
    };
    for (const Row& row : rows) {
        mHero.mCharacterID = row.hero;
        // Each row starts from no split move and an idle timer, so a release is judged by itself
        // and not as the follow-up to the press above it.
        mHero.mMoveInterpreter->mSplitAnimationID = none;
        gPeeTimer = -1.0;
        McAction action(MrFourCC("BdCt"), 3);
        action.mState = row.state;
        mHero.KeyPressed(&action);
        EXPECT_EQ(mHero.mMoveInterpreter->mSplitAnimationID, row.split) << row.hero.mIdentifier << row.state;
        EXPECT_EQ(gPeeTimer, row.timer) << row.hero.mIdentifier << row.state;
        EXPECT_EQ(gPeeEmitter != nullptr, row.stream) << row.hero.mIdentifier << row.state;
        // Releasing also clears the pointer, which the next row relies on when it expects no
        // emitter.
        if (gPeeEmitter)
            GcEmitter::Release(&gPeeEmitter, true);
    }

    // Another action than the joke key's is refused.
    mHero.mCharacterID = MrFourCC("uvno");
    // The hero is one whose joke key would start both a move and the timer, so their staying unset
    // shows that the action was refused.
    McAction other(MrFourCC("BdCx"), 3);
    other.mState = kStart;
    mHero.KeyPressed(&other);
    EXPECT_EQ(mHero.mMoveInterpreter->mSplitAnimationID, none);
    EXPECT_EQ(gPeeTimer, -1.0);
}

} // namespace
