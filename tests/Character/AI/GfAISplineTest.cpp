// The patrol along the script's spline paths: the set retimed to the creature's walk, path
// selection, the walk to a path's start and the path followed on the ground to its end.
#include "tests/Character/AI/AIWorld.h"

#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"
#include "tools/formats/MfSplineTableWriter.h"

namespace {

class AISpline : public AIWorld {
protected:
    // Two paths: (0, 0), (4, 3), (4, 11) and a second one of two keys; the times as written are
    // rewritten by the retiming.
    McAutoRefPtr<McMLOSISLKCubicSpline> Paths()
    {
        Write(
            "Data/paths.slb",
            MrSplineTableImage(
                {{{0, 0}, {1, 4}, {2, 4}}, {{0, 0}, {1, 3}, {2, 11}}, {{0, -5}, {1, -5}}, {{0, 0}, {1, 8}}}));
        return new McMLOSISLKCubicSpline(_McBaseString("Root/Data/paths.slb"));
    }
    // A patrolling creature at the origin that neither idles nor notices the far hero.
    void MakePatroller()
    {
        MtAIInfo info;
        info.mMinTimeToPatrol = info.mMaxTimeToPatrol = 30.0f;
        Make(info);
        PlaceHero({39, 0, -39});
        Step();
        ASSERT_EQ(AI().mState, Ai::kPatrol);
    }
};

} // namespace

TEST_F(AISpline, PathsAreRetimedToTheWalkAndChosenByNumber)
{
    MakePatroller();
    const McAutoRefPtr<McMLOSISLKCubicSpline> paths = Paths();
    AI().SetSplinePaths(paths, 2);
    EXPECT_EQ(AI().mSplineIndex, 2u) << "an index of a curve, not a path number";
    // At the walk's 4 units a second: 5 units, then 8.
    for (MtUInt8 curve : {0, 1}) {
        EXPECT_FLOAT_EQ(paths->GetSpline(curve).GetTime(1), 1.25f);
        EXPECT_FLOAT_EQ(paths->GetSpline(curve).GetTime(2), 3.25f);
    }
    EXPECT_FLOAT_EQ(paths->GetMaxTime(3), 2.0f);
    EXPECT_FLOAT_EQ(float(AI().mSplineDuration), 2.0f) << "the duration of path 1";
    EXPECT_EQ(Moves().mCurrentEntry.AnimID(), McIdentifier(kIdle)) << "the move is back as it was";
    AI().SetSplineIndex(0);
    EXPECT_EQ(AI().mSplineIndex, 0u);
    EXPECT_FLOAT_EQ(float(AI().mSplineDuration), 3.25f);
}

TEST_F(AISpline, ACreatureWalksToThePathsStartThenFollowsItOnTheGroundToItsEnd)
{
    MakePatroller();
    const McAutoRefPtr<McMLOSISLKCubicSpline> paths = Paths();
    AI().SetSplinePaths(paths, 2);
    AI().mPatrolOnSpline = true;
    Step();
    EXPECT_EQ(Info().keyFlag, 0x500000u) << "walking to the start at (-5, 0)";
    EXPECT_DOUBLE_EQ(AI().mSplineStartTime, 0.0);

    AI().SetSplineIndex(0);
    Step();
    const double begun = mTime;
    EXPECT_DOUBLE_EQ(AI().mSplineStartTime, begun) << "already at the start: the path begins";
    EXPECT_EQ(Info().keyFlag, 0x100000u);
    EXPECT_EQ(Info().speed, 0.0f) << "the path alone moves the creature";
    while (mTime < begun + 1.25)
        Step();
    EXPECT_NEAR(Moves().mPosition.mX, 4.0f, 0.05f);
    EXPECT_NEAR(Moves().mPosition.mZ, 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(Moves().mPosition.mY, 0.5f) << "standing on the floor";
    while (AI().mPatrolOnSpline)
        Step();
    EXPECT_GE(mTime, begun + 3.25);
    EXPECT_FLOAT_EQ(Moves().mPosition.mX, 4.0f) << "the path ends on its last key";
    EXPECT_FLOAT_EQ(Moves().mPosition.mZ, 11.0f);
    EXPECT_EQ(AI().mState, Ai::kPatrol) << "then a ground patrol";
}
