// The reward launcher on flat open ground: how many rewards of which kinds go out in which
// directions, their identifiers, their landing as pickups the hero can take, and its end.
#include "Character/GfRewards.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "tests/ProjectilesAndTools/ProjectileTestSupport.h"

#include <vector>

namespace {

using Rewards = ProjectileWorld;

// The game time handed to Process picks the number and kinds of rewards: 0.0 and 0.05 give the
// same three, 0.1 gives one and 0.2 gives two. A new launcher is used per time, so no choice
// carries over from the case before.
TEST_F(Rewards, TheGameTimeChoosesTheRewardsAndTheOpenDirectionsTheirThrows)
{
    // Index i of both lists describes the same reward, in the order the launcher stores them.
    struct Case {
        double time;
        std::vector<MtULong> ids;
        std::vector<float> throwX;
    };
    // The number runs on across kinds instead of restarting per kind: pe50 is followed by am51,
    // not am50. The throws are a horizontal speed of 6 times the x part of a direction, so about
    // -5.54 or 2.18 either way.
    const Case cases[] = {
        {0.0,
         {MrFourCC("pe50"), MrFourCC("am51"), MrFourCC("pe52")},
         {-6.0f * 0.92388f, -6.0f * 0.92388f, -6.0f * 0.36268f}},
        {0.05,
         {MrFourCC("pe50"), MrFourCC("am51"), MrFourCC("pe52")},
         {-6.0f * 0.92388f, -6.0f * 0.92388f, -6.0f * 0.36268f}},
        {0.1, {MrFourCC("am50")}, {-6.0f * 0.92388f}},
        {0.2, {MrFourCC("am50"), MrFourCC("am51")}, {-6.0f * 0.36268f, 6.0f * 0.36268f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        McAutoRefPtr<GcRewards> rewards = new GcRewards;
        rewards->LaunchRewards(McPoint3d(5, 0, 5));
        rewards->Process(c.time, kStep);
        ASSERT_EQ(rewards->mNumRewards, int(c.ids.size()));
        for (size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(rewards->mRewardID[i], McIdentifier(c.ids[i]));
            EXPECT_NEAR(rewards->mRewardVel[i].mX, c.throwX[i], 1e-5f);
            EXPECT_EQ(rewards->mRewardVel[i].mY, 20.0f);
            EXPECT_NE(GcNoLightDirector::Get(rewards->mRewardID[i], kNoIdentifier), nullptr);
            // The next case expects the same identifiers again; a reward left registered would
            // push its numbers on, as the following test shows.
            GcNoLightDirector::Remove(rewards->mRewardID[i], kNoIdentifier);
        }
    }
}

// At 0.2 the launcher would name its two rewards am50 and am51. With am50 held by another sprite,
// both numbers shift by one.
TEST_F(Rewards, ATakenIdentifierMovesTheNumberOn)
{
    const McAutoRefPtr<GcAnimSprite> other = new GcAnimSprite;
    GcNoLightDirector::AddAnimSprite(*other, MrFourCC("am50"), kNoIdentifier);
    McAutoRefPtr<GcRewards> rewards = new GcRewards;
    rewards->LaunchRewards(McPoint3d(5, 0, 5));
    rewards->Process(0.2, kStep);
    EXPECT_EQ(rewards->mRewardID[0], McIdentifier(MrFourCC("am51")));
    EXPECT_EQ(rewards->mRewardID[1], McIdentifier(MrFourCC("am52")));
}

TEST_F(Rewards, RewardsLandAsPickupsTheHeroTakesAndTheLauncherThenLeaves)
{
    McAutoRefPtr<GcRewards> rewards = new GcRewards;
    rewards->LaunchRewards(McPoint3d(5, 0, 5));
    mScheduler.Process();
    // The time 0.1 yields a single reward, so index 0 is the one to follow to the ground.
    rewards->Process(0.1, kStep);
    const double step = 1.0 / 150.0;
    int frames = 0;
    // The launcher drops its sprite pointer on landing, which ends the loop. The cap of 1000
    // frames, about 6.7 seconds, turns a reward that never lands into a failed time check instead
    // of a hang.
    while (rewards->mRewardSprite[0] && frames < 1000) {
        ++frames;
        rewards->Process(0.1, step);
    }
    EXPECT_NEAR(frames * step, 0.65, 0.02);
    const McPoint3d at = rewards->mRewardPos[0];
    EXPECT_NEAR(at.mY, 1.5f, 1e-4f) << "resting 1.5 above the floor";
    // A horizontal speed of 6 held for the 0.65 seconds of flight carries it 3.9 units from the
    // launch point.
    EXPECT_NEAR(MrDistanceBetweenPoints(at, McPoint3d(5, 0, 5), true), 3.9f, 0.1f);
    ASSERT_EQ(GcCollisionPhysicsGroup::sPickUpObjects.size(), 1u);
    EXPECT_EQ(GcCollisionPhysicsGroup::sPickUpObjects[0].mID, McIdentifier(MrFourCC("am50")));
    EXPECT_NE(GcNoLightDirector::Get(MrFourCC("am50"), kNoIdentifier), nullptr)
        << "still shown where it rests";

    McAutoRefPtr<GcCharacterMoveInterpreter> hero = new GcCharacterMoveInterpreter(kCont1, MrFourCC("are1"));
    hero->mObjectID = kCont1;
    // The sphere is centred on the landing point, so it is sure to overlap the pickup resting
    // there.
    McAutoRefPtr<GcBoundingSphere> body = new GcBoundingSphere(1.0f, at);
    std::unique_ptr<GcCollisionEvent> slot;
    ASSERT_TRUE(GcCollisionPhysicsGroup::CollisionWithPickUps(*hero, body, slot));
    EXPECT_EQ(slot->mObjectCollided, McIdentifier(MrFourCC("am50")));

    EXPECT_EQ(rewards->mRewardState, GcRewards::kRS_Firing) << "it leaves the frame after the landing";
    rewards->Process(0.1, step);
    EXPECT_EQ(rewards->mRewardState, GcRewards::kRS_NoReward);
    // The scheduler lets go of its reference in its own pass, not when the state changes; the
    // local pointer is then the one left.
    mScheduler.Process();
    EXPECT_EQ(rewards->mRefCount, 1) << "out of the frame loop";
}

} // namespace
