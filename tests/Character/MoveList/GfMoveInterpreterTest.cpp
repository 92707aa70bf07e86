// The move interpreter's shared part: the position rules, orientation and forward vector, the
// collision filter, timed moves, the holder's motion and the tweak binding.
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Area/GfTweak.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "tests/Character/MoveScriptLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Drives the move interpreter's shared part directly, with no game loop around it: a test builds
// its own interpreter, sets its state and compares what comes back. Mover fills in PlayDefault
// with an empty body and opens AdvanceInterpolation, so that a test can pass the clock times
// itself. Two tests also touch state outside the interpreter, the global process manager and the
// static tweak list, and put it back before they end.
class Mover : public GcMoveInterpreter {
public:
    Mover() : GcMoveInterpreter(MrFourCC("mov1"), MrFourCC("are1")) {}
    void PlayDefault(bool) override {}
    using GcMoveInterpreter::AdvanceInterpolation;
};

void ExpectPoint(const McPoint3d& actual, const McPoint3d& expected, const char* what)
{
    EXPECT_NEAR(actual.mX, expected.mX, 1e-5f) << what;
    EXPECT_NEAR(actual.mY, expected.mY, 1e-5f) << what;
    EXPECT_NEAR(actual.mZ, expected.mZ, 1e-5f) << what;
}

const McPoint3d kA{1, 2, 3}, kB{4, 5, 6};

TEST(MoveInterpreter, PositionRulesAndResets)
{
    struct Case {
        const char* name;
        std::vector<McPoint3d> positions;
        McPoint3d position, old, first, afterReset;
    };
    // In the tolerance case the old position proves the rule: had the second call counted as a
    // move, it would be A instead of the origin. The position itself would pass either way.
    const Case cases[] = {
        {"A B", {kA, kB}, kB, kA, kA, kA},
        // The third call finds A equal to the previous position and keeps it.
        {"A B A", {kA, kB, kA}, kA, kA, kA, kA},
        {"within tolerance", {kA, kA + 0.000005f}, kA, {}, kA, kA},
        // A remembered origin resets nothing.
        {"origin", {{}, kA}, kA, {}, {}, kA},
    };
    for (const Case& c : cases) {
        Mover mover;
        for (const McPoint3d& p : c.positions)
            mover.SetPosition(p, false);
        ExpectPoint(mover.mPosition, c.position, c.name);
        ExpectPoint(mover.mOldPosition, c.old, c.name);
        ExpectPoint(mover.mInitPosition, c.first, c.name);
        mover.ResetPosition();
        ExpectPoint(mover.mPosition, c.afterReset, c.name);
        // Moves away first, so that the return to the first position shows.
        mover.SetPosition(kB, false);
        mover.ResetInitPosition();
        ExpectPoint(mover.mPosition, GrSamePoint(c.first, {}) ? kB : c.first, c.name);
    }
}

