// Mesh target morphs: script play (snap, interpolate, wrap, one step per update), holding a
// target, the blend rules, and the blend cache's entries per morph.

#include "render/MfMeshTargetMorph.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfProcessManager.h"
#include "render/MfBlendedTargetCacheManager.h"

#include <gtest/gtest.h>

namespace {

// Opens the cache's table to the tests.
struct CacheAccess : McBlendedTargetCacheManager {
    using McCacheManager::AddCacheToList;
    using McCacheManager::Find;
    using McCacheManager::RemoveFromCache;
};

const McIdentifier kBlendType(MrFourCC("btch"));

MtTargetLink Link(float x, bool ignore = false)
{
    return {McPoint3d(x, 2 * x, 0.0f), ignore};
}

// Two vertices driven by links 0 and 1 (vertex 2 is left alone), and targets whose link 0
// stands at x = 0, 10, 20, ...
struct MorphFixture : ::testing::Test {
    MorphFixture() : mPoints(3, McPoint3d(-1, -1, -1)), mMorph(new McMeshTargetMorph(&mPoints))
    {
        mMorph->mIndexArray = {1, 0};
        for (float x : {0.0f, 10.0f, 20.0f})
            mMorph->mTargetArray.push_back({Link(x), Link(x + 1)});
    }
    // Starts the clock and returns its start.
    double Start()
    {
        mMorph->Render(nullptr);
        return mMorph->mStartTime;
    }
    float X(MtULong vertex) const { return mPoints[vertex].mX; }

    McPoint3dArray mPoints;
    McAutoRefPtr<McMeshTargetMorph> mMorph;
};

} // namespace

TEST_F(MorphFixture, ScriptSnapsInterpolatesAndWraps)
{
    mMorph->mDefaultScript = {{0, 0, false}, {1, 0, false}, {2, 0, false}};
    mMorph->Process(100.0, 0.01, nullptr);
    EXPECT_EQ(X(1), -1.0f); // nothing moves before the first draw

    const double t0 = Start();
    struct Step {
        double at; // seconds after the first draw
        float x;   // vertex 1, driven by link 0
    };
    const Step steps[] = {
        {0.0, 0.0f},    {0.125, 5.0f},  // from target 0 toward target 1
        {0.25, 10.0f},  {0.375, 15.0f}, // snapped to 1, on toward 2
        {0.5, 20.0f},   {0.625, 10.0f}, // snapped to 2, on toward 0
        {0.75, 0.0f},   {0.875, 5.0f},  // wrapped
        {1.375, 25.0f}, // over a step ahead: one step taken, the interpolation runs past its end
    };
    for (const Step& s : steps) {
        mMorph->Process(t0 + s.at, 0.01, nullptr);
        EXPECT_NEAR(X(1), s.x, 1e-3f) << s.at;
        EXPECT_NEAR(X(0), s.x + 1.0f, 1e-3f) << s.at;
        EXPECT_EQ(mPoints[2].mX, -1.0f);
    }
}

// The first draw starts the clock at the game time, the time the updates are given.
TEST_F(MorphFixture, TheClockStartsAtTheGameTime)
{
    McProcessManager manager;
    gProcessManager = &manager;
    manager.mTime = 5.0;
    mMorph->mDefaultScript = {{0, 0, false}, {1, 0, false}};
    EXPECT_EQ(Start(), 5.0);
    mMorph->Process(5.125, 0.0, nullptr);
    EXPECT_NEAR(X(1), 5.0f, 1e-3f);
    gProcessManager = nullptr;
}

TEST_F(MorphFixture, LinksIgnoredOnBothSidesKeepTheirSnappedPosition)
{
    mMorph->mTargetArray[1][1].mIgnore = true;
    mMorph->mTargetArray[2][1].mIgnore = true;
    mMorph->mDefaultScript = {{0, 0, false}, {1, 0, false}, {2, 0, false}};
    const double t0 = Start();
    mMorph->Process(t0 + 0.25, 0.01, nullptr); // snaps to target 1: vertex 0 takes 11
    mMorph->Process(t0 + 0.375, 0.01, nullptr);
    EXPECT_NEAR(X(1), 15.0f, 1e-3f);
    EXPECT_EQ(X(0), 11.0f);
}

TEST_F(MorphFixture, ScriptsOfFewerThanTwoEntriesDoNotPlay)
{
    const double t0 = Start();
    for (const std::vector<MtTargetScriptEntry>& script :
         {std::vector<MtTargetScriptEntry>{}, std::vector<MtTargetScriptEntry>{{2, 0, false}}}) {
        mMorph->mDefaultScript = script;
        for (double at : {0.0, 0.3, 0.6})
            EXPECT_TRUE(mMorph->Process(t0 + at, 0.01, nullptr));
        EXPECT_EQ(X(0), -1.0f);
        EXPECT_EQ(X(1), -1.0f);
    }
}

