// The AI's look-ahead on the small world: a wall ahead, a ravine ahead, a flyer before a wall,
// the hero across a ravine or out of reach, room to step aside, and the hero behind.
#include "tests/Character/AI/AIWorld.h"

#include <cmath>

namespace {

// Poses one creature at known coordinates and checks what the AI's look-ahead calls return and
// write back. Walker builds it, idle at speed 1, and the tests then call the probes directly or go
// through DoMove and SetState. Tests that loop over several poses rebuild the world between cases
// with TearDown and SetUp.
class AIProbes : public AIWorld {
protected:
    // A walking creature at p facing +z, set up and still.
    void Walker(McPoint3d p, bool flying = false)
    {
        MtAIInfo info;
        info.mFlying = flying;
        Make(info, p);
        PlaceHero({-35, 0, -35});
        Step();
        Play(kWalk);
        AI().SetState(Ai::kIdle, Info());
        // Set after SetState so that the state change cannot overwrite it; at speed 0
        // CheckForObstacles would look at nothing.
        Info().speed = 1.0f;
    }
};

} // namespace

TEST_F(AIProbes, WallAheadStartsAnAvoidanceTurnKeepingItsSide)
{
    const struct {
        float z, turn, expected;
        bool avoids;
    } cases[] = {
        {20.0f, 0.0f, 0.0f, false}, // two steps of 4 stop short of the wall at 30
        {23.0f, 0.0f, 50.0f, true},
        {23.0f, -5.0f, -50.0f, true},
        {23.0f, 12.0f, 50.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        if (mCreature) {
            TearDown();
            SetUp();
        }
        Walker({10, 0, c.z});
        // A value no case expects, so a probe that leaves yaw unwritten fails even where the turn
        // is 0.
        float yaw = 999.0f;
        EXPECT_FALSE(AI().CheckForObstacles({0, 0, 1}, c.turn, 1.0 / 150, &yaw, Info()));
        EXPECT_EQ(yaw, c.avoids ? c.expected : c.turn);
        if (c.avoids) {
            // The rate stays positive for a turn of -50 too. With mTimeToTurn at 1.5 it would be
            // 100, so the 50 degrees take 0.5.
            EXPECT_NEAR(AI().mInterpolationRate, 3.0f * 50.0f / AI().mTimeToTurn, 1e-2f)
                << "done a third of the way to the wall";
        }
    }
    Info().speed = 0.0f;
    float yaw = 0.0f;
    EXPECT_FALSE(AI().CheckForObstacles({0, 0, 1}, 3.0f, 1.0 / 150, &yaw, Info()));
    EXPECT_EQ(yaw, 3.0f) << "standing still tests nothing";
}

TEST_F(AIProbes, RavineAheadStopsTheCreature)
{
    Walker({-30, 0, 15});
    float yaw = 0.0f;
    // Two steps from 15 end at 23, over the drop. Unlike a wall, this returns true, yet the
    // avoidance turn is still written to yaw.
    EXPECT_TRUE(AI().CheckForObstacles({0, 0, 1}, 0.0f, 1.0 / 150, &yaw, Info())) << "no ground two steps on";
    EXPECT_EQ(yaw, 50.0f);
    EXPECT_FALSE(AI().CheckForObstacles({0, 0, -1}, 0.0f, 1.0 / 150, &yaw, Info())) << "ground behind";

    AI().SetState(Ai::kPatrol, Info());
    // DoMove takes no direction, so the heading towards the drop is given here.
    AI().mTargetVector = {0, 0, 1};
    AI().DoMove(Info(), 1.0 / 150);
    EXPECT_EQ(Info().speed, 0.0f) << "a patrolling creature stops at the drop";
}

TEST_F(AIProbes, FlyerPitchesAwayFromAWallFacingMinusZ)
{
    Walker({10, 5, 23}, true);
    McPoint3d turn;
    EXPECT_FALSE(AI().CheckForObstaclesFlying({0, 0, 1}, {0, 7, 0}, 1.0 / 150, &turn, 1.0f));
    EXPECT_EQ(turn.mX, -20.0f) << "its normal -z reads as a surface below: the nose rises";
    EXPECT_EQ(turn.mY, 7.0f) << "one axis replaced";
}

TEST_F(AIProbes, RavineOrHeightBetweenCreatureAndHero)
{
    const struct {
        McPoint3d creature, hero;
        bool ravine;
    } cases[] = {
        {{10, 0, 0}, {10, 0, 10}, false},
        {{10, 0, 0}, {10, 12.5f, 10}, true}, // out of reach up, over flat ground
        {{10, 0, 0}, {10, 12.0f, 10}, false},
        {{-30, 0, 10}, {-30, 0, 36}, true}, // the ravine halfway
    };
    for (const auto& c : cases) {
        Walker(c.creature);
        PlaceHero(c.hero);
        EXPECT_EQ(AI().CheckForRavine(), c.ravine) << c.hero.mY << " " << c.hero.mZ;
        TearDown();
        // Ending on SetUp leaves a world for GoogleTest's own TearDown after the body.
        SetUp();
    }
}

TEST_F(AIProbes, SideStepRoomAndTheHeroBehind)
{
    Walker({10, 0, 25});
    McVector side(0, 0, 1);
    // The vector goes in as a facing and comes back as the sideways step: +z becomes 5 along +x.
    EXPECT_TRUE(AI().CheckCanMoveDirection(side, 5.0f, false));
    EXPECT_FLOAT_EQ(side.mX, 5.0f);
    EXPECT_FLOAT_EQ(side.mZ, 0.0f);
    // Refilled because the last call overwrote it. With true the quarter turn goes the other way,
    // from +x to +z, and 25 + 6 passes the wall at 30.
    side = {1, 0, 0};
    EXPECT_FALSE(AI().CheckCanMoveDirection(side, 6.0f, true)) << "the wall is 5 to that side";

    PlaceHero({10, 0, 5});
    AI().SetOrientation({});
    Moves().SetOrientation(McPoint3d());
    AI().mTargetVector = {0, 0, 1};
    AI().SetState(Ai::kSwitchMoveToAttack, Info());
    // Half a turn either way is the same, so the sign is dropped.
    EXPECT_NEAR(std::fabs(AI().mAmountToTurn.mY), 180.0f, 1e-3f) << "the hero straight behind";
}