TEST(MoveInterpreter, OrientationAndForwardVector)
{
    Mover mover;
    EXPECT_EQ(mover.GetForwardVector().mZ, 0.0f);
    mover.SetOrientation(270.0f);
    // 270 degrees are brought within half a turn of zero before the change to radians: 270 - 360 =
    // -90, times 0.017453292 gives about -1.5708.
    EXPECT_FLOAT_EQ(mover.mEulerAngles.mY, -90.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(mover.GetForwardVector().mX, -1.0f);
    EXPECT_NEAR(mover.GetForwardVector().mZ, 0.0f, 1e-7f);
    EXPECT_NE(mover.GetForwardVector().mZ, 0.0f); // the product of the rotations, not the closed form

    mover.SetOrientation(McPoint3d(30.0f, 0.0f, 0.0f));
    EXPECT_NEAR(mover.GetForwardVector().mX, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(mover.GetForwardVector().mY, -0.5f);
    EXPECT_NEAR(mover.GetForwardVector().mZ, 0.866025f, 1e-6f);
    mover.SetOrientation(McPoint3d(0.0f, 0.0f, 75.0f));
    EXPECT_FLOAT_EQ(mover.GetForwardVector().mZ, 1.0f);
    mover.SetOrientation(McVector(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(mover.GetForwardVector().mZ, 1.0f);
}

TEST(MoveInterpreter, CollisionFilter)
{
    const McIdentifier other{MrFourCC("othr")}, exception{MrFourCC("exc1")};
    Mover mover;
    mover.AddIgnoreCollisionsWith(other);
    mover.AddIgnoreCollisionsWith(other);
    mover.AddIgnoreCollisionsWith(kCont1);
    // One removal undoes only one of the two additions, so the first case still finds `other`
    // ignored.
    mover.RemoveIgnoreCollisionsWith(other);
    mover.AddIgnoreIgnoreCollisionsWith(exception);
    struct Case {
        bool all;
        McIdentifier id;
        _GcCollisionObjectType kind;
        bool ignored;
    };
    // With the flag for all collisions off, the ignore list decides. With it on, a listed object
    // can still collide: `other` as a character and kCont1 are both on the list, yet both give
    // false, as does the exception.
    const Case cases[] = {
        {false, other, kMoveableObj, true},           {false, kCont1, kCharacter, true},
        {false, exception, kMoveableObj, false},      {true, other, kCharacter, false},
        {true, MrFourCC("any "), kMoveableObj, true}, {true, exception, kMoveableObj, false},
        {true, kCont1, kMoveableObj, false},
    };
    for (const Case& c : cases) {
        mover.mIgnoreAllCollisions = c.all;
        EXPECT_EQ(mover.IgnoreCollisionsWith(c.id, c.kind), c.ignored) << c.all << " " << c.id.mIdentifier;
    }
}

TEST(MoveInterpreter, TimedMovesEndWithTheirEvent)
{
    MoveScriptLog log;
    McProcessManager manager;
    gProcessManager = &manager;
    // Interpolate takes its start time from here, so the moves below all begin at 10, even after
    // the steps have gone on to 12.5.
    manager.mTime = 10.0;
    Mover mover;
    mover.SetPosition(kA, false);
    mover.Interpolate(kA + 2.0f, 2.0);
    mover.AdvanceInterpolation(10.0);
    ExpectPoint(mover.mPosition, kA, "no time elapsed");
    mover.AdvanceInterpolation(11.0);
    ExpectPoint(mover.mPosition, kA + 1.0f, "half way");
    EXPECT_TRUE(MoveScriptLog::Events().empty());
    mover.AdvanceInterpolation(12.5);
    ExpectPoint(mover.mPosition, kA + 2.0f, "end");
    EXPECT_FALSE(mover.mInterpObj);
    EXPECT_EQ(MoveScriptLog::Events(),
              (std::vector<std::pair<MtLong, MtLong>>{{12, MtLong(MrFourCC("mov1"))}}));

    // Cancelled moves go back to their start; stopped ones stay, and neither raises the event.
    const McPoint3d start = kA + 2.0f;
    mover.Interpolate(kB, 4.0);
    mover.AdvanceInterpolation(11.0);
    mover.CancelInterpolate();
    ExpectPoint(mover.mPosition, start, "cancelled");
    mover.Interpolate(kB, 4.0);
    mover.AdvanceInterpolation(12.0);
    mover.StopInterpolate();
    mover.CancelInterpolate();
    // Two of four seconds have passed: halfway from (3, 4, 5) to (4, 5, 6) is (3.5, 4.5, 5.5). The
    // cancel after the stop finds no move left to undo.
    ExpectPoint(mover.mPosition, start + (kB - start) * 0.5f, "stopped");
    EXPECT_EQ(MoveScriptLog::Events().size(), 1u);
    // A move of no duration ends on its first step.
    mover.Interpolate(kA, 0.0);
    mover.AdvanceInterpolation(10.0);
    ExpectPoint(mover.mPosition, kA, "no duration");
    EXPECT_EQ(MoveScriptLog::Events().size(), 2u);
    // The manager is a local, so the global must not keep pointing at it.
    gProcessManager = nullptr;
}

TEST(MoveInterpreter, HolderMotionAppliesOnce)
{
    Mover holder, held;
    holder.mMotion = {1.0f, 0.0f, 2.0f};
    held.mHolder = &holder;
    EXPECT_TRUE(held.PreProcess(0.0, 0.0));
    EXPECT_TRUE(held.PreProcess(0.0, 0.0));
    // The test leaves the holder's motion in place between the two calls, so adding it each time
    // would give (2, 0, 4).
    ExpectPoint(held.mPosition, {1.0f, 0.0f, 2.0f}, "held");
}

TEST(MoveInterpreter, TweakEditsAreAcceptedOnceAndWithdrawnWithTheInterpreter)
{
    GcTweak::sData.clear();
    {
        Mover mover;
        mover.SetPosition(kA, false);
        mover.SetTweakable("a name long enough to be cut by the formatter");
        // After the service's two step entries: x, y, z.
        ASSERT_EQ(GcTweak::sData.size(), 5u);
        // The entry points straight into the mover, so an edit changes mPosition at once.
        // UpdateTweaks then notices the difference, reports it once and brings mOldPosition along.
        EXPECT_EQ(GcTweak::sData[3].mFloatValue, &mover.mPosition.mY);
        EXPECT_FALSE(mover.UpdateTweaks());
        *GcTweak::sData[3].mFloatValue += 1.0f;
        EXPECT_TRUE(mover.UpdateTweaks());
        EXPECT_FALSE(mover.UpdateTweaks());
        ExpectPoint(mover.mPosition, {1, 3, 3}, "tweaked");
        ExpectPoint(mover.mOldPosition, {1, 3, 3}, "tweaked");
    }
    // The destroyed mover leaves its entries in the list but clears their pointers, which would
    // otherwise dangle. The first two entries belong to the service and are skipped.
    for (std::size_t i = 2; i < GcTweak::sData.size(); ++i)
        EXPECT_EQ(GcTweak::sData[i].mFloatValue, nullptr);
    GcTweak::sData.clear();
}

} // namespace
