// The AI's turning arithmetic: the turn toward a goal, the largest axis, the rate, one step of
// a turn and the orientation of a direction.
#include "Character/AI/GfCharacterAIController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Ai = GcCharacterAIController;

// A unit direction lying flat, the given number of degrees from +z toward +x: Yawed(90) is (1, 0,
// 0) to within rounding. Against a heading of +z, the turn toward it therefore equals the
// argument.
McVector Yawed(float degrees)
{
    const float r = degrees * 0.017453292f;
    return {std::sin(r), 0.0f, std::cos(r)};
}

TEST(AITurning, FlatTurnHasASevenDegreeDeadZoneAndASign)
{
    // The last row faces +x, a yaw of 90; its goal flattens to +z, a yaw of 0, so the turn is -90.
    const struct {
        McVector heading, goal;
        float turn;
    } cases[] = {
        {{0, 0, 1}, Yawed(6.99f), 0.0f},
        {{0, 0, 1}, Yawed(7.1f), 7.1f},
        {{0, 0, 1}, Yawed(-7.1f), -7.1f},
        {{0, 0, 1}, Yawed(90.0f), 90.0f},
        {{0, 0, 1}, Yawed(-120.0f), -120.0f},
        {{0, 0, 1}, {0, 0, -1}, 180.0f}, // straight behind: the one-degree test says +
        {{1, 0, 0}, {0, 5, 1}, -90.0f},  // the goal's height does not count
    };
    for (const auto& c : cases) {
        // GetAmountToTurn rewrites its goal in place, so each row hands over a copy and then
        // checks what was left in it.
        McVector goal = c.goal;
        EXPECT_NEAR(Ai::GetAmountToTurn(c.heading, goal), c.turn, 1e-3f) << c.goal.mX << " " << c.goal.mZ;
        EXPECT_EQ(goal.mY, 0.0f);
        EXPECT_NEAR(std::sqrt(MrDotProduct(goal, goal)), 1.0f, 1e-6f) << "the goal is left flat and unit";
    }
    McVector up(0, 1, 0);
    EXPECT_EQ(Ai::GetAmountToTurn({0, 0, 1}, up), 0.0f);
    EXPECT_EQ(up.mZ, 1.0f) << "a goal without horizontal extent becomes +z";
}

TEST(AITurning, LargestAxisKeepsItsSignAndBreaksTies)
{
    // Sizes are compared without sign and the winner comes back with it. On a tie y beats x, as
    // here, and x beats z, as in the next row.
    EXPECT_EQ(Ai::GetMaxAngle({10, -10, 5}), -10.0f);
    EXPECT_EQ(Ai::GetMaxAngle({3, 2, -3}), 3.0f);
    EXPECT_EQ(Ai::GetMaxAngle({1, 2, -7}), -7.0f);
    EXPECT_EQ(Ai::GetMaxAngle({-4, 2, 0}), -4.0f);
    EXPECT_EQ(Ai::GetMaxAngle({0, 0, 0}), 0.0f);
}

TEST(AITurning, RateCoversTheAngleInTheTime)
{
    // The rate is a size without direction: 30 degrees in 0.5 seconds is 60, although the turn is
    // negative.
    EXPECT_FLOAT_EQ(Ai::GetInterpolationRate(-30.0f, 1.0 / 150, 0.5), 60.0f);
    EXPECT_FLOAT_EQ(Ai::GetInterpolationRate(90.0f, 0.0, 2.0), 45.0f) << "no step: the turn's average";
    EXPECT_EQ(Ai::GetInterpolationRate(10.0f, 1.0 / 150, 0.0), std::numeric_limits<float>::infinity());
}

TEST(AITurning, OneStepNeverPassesTheTurnsEnd)
{
    McPoint3d o, turn(0, 10, 0);
    int steps = 0;
    // The loop ends only on an exact 0, so the last step must leave no rounding residue. 90 a
    // second over 1/150 is 0.6: sixteen steps cover 9.6 and the seventeenth the last 0.4. The
    // limit of 100 turns a missed end into a failure instead of a hang.
    while (turn.mY != 0.0f && steps < 100) {
        Ai::ChooseMovement(1.0 / 150, &o, &turn, 90.0f, Ai::kTurnAll);
        ++steps;
    }
    EXPECT_EQ(steps, 17) << "0.6 a step, the last covers what is left";
    EXPECT_FLOAT_EQ(o.mY, 10.0f);

    o = {0, 5, 0};
    // A negative turn takes its direction from the turn itself, as the rate stays positive: 75
    // steps of 0.4 lead from 5 to -25. Their rounding adds up, hence the tolerance below.
    turn = {0, -30, 0};
    while (turn.mY != 0.0f)
        Ai::ChooseMovement(1.0 / 150, &o, &turn, 60.0f, Ai::kTurnAll);
    EXPECT_NEAR(o.mY, -25.0f, 1e-4f);

    o = {};
    turn = {4, 4, 4};
    // With the yaw flag alone, x and z keep both their orientation and their outstanding turn.
    Ai::ChooseMovement(1.0 / 150, &o, &turn, 60.0f, Ai::kTurnYaw);
    EXPECT_EQ(o.mX, 0.0f);
    EXPECT_EQ(o.mZ, 0.0f);
    EXPECT_EQ(turn.mX, 4.0f);
    EXPECT_FLOAT_EQ(o.mY, 0.4f);

    // The orientation still holds the 0.4 of the step before, so this turn ends at 25.4.
    turn = {0, 25, 0};
    Ai::ChooseMovement(1.0 / 150, &o, &turn, std::numeric_limits<float>::infinity(), Ai::kTurnAll);
    EXPECT_FLOAT_EQ(o.mY, 25.4f) << "an unbounded rate finishes in one step";
    EXPECT_EQ(turn.mY, 0.0f);
}

TEST(AITurning, OrientationOfADirection)
{
    // Yaw is measured from +z toward +x. In the first row z is 0, so the pitch is 90; measured
    // against the whole horizontal length it would be 45.
    const struct {
        McVector direction;
        McPoint3d angles;
    } cases[] = {
        {{1, 1, 0}, {90, 90, 0}}, // pitch against |z| alone
        {{0, 0, -2}, {0, 180, 0}},
        {{3, 0, 3}, {0, 45, 0}},
        {{0, 0, 0}, {0, 0, 0}}, // nothing faces +z
    };
    for (const auto& c : cases) {
        McVector v = c.direction;
        McPoint3d o;
        Ai::CalculateOrientation(&v, &o);
        EXPECT_NEAR(o.mX, c.angles.mX, 1e-3f);
        EXPECT_NEAR(o.mY, c.angles.mY, 1e-3f);
        EXPECT_EQ(o.mZ, 0.0f);
    }
}

} // namespace