TEST_F(MorphFixture, HoldingAppliesTheChosenShapeOnEveryUpdate)
{
    mMorph->mPlayingDefault = false;
    mMorph->mRenderTarget = {0, 2, true};
    mMorph->Process(1.0, 0.01, nullptr);
    EXPECT_EQ(X(1), 10.0f); // midpoint of targets 0 and 2
    EXPECT_EQ(mMorph->mEndTime, 0.25);
    mPoints[1].mX = 99.0f;
    mMorph->Process(1.0, 0.01, nullptr);
    EXPECT_EQ(X(1), 10.0f);
    EXPECT_EQ(mMorph->mEndTime, 0.5);

    // Targets and vertices the morph does not have are skipped, not read.
    mMorph->mRenderTarget = {7, 0, false};
    mPoints[1].mX = 99.0f;
    mMorph->Process(1.0, 0.01, nullptr);
    EXPECT_EQ(X(1), 99.0f);
    mMorph->mIndexArray = {1, 40};
    mMorph->mRenderTarget = {1, 0, false};
    mMorph->Process(1.0, 0.01, nullptr);
    EXPECT_EQ(X(1), 10.0f);
}

TEST_F(MorphFixture, BlendRules)
{
    mMorph->mTargetArray = {{Link(2), Link(2, true), Link(2), Link(2, true)},
                            {Link(4), Link(4), Link(4, true), Link(4, true)}};
    const McMorphTarget blend = mMorph->GetBlendedTarget(0, 1);
    ASSERT_EQ(blend.size(), 4u);
    const struct {
        float x;
        bool ignore;
    } expected[] = {{3, false}, {4, false}, {2, false}, {4, true}};
    for (MtULong i = 0; i < 4; ++i) {
        EXPECT_EQ(blend[i].mPoint.mX, expected[i].x) << i;
        EXPECT_EQ(blend[i].mPoint.mY, 2 * expected[i].x) << i;
        EXPECT_EQ(blend[i].mIgnore, expected[i].ignore) << i;
    }
}

TEST_F(MorphFixture, BlendsAreCachedPerMorphCheckedOnAHitAndWithdrawnWhenTheMorphDies)
{
    McPoint3dArray otherPoints(3);
    McAutoRefPtr<McMeshTargetMorph> other = new McMeshTargetMorph(&otherPoints);
    other->mIndexArray = mMorph->mIndexArray;
    other->mTargetArray = mMorph->mTargetArray;

    McBlendedTargetCache* mine = McBlendedTargetCacheManager::Retrieve(0, 1, mMorph);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(McBlendedTargetCacheManager::Retrieve(0, 1, mMorph), mine);
    McBlendedTargetCache* theirs = McBlendedTargetCacheManager::Retrieve(0, 1, other);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    EXPECT_NE(McBlendedTargetCacheManager::Retrieve(1, 0, mMorph), mine);
    // Indices that share their low byte are other blends.
    EXPECT_NE(McBlendedTargetCacheManager::MakeBlendID(1, 0, 5),
              McBlendedTargetCacheManager::MakeBlendID(257, 0, 5));

    // A dumped blend is built again on its next use.
    mine->DumpCache();
    EXPECT_EQ(McBlendedTargetCacheManager::Retrieve(0, 1, mMorph), mine);
    ASSERT_NE(mine->mBlendedTarget, nullptr);
    EXPECT_EQ((*mine->mBlendedTarget)[0].mPoint.mX, 5.0f);

    // An entry of another pair under the identifier of this one is not handed out; the morph
    // blends the pair itself.
    const McIdentifier id = McBlendedTargetCacheManager::MakeBlendID(0, 2, mMorph->GetCacheIdentity());
    ASSERT_TRUE(CacheAccess::AddCacheToList(id, kBlendType, new McBlendedTargetCache(1, 2, mMorph)));
    EXPECT_EQ(McBlendedTargetCacheManager::Retrieve(0, 2, mMorph), nullptr);
    mMorph->mPlayingDefault = false;
    mMorph->mRenderTarget = {0, 2, true};
    mMorph->Process(0.0, 0.01, nullptr);
    EXPECT_EQ(X(1), 10.0f);
    CacheAccess::RemoveFromCache(id, kBlendType);

    const McIdentifier theirID = McBlendedTargetCacheManager::MakeBlendID(0, 1, other->GetCacheIdentity());
    other = nullptr;
    EXPECT_EQ(CacheAccess::Find(theirID, kBlendType), nullptr);
    const McIdentifier myID = McBlendedTargetCacheManager::MakeBlendID(0, 1, mMorph->GetCacheIdentity());
    EXPECT_EQ(CacheAccess::Find(myID, kBlendType), mine);
    mMorph = nullptr;
    EXPECT_EQ(CacheAccess::Find(myID, kBlendType), nullptr);
}
