#include "MfFileFixture.h"

#include "foundation/MfArenaAllocated.h"
#include "foundation/MfCachedMemoryStream.h"
#include "foundation/MfFileCacheManager.h"
#include "platform/clock/MfTimeGetTime.h"
#include "tests/support/MfArenaSqueeze.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
// A cache object that counts its loads and dumps.
class McCountingCache : public McCacheObject {
public:
    void UpdateCache() override
    {
        if (!mPresent)
            ++mLoads;
        mPresent = true;
    }
    void DumpCache() override { mPresent = false; }

    bool mPresent = false;
    int mLoads = 0;
};

class McTestCache : public McCacheManager {
public:
    using McCacheManager::AddCacheToList;
    using McCacheManager::Find;
    using McCacheManager::PurgeCache;
    using McCacheManager::Retrieve;
};

DWORD gNow = 0;
} // namespace

class CacheManagerTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        MrSetTimeSource([] { return gNow; });
    }
    void TearDown() override
    {
        McTestCache::PurgeCache();
        MrSetTimeSource({});
        MfFileFixture::TearDown();
    }
};

TEST_F(CacheManagerTest, KeysMixBothIdentifiers)
{
    EXPECT_EQ(McCacheManager::MakeKey(McIdentifier(1), McIdentifier(0)), 2003157003u);
    EXPECT_EQ(McCacheManager::MakeKey(McIdentifier(0), McIdentifier(0)), 0u);
}

TEST_F(CacheManagerTest, GarbageCollectionGoesByIdleTime)
{
    auto* recent = new McCountingCache;
    auto* idle = new McCountingCache;
    auto* old = new McCountingCache;
    auto* exactFive = new McCountingCache;
    auto* exactTen = new McCountingCache;
    auto* sixSeconds = new McCountingCache;
    const std::pair<McCountingCache*, DWORD> retrieved[] = {{recent, 17000},   {idle, 13000},
                                                            {old, 8000},       {exactFive, 15000},
                                                            {exactTen, 10000}, {sixSeconds, 14000}};
    MtULong id = 1;
    for (auto [object, at] : retrieved) {
        ASSERT_TRUE(McTestCache::AddCacheToList(McIdentifier(id), McIdentifier(MrFourCC("test")), object));
        gNow = at;
        EXPECT_EQ(McTestCache::Retrieve(McIdentifier(id++), McIdentifier(MrFourCC("test"))), object);
    }
    gNow = 20000;
    McCacheManager::GarbageCollect(kMemoryRecoveryFirst);
    EXPECT_TRUE(recent->mPresent);
    EXPECT_FALSE(idle->mPresent);
    EXPECT_TRUE(exactFive->mPresent);
    EXPECT_FALSE(exactTen->mPresent);
    EXPECT_FALSE(sixSeconds->mPresent);
    EXPECT_EQ(McTestCache::Retrieve(McIdentifier(3), McIdentifier(MrFourCC("test"))), nullptr);
    EXPECT_EQ(McTestCache::Retrieve(McIdentifier(2), McIdentifier(MrFourCC("test"))), idle);
    EXPECT_EQ(idle->mLoads, 2);
    EXPECT_EQ(McTestCache::Retrieve(McIdentifier(5), McIdentifier(MrFourCC("test"))), exactTen);

    // Kept, the six-second object stays dumped and keeps its access time: the next collection
    // past its tenth idle second drops it, while the others stay.
    EXPECT_EQ(McTestCache::Find(McIdentifier(6), McIdentifier(MrFourCC("test"))), sixSeconds);
    EXPECT_EQ(sixSeconds->mLoads, 1);
    gNow = 24500;
    McCacheManager::GarbageCollect(kMemoryRecoveryFirst);
    EXPECT_EQ(McTestCache::Find(McIdentifier(6), McIdentifier(MrFourCC("test"))), nullptr);
    EXPECT_EQ(McTestCache::Find(McIdentifier(4), McIdentifier(MrFourCC("test"))), exactFive);
    EXPECT_EQ(McTestCache::Find(McIdentifier(2), McIdentifier(MrFourCC("test"))), idle);

    McCacheManager::GarbageCollect(kMemoryRecoverySecond);
    for (MtULong i = 1; i <= 6; ++i)
        EXPECT_EQ(McTestCache::Retrieve(McIdentifier(i), McIdentifier(MrFourCC("test"))), nullptr);
}

