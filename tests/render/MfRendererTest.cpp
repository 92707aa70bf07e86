/*
 * Drives the renderer over a small scene of logging objects and checks the order in which nodes
 * are drawn. A frame first walks the root at priority 0; the code a node returns either ends its
 * drawing or files it in a bucket, and the buckets are then drawn in ascending priority. Objects
 * add name@priority to a log, which the tests compare. Other tests cover who holds callbacks,
 * nodes and registered renderers, and what state remains after an error.
 */
#include "SceneTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfRenderNodeGroup.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Answers its first code once, then -1.
std::function<int(int)> Once(int code)
{
    // The flag lives in the returned function object, so it lasts across frames: in the next frame
    // the node no longer defers.
    return [code, used = false](int) mutable {
        if (used)
            return McRenderer::kDone;
        used = true;
        return code;
    };
}

// A transparent sprite: bucket 100 unless 100 is being drawn.
int Transparent(int priority)
{
    return priority == 100 ? McRenderer::kDone : 100;
}

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : mRenderer(new McRenderer()), mRoot(new McRenderNodeGroup())
    {
        McRendererDirector::sCurrentRenderer = mRenderer;
    }
    // The current renderer is static and would otherwise stay set after the fixture is gone.
    ~RendererTest() override { McRendererDirector::sCurrentRenderer = nullptr; }

    // Builds a logging node, by default under the root and with both flag bits set. The parent
    // link and the place in the list are separate, so the constructor gets the group and push_back
    // follows. The group holds the node; the returned pointer adds no reference.
    McRenderNode* Add(const std::string& name, std::function<int(int)> answer = {},
                      McRenderNodeGroup* group = nullptr, MtULong flags = 0x11)
    {
        group = group ? group : static_cast<McRenderNodeGroup*>(mRoot);
        auto* node =
            new McRenderNode(new LoggingObject(mLog, name, std::move(answer)), group, kNoIdentifier, flags);
        group->push_back(node);
        return node;
    }

    // Declared first so that it is destroyed last, after the root whose objects write to it.
    Log mLog;
    McAutoRefPtr<McRenderer> mRenderer;
    McAutoRefPtr<McRenderNodeGroup> mRoot;
};

TEST_F(RendererTest, RootWalkThenBucketsInAscendingOrder)
{
    Add("opaque");
    Add("sprite", Transparent);
    Add("later", Once(50));
    Add("hidden", {}, nullptr, 0x01);
    Add("disabled", {}, nullptr, 0x10);
    Add("sprite2", Transparent);
    // -1 means that no frame is being drawn; the priority returns to it after the last bucket.
    EXPECT_EQ(mRenderer->GetRenderPriority(), -1);
    mRenderer->Render(mRoot);
    EXPECT_EQ(mLog,
              (Log{"opaque@0", "sprite@0", "later@0", "sprite2@0", "later@50", "sprite@100", "sprite2@100"}));
    EXPECT_EQ(mRenderer->GetRenderPriority(), -1);

    // Buckets persist, their lists do not: the next frame draws the same.
    mLog.clear();
    mRenderer->Render(mRoot);
    // The node "later" has used up its one answer, so only the sprites still defer.
    EXPECT_EQ(mLog, (Log{"opaque@0", "sprite@0", "later@0", "sprite2@0", "sprite@100", "sprite2@100"}));
}

TEST_F(RendererTest, NullRootChangesNothing)
{
    mRenderer->Render(nullptr);
    EXPECT_EQ(mRenderer->GetRenderPriority(), -1);
    EXPECT_TRUE(mLog.empty());
}

struct DeferralCase {
    const char* name;
    std::vector<int> buckets; // made before the frame
    int firstCode;            // answered at the root walk
    int secondCode;           // answered where the first code filed the node
    Log firstFrame;
    Log secondFrame;
};

class RendererDeferral : public RendererTest, public ::testing::WithParamInterface<DeferralCase> {};

