#include "foundation/MfMemory.h"
#include "base/MfError.h"
#include "foundation/MfAddressSanitizer.h"
#include "foundation/MfArenaAllocated.h"
#include "foundation/MfQelMemArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// The recovery function of these tests. It stays registered for the life of the process, so it
// acts only while a test has armed it.
std::vector<MeMemoryRecoveryPriority> gRecoveryCalls;
void* gReserve = nullptr;
bool gArmed = false;
MeMemoryRecoveryPriority gReleaseAt = kMemoryRecoverySecond;

void TestRecovery(MeMemoryRecoveryPriority priority)
{
    if (!gArmed)
        return;
    gRecoveryCalls.push_back(priority);
    if (priority == gReleaseAt && gReserve) {
        MrFree(gReserve); // under the allocator's lock: it must be re-entrant
        gReserve = nullptr;
    }
}

class EngineHeap : public testing::Test {
protected:
    static void SetUpTestSuite() { MrRegisterRecoveryFunc(TestRecovery); }
    void SetUp() override
    {
        gRecoveryCalls.clear();
        gReserve = nullptr;
        gArmed = true;
    }
    void TearDown() override
    {
        gArmed = false;
        MrFree(gReserve);
    }
};

struct InArena : MxArenaAllocated {
    double mValue = 1.5;
};

} // namespace

TEST_F(EngineHeap, BlocksAreAlignedAndHoldTheirSize)
{
    MtULong before = MrTotalOfFreeBlocks();
    std::vector<void*> blocks;
    for (std::size_t size : {0, 1, 16, 31, 32, 33, 100, 4096, 65537}) {
        void* p = MrMalloc(size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 32, 0u);
        EXPECT_GE(MrGetBlockSize(p), size);
        std::memset(p, 0xAB, size);
        blocks.push_back(p);
    }
    EXPECT_EQ(MrLargestFreeBlock(), MrTotalOfFreeBlocks());
    for (void* p : blocks)
        MrFree(p);
    MrFree(nullptr);
    // All back, header-only remainders that splits in a used arena dropped included.
    EXPECT_EQ(MrTotalOfFreeBlocks(), before);
}

TEST_F(EngineHeap, ExhaustionAsksRecoveryAtPriorityZeroThenOneAndRetries)
{
    gReserve = MrMalloc(120000000);
    ASSERT_NE(gReserve, nullptr);
    void* big = MrMalloc(120000000);
    EXPECT_NE(big, nullptr);
    EXPECT_EQ(gRecoveryCalls, (std::vector{kMemoryRecoveryFirst, kMemoryRecoverySecond}));
    EXPECT_EQ(gReserve, nullptr);
    MrFree(big);
}

TEST_F(EngineHeap, RecoveryStopsAtTheFirstSuccessfulRetry)
{
    gReleaseAt = kMemoryRecoveryFirst;
    gReserve = MrMalloc(120000000);
    void* big = MrMalloc(120000000);
    gReleaseAt = kMemoryRecoverySecond;
    EXPECT_NE(big, nullptr);
    EXPECT_EQ(gRecoveryCalls, (std::vector{kMemoryRecoveryFirst}));
    MrFree(big);
}

TEST_F(EngineHeap, NothingRecoveredMeansNull)
{
    EXPECT_EQ(MrMalloc(kArenaSize), nullptr);
    EXPECT_EQ(gRecoveryCalls, (std::vector{kMemoryRecoveryFirst, kMemoryRecoverySecond}));
    EXPECT_TRUE(MrRecoverMemory(kMemoryRecoveryFirst));
}

TEST_F(EngineHeap, RequestsThatWouldWrapAreRefusedWithoutRecovery)
{
    MtULong before = MrTotalOfFreeBlocks();
    for (std::size_t size : {std::size_t(0xFFFFFFFF), std::size_t(0xFFFFFFE1), std::size_t(-1)})
        EXPECT_EQ(MrMalloc(size), nullptr) << size;
    EXPECT_TRUE(gRecoveryCalls.empty());
    EXPECT_EQ(MrTotalOfFreeBlocks(), before);
    // The largest request that rounds without wrapping is only too large for this arena.
    EXPECT_EQ(MrMalloc(0xFFFFFFE0), nullptr);
    EXPECT_EQ(gRecoveryCalls, (std::vector{kMemoryRecoveryFirst, kMemoryRecoverySecond}));
}