TEST_F(CacheManagerTest, PairsAreComparedNotOnlyTheirKeys)
{
    auto* first = new McCountingCache;
    EXPECT_TRUE(McTestCache::AddCacheToList(McIdentifier(7), McIdentifier(8), first));
    EXPECT_FALSE(McTestCache::AddCacheToList(McIdentifier(7), McIdentifier(8), new McCountingCache));

    // The high bytes weigh 131 and 1: (0x01000000, 0) and (0, 0x83000000) share the key 131.
    const McIdentifier id(0x01000000), type(0x83000000);
    ASSERT_EQ(McCacheManager::MakeKey(id, McIdentifier(0)), McCacheManager::MakeKey(McIdentifier(0), type));
    auto* one = new McCountingCache;
    auto* other = new McCountingCache;
    EXPECT_TRUE(McTestCache::AddCacheToList(id, McIdentifier(0), one));
    EXPECT_TRUE(McTestCache::AddCacheToList(McIdentifier(0), type, other));
    EXPECT_EQ(McTestCache::Retrieve(id, McIdentifier(0)), one);
    EXPECT_EQ(McTestCache::Retrieve(McIdentifier(0), type), other);
    EXPECT_EQ(McTestCache::Retrieve(McIdentifier(7), McIdentifier(8)), first);
}

TEST_F(CacheManagerTest, CachedStreamsShareTheFilesBytes)
{
    Write("cached.bin", "0123456789");
    McFileManagerStream* first = McFileManager::Open("Root/cached.bin", kReadAccess | kHintMemoryStream);
    McFileManagerStream* second = McFileManager::Open("Root/cached.bin", kReadAccess | kHintMemoryStream);
    EXPECT_EQ(first->Length(), 10u);
    first->SetPosition(2);
    EXPECT_EQ(first->PutRaw("ab", 2), 2u);
    first->SetPosition(8);
    EXPECT_EQ(first->PutRaw("xyz", 3), 2u); // never past the file's size
    EXPECT_EQ(first->Length(), 10u);
    char out[16] = {};
    EXPECT_EQ(second->GetRaw(out, 16), 10u);
    EXPECT_EQ(std::string(out), "01ab4567xy");
    EXPECT_EQ(Read("cached.bin").size(), 10u);

    // Dropped by garbage collection, the entry comes back from the file.
    McCacheManager::GarbageCollect(kMemoryRecoverySecond);
    second->SetPosition(0);
    EXPECT_EQ(second->GetRaw(out, 4), 4u);
    EXPECT_EQ(std::string(out, 4), "0123");
    McFileManager::Close(first);
    McFileManager::Close(second);

    EXPECT_EQ(MrRaised([] { McFileManager::Open("Root/absent.bin", kReadAccess | kHintMemoryStream); }),
              kFileOpen);
    EXPECT_FALSE(std::filesystem::exists(mRoot / "absent.bin"));
}

namespace {

// Names the step about to run on stderr, so a death test's child that dies shows the last one
// it began.
void Step(const char* what)
{
    std::fprintf(stderr, "expecting: %s\n", what);
}

// Ends the child when its step's result is wrong.
void Holds(bool result)
{
    if (!result) {
        std::fprintf(stderr, "it did not\n");
        std::exit(1);
    }
}

// The first call that finds the arena dry may be the one that would first use the cache's table:
// the allocator's recovery must not build it then. A recovery that does asks the arena again and
// recurses until the child's stack runs out.
[[noreturn]] void RunDryBeforeTheTablesFirstUse()
{
    MrInitCacheManager(false);
    const McIdentifier type(MrFourCC("test"));
    auto* cached = new McCountingCache;
    {
        Step("the arena made dry, its refusals recovering before the cache's table is made");
        const McArenaSqueeze full(0);
        Step("an allocation in the dry arena raises kMemFullError");
        Holds(MrRaised([] { MxArenaAllocated::operator new(64); }) == kMemFullError);
        Step("an addition to the cache in the dry arena raises kMemFullError");
        Holds(MrRaised([&] { McTestCache::AddCacheToList(McIdentifier(1), type, new McCountingCache); }) ==
              kMemFullError);
    }
    // Made once there is room, the table is emptied by the next refusal.
    Step("the cache takes an object once there is room");
    Holds(McTestCache::AddCacheToList(McIdentifier(2), type, cached));
    {
        Step("the arena made dry again, its refusals recovering with the table made");
        const McArenaSqueeze full(0);
        Step("an allocation in the dry arena raises kMemFullError");
        Holds(MrRaised([] { MxArenaAllocated::operator new(64); }) == kMemFullError);
    }
    Step("the refusals' recovery emptied the table");
    Holds(!McTestCache::Retrieve(McIdentifier(2), type));
    std::exit(0);
}

} // namespace

TEST(CacheManagerDeathTest, AnArenaThatRunsDryBeforeTheTablesFirstUseRaises)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: the table is not made yet
    EXPECT_EXIT(RunDryBeforeTheTablesFirstUse(), testing::ExitedWithCode(0), "")
        << "the child's last line names the step that failed or that it died in";
    GTEST_FLAG_SET(death_test_style, style);
}