TEST_P(RendererDeferral, FilesTheNodeWhereTheCodeSays)
{
    const DeferralCase& c = GetParam();
    // A null callback makes the bucket with the default drawing.
    for (int priority : c.buckets)
        mRenderer->AddRenderPriorityCallback(priority, nullptr);
    // Counts calls: the first answers firstCode, the second secondCode, and from the third on the
    // node is done. Setting it to 99 before the second frame keeps the node from deferring anew,
    // so whatever is logged there after node@0 was carried over.
    int answers = 0;
    Add("node", [&](int) {
        ++answers;
        return answers == 1 ? c.firstCode : answers == 2 ? c.secondCode : McRenderer::kDone;
    });
    mRenderer->Render(mRoot);
    EXPECT_EQ(mLog, c.firstFrame);
    mLog.clear();
    answers = 99;
    mRenderer->Render(mRoot);
    EXPECT_EQ(mLog, c.secondFrame);
}

// -2 files the node one priority up (50 to 51). -3 files it at the next existing bucket (20 to
// 100), or one up when there is none (100 to 101); from the root walk it gives 1 even though
// bucket 20 exists. Code 10 returned at 50 lies behind the bucket being drawn, so the node waits
// and appears as node@10 in the second frame, while 50 returned at 50 draws again in the same
// frame.
INSTANTIATE_TEST_SUITE_P(
    Codes, RendererDeferral,
    ::testing::Values(
        DeferralCase{"NextPriorityFromBucket50", {}, 50, -2, {"node@0", "node@50", "node@51"}, {"node@0"}},
        DeferralCase{"NextBucketWithoutBucketZero", {20}, -3, -1, {"node@0", "node@1"}, {"node@0"}},
        DeferralCase{"NextBucketFrom20", {20}, 20, -3, {"node@0", "node@20", "node@100"}, {"node@0"}},
        DeferralCase{"NextBucketFromTheLast", {}, 100, -3, {"node@0", "node@100", "node@101"}, {"node@0"}},
        DeferralCase{"BelowTheCurrentWaitsAFrame", {}, 50, 10, {"node@0", "node@50"}, {"node@0", "node@10"}},
        DeferralCase{"SameBucketDrawsAgain", {}, 50, 50, {"node@0", "node@50", "node@50"}, {"node@0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, NodesDeferredToOneBucketDrawInDeferralOrder)
{
    Add("a", Once(70));
    Add("b", Once(30));
    Add("c", Once(70));
    mRenderer->Render(mRoot);
    EXPECT_EQ(mLog, (Log{"a@0", "b@0", "c@0", "b@30", "a@70", "c@70"}));
}

TEST_F(RendererTest, NodeIsDrawnAgainAsOftenAsItDefers)
{
    // Twelve answers of the priority being drawn, then done; twelve climbs of one, then done.
    int same = 0, climbs = 0;
    // At 40 the counter reaches 12 on the twelfth draw, which answers done, so same@40 is logged
    // twelve times; same@0 comes on top.
    Add("same", [&](int priority) {
        return priority == 0 ? 40 : ++same < 12 ? priority : McRenderer::kDone;
    });
    Add("climber", [&](int) { return ++climbs <= 12 ? McRenderer::kNextPriority : McRenderer::kDone; });
    mRenderer->Render(mRoot);
    const auto count = [&](const std::string& prefix) {
        return std::count_if(mLog.begin(), mLog.end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("same@40"), 12);
    EXPECT_EQ(count("climber@"), 13);
    EXPECT_EQ(mRenderer->GetRenderPriority(), -1);
}

class CountingCallback : public McRenderListCallback {
public:
    void Render(McRenderNodeList* list, McRenderer* renderer) override
    {
        ++mCalls;
        // Read before drawing, so it counts what was filed beforehand. The base class call below
        // does the drawing; without it the nodes would be missing from the log.
        mListSize = list->size();
        McRenderListCallback::Render(list, renderer);
    }
    int mCalls = 0;
    MtULong mListSize = 0;
};

TEST_F(RendererTest, BucketCallbacks)
{
    McAutoRefPtr<CountingCallback> other(new CountingCallback());
    mRenderer->AddRenderPriorityCallback(100, other); // bucket 100 keeps its transparent drawer
    // Held here too, so its counters can still be read after the bucket is removed.
    McAutoRefPtr<CountingCallback> thirty(new CountingCallback());
    mRenderer->AddRenderPriorityCallback(30, thirty);
    Add("a", Once(30));
    Add("b", Once(30));
    Add("sprite", Transparent);
    mRenderer->Render(mRoot);
    EXPECT_EQ(other->mCalls, 0);
    EXPECT_EQ(thirty->mCalls, 1);
    EXPECT_EQ(thirty->mListSize, 2u);
    EXPECT_EQ(mLog, (Log{"a@0", "b@0", "sprite@0", "a@30", "b@30", "sprite@100"}));

    mRenderer->RemoveRenderPriorityCallback(30);
    mRenderer->RemoveRenderPriorityCallback(30);
    mRenderer->Render(mRoot);
    EXPECT_EQ(thirty->mCalls, 1);
}

// Counts its own destruction.
class WatchedCallback : public McRenderListCallback {
public:
    explicit WatchedCallback(bool& destroyed) : mDestroyed(destroyed) {}
    ~WatchedCallback() override { mDestroyed = true; }
    bool& mDestroyed;
};

TEST_F(RendererTest, CallbackForAnExistingBucketStaysTheCallers)
{
    bool destroyed = false;
    // A plain pointer, so that only the renderer's references count. After the last removal it
    // dangles, and only the flag may be read.
    auto* callback = new WatchedCallback(destroyed);
    mRenderer->AddRenderPriorityCallback(100, callback);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(callback->mRefCount, 0);
    // Still whole: a new bucket takes it over.
    mRenderer->AddRenderPriorityCallback(60, callback);
    EXPECT_EQ(callback->mRefCount, 1);
    mRenderer->RemoveRenderPriorityCallback(60);
    EXPECT_TRUE(destroyed);
}

// Takes its node out of the root and drops the root's reference while drawing.
class SelfRemover : public McRenderObject {
public:
    explicit SelfRemover(McRenderNodeGroup* group) : mGroup(group) {}
    int Render(McRenderNode* node) override
    {
        auto it = std::find(mGroup->begin(), mGroup->end(), node);
        // The parent link goes first, while the group still has the node in its list; the erase
        // then drops that reference.
        node->SetParentNode(nullptr);
        mGroup->erase(it);
        ++mRendered;
        node->mFlags = 0x11; // still usable: the group holds it for the length of the call
        return McRenderer::kDone;
    }
    // Not counted: the group holds the node that holds this object, and a counted pointer back
    // would close a cycle.
    McRenderNodeGroup* mGroup;
    int mRendered = 0;
};

TEST_F(RendererTest, ChildRemovingItselfWhileDrawnLivesToTheEndOfItsCall)
{
    McAutoRefPtr<SelfRemover> remover(new SelfRemover(mRoot));
    mRoot->push_back(new McRenderNode(remover, mRoot));
    Add("after");
    mRenderer->Render(mRoot);
    EXPECT_EQ(remover->mRendered, 1);
    EXPECT_EQ(mRoot->size(), 1u);
    EXPECT_EQ(mLog, (Log{"after@0"})); // its place went to the next child, which is still drawn
}

TEST_F(RendererTest, ErrorFromANodePassesThrough)
{
    Add("thrower", [](int priority) -> int {
        if (priority == 60)
            MrThrow(kFileBad, kNoQualifier);
        return 60;
    });
    EXPECT_THROW(mRenderer->Render(mRoot), McCatchMessage);
    // The throw skips the return to -1 at the end of the frame, so the priority stays at the
    // bucket that failed.
    EXPECT_EQ(mRenderer->GetRenderPriority(), 60);
}

TEST(RendererDirector, RegistryKeepsTheFirstAndEmptiesOnStop)
{
    McAutoRefPtr<McRenderer> first(new McRenderer());
    McAutoRefPtr<McRenderer> second(new McRenderer());
    const McIdentifier main(MrFourCC("main"));
    EXPECT_TRUE(McRendererDirector::AddCountable(first, main));
    EXPECT_FALSE(McRendererDirector::AddCountable(second, main));
    EXPECT_EQ(McRendererDirector::GetCountable(main), first);
    EXPECT_EQ(McRendererDirector::GetCountable(MrFourCC("huds")), nullptr);
    McRendererDirector::sCurrentRenderer = first;
    // The local pointer, the registry and the current renderer hold one each; the stop call drops
    // the last two.
    EXPECT_EQ(first->mRefCount, 3);

    MrInitRendererDirector(true);
    EXPECT_EQ(McRendererDirector::sCurrentRenderer, nullptr);
    EXPECT_EQ(McRendererDirector::GetCountable(main), nullptr);
    EXPECT_EQ(first->mRefCount, 1);
}

} // namespace