TEST_F(EngineHeap, ArenaClassesRaiseMemFullWhenTheArenaIsExhausted)
{
    InArena* object = new InArena;
    EXPECT_GE(MrGetBlockSize(object), sizeof(InArena));
    EXPECT_EQ(object->mValue, 1.5);
    delete object;
    delete[] new InArena[3];
    try {
        MxArenaAllocated::operator new(kArenaSize);
        FAIL() << "nothing raised";
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message, (McCatchMessage{kMemFullError, kNoQualifier}));
    }
}

TEST_F(EngineHeap, ThreadsShareTheArenaSafely)
{
    gArmed = false;
    // Each thread fills its blocks with its own byte and checks them before freeing: two threads
    // handed overlapping blocks would see each other's bytes.
    auto work = [](unsigned char mark, bool* clean) {
        unsigned seed = mark;
        std::vector<std::pair<unsigned char*, std::size_t>> live;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 1103515245u + 12345u;
            if (live.size() < 64 && (seed >> 16) % 2 == 0) {
                std::size_t size = 16 + (seed >> 8) % 4000;
                auto* p = static_cast<unsigned char*>(MrMalloc(size));
                if (p) {
                    std::memset(p, mark, size);
                    live.emplace_back(p, size);
                }
            } else if (!live.empty()) {
                auto [p, size] = live.back();
                for (std::size_t k = 0; k < size; ++k)
                    *clean = *clean && p[k] == mark;
                MrFree(p);
                live.pop_back();
            }
        }
        for (auto [p, size] : live)
            MrFree(p);
    };
    bool clean[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < 4; ++t)
        threads.emplace_back(work, static_cast<unsigned char>(t + 1), &clean[t]);
    work(1, &clean[0]);
    for (std::thread& thread : threads)
        thread.join();
    for (bool c : clean)
        EXPECT_TRUE(c);
}

#ifdef QUARVINE_ASAN
TEST(EngineHeapSanitizer, StrayAccessesAreReported)
{
    // Each touches a byte the caller was not given: freed memory, the rounding slack after the
    // bytes asked for, the header before them.
    const struct {
        const char* name;
        std::size_t size;
        std::ptrdiff_t at;
        bool free;
    } cases[] = {
        {"after free", 64, 3, true},
        {"past the end", 20, 20, false},
        {"before the start", 20, -1, false},
        {"a zero-byte block", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto touch = [&c] {
            auto* p = static_cast<volatile char*>(MrMalloc(c.size));
            if (c.free)
                MrFree(const_cast<char*>(p));
            p[c.at] = 1;
        };
        EXPECT_DEATH(touch(), "use-after-poison");
    }
}

namespace {

[[gnu::noinline]] void DropBlock(std::size_t size)
{
    void* volatile p = MrMalloc(size);
    static_cast<void>(p);
}

// Overwrites the stack below the caller, where a dropped pointer may linger.
[[gnu::noinline]] void ScrubStack()
{
    volatile char junk[16384];
    for (volatile char& c : junk)
        c = 0;
}

void* gKeptBlock = nullptr;

} // namespace

TEST(EngineHeapSanitizer, BlocksThatNothingReachesAreReportedAtExit)
{
    EXPECT_EXIT(
        {
            DropBlock(42);
            ScrubStack();
            std::exit(0);
        },
        testing::ExitedWithCode(23), "64-byte engine block");
    // Reaching the kept block must not end the search before the dropped one is judged.
    EXPECT_EXIT(
        {
            gKeptBlock = MrMalloc(42);
            DropBlock(200);
            ScrubStack();
            std::exit(0);
        },
        testing::ExitedWithCode(23), "224-byte engine block.*leaked in 1 block");
    EXPECT_EXIT(
        {
            gKeptBlock = MrMalloc(42);
            static_cast<void**>(gKeptBlock)[0] = MrMalloc(4000); // reached through a kept block
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
#endif
