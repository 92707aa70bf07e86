/*
 * Checks a first-fit arena allocator through the payload offsets, block sizes and available byte
 * counts it reports. The tests build private arenas on 32-byte aligned buffers, so offsets can be
 * worked out by hand: a block is a 32-byte header followed by its payload, and requests round up
 * to multiples of 32. Fixed scenarios cover splitting, merging, address order and refused
 * requests. The last test drives the arena and a map-based model of the same rules side by side
 * with pseudo-random workloads and compares their answers as they go.
 */
#include "foundation/MfQelMemArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// A private arena of a given size on a 32-byte aligned buffer.
class PrivateArena {
public:
    // The 32 extra bytes leave room for alignment, which can skip up to 31 bytes at the front.
    explicit PrivateArena(MtULong size) : mBuffer(new unsigned char[size + 32])
    {
        auto address = reinterpret_cast<std::uintptr_t>(mBuffer.get());
        // The outer % 32 keeps an aligned address in place: a remainder of 16 skips 16 bytes,
        // while a remainder of 0 gives 32 % 32 = 0 instead of 32.
        mStart = mBuffer.get() + ((32 - address % 32) % 32);
        mArena.Initialize(mStart, mStart + size);
    }
    McQelMemArena& operator*() { return mArena; }
    McQelMemArena* operator->() { return &mArena; }
    // Distance from the aligned start, so the first payload is at 32. The pointer must lie in this
    // arena; null has no meaningful offset.
    MtULong Offset(const void* p) const { return MtULong(static_cast<const unsigned char*>(p) - mStart); }

private:
    // Owns the bytes mArena works in. Being declared first, it is destroyed after mArena.
    std::unique_ptr<unsigned char[]> mBuffer;
    unsigned char* mStart;
    McQelMemArena mArena;
};

} // namespace

TEST(QelMemArena, SplitsRoundsAndDropsHeaderOnlyRemaindersUntilTheBlockIsFreed)
{
    struct Case {
        const char* name;
        std::size_t request;
        bool granted;
        MtULong blockSize; // recorded payload size
        MtULong available; // free payloads + headers afterwards
    };
    // A 1,024-byte arena starts as one free block with a payload of 992.
    const Case cases[] = {
        {"zero bytes", 0, true, 0, 1024 - 32},
        {"one byte rounds to 32", 1, true, 32, 1024 - 64},
        {"32 stays 32", 32, true, 32, 1024 - 64},
        {"33 rounds to 64", 33, true, 64, 1024 - 96},
        {"whole payload", 992, true, 992, 0},
        {"a remainder of exactly one header is dropped", 960, true, 960, 0},
        {"larger than the arena", 993, false, 0, 1024},
        {"wraps past 32 bits", 0xFFFFFFFFu, false, 0, 1024},
        {"just wraps past 32 bits", 0xFFFFFFE1u, false, 0, 1024},
        {"beyond 32 bits", std::size_t(1) << 40, false, 0, 1024},
    };
    // Each row gets a fresh arena, so its numbers don't depend on the rows before it. For one
    // byte, 32 of header and 32 of payload are gone, which leaves 1024 - 64 = 960.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateArena arena(1024);
        EXPECT_EQ(arena->GetAvailableMemory(), 1024u);
        void* p = arena->AllocateBlock(c.request);
        EXPECT_EQ(p != nullptr, c.granted);
        // Runs for refused requests too, where p is null and the expected size is 0.
        EXPECT_EQ(McQelMemArena::GetBlockSize(p), c.blockSize);
        EXPECT_EQ(arena->GetAvailableMemory(), c.available);
        if (p) {
            EXPECT_EQ(arena.Offset(p), 32u);
            arena->FreeBlock(p);
            EXPECT_EQ(arena->GetAvailableMemory(), 1024u) << "a dropped remainder comes back with its block";
            // Fits only if the whole arena is one free block again, including a remainder dropped
            // by the split.
            EXPECT_EQ(arena->AllocateBlock(992), p);
        }
    }
}

// Tries all 120 orders of freeing five blocks. The order array must start sorted, because
// next_permutation stops after the last ascending arrangement. The request for 0 bytes adds a
// block that is nothing but a header.
TEST(QelMemArena, FreeingInAnyOrderMergesBackToOneBlock)
{
    std::array<int, 5> order{0, 1, 2, 3, 4};
    const std::size_t sizes[5] = {10, 64, 100, 0, 200};
    do {
        PrivateArena arena(4096);
        void* blocks[5];
        for (int i = 0; i < 5; ++i)
            blocks[i] = arena->AllocateBlock(sizes[i]);
        for (int i : order)
            arena->FreeBlock(blocks[i]);
        // This total counts headers as well as payloads, so it would reach 4096 even with the
        // space still in pieces. The allocation of 4064 bytes below is what proves the merging.
        ASSERT_EQ(arena->GetAvailableMemory(), 4096u);
        void* whole = arena->AllocateBlock(4096 - 32);
        ASSERT_NE(whole, nullptr) << "free neighbours were not merged";
        EXPECT_EQ(arena.Offset(whole), 32u);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(QelMemArena, FirstFitTakesTheLowestAddressThatFits)
{
    PrivateArena arena(4096);
    void* a = arena->AllocateBlock(32);
    void* b = arena->AllocateBlock(32);
    void* c = arena->AllocateBlock(128);
    void* d = arena->AllocateBlock(32);
    // b and d stay in use, so a, c and the free tail can't merge. Freeing c before a makes the
    // order of freeing differ from the address order.
    arena->FreeBlock(c);
    arena->FreeBlock(a);
    EXPECT_EQ(arena->AllocateBlock(100), c); // a is too small
    EXPECT_EQ(arena->AllocateBlock(1), a);
    void* e = arena->AllocateBlock(1);
    EXPECT_EQ(arena.Offset(e), arena.Offset(d) + 64); // after everything in use
    for (void* p : {a, b, c, d, e})
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 32, 0u);

    PrivateArena small(64);
    EXPECT_NE(small->AllocateBlock(32), nullptr);
    // Even zero bytes need a header, and the first block has used all 64 bytes.
    EXPECT_EQ(small->AllocateBlock(0), nullptr) << "no free block is left";
}

// Free blocks of one size far apart: the second lies exactly where the index of free blocks
// first needs another level (2 KiB, then 128 KiB in), and must still be found once the first
// is taken.
TEST(QelMemArena, BlocksOfOneSizeFarApartAreTakenInAddressOrder)
{
    for (MtULong far : {2048u, 131072u}) {
        SCOPED_TRACE(far);
        PrivateArena arena(1 << 20);
        void* a = arena->AllocateBlock(96);
        void* b = arena->AllocateBlock(32);
        // The headers and payloads of a and b take 192 bytes and c's own header 32, so c's payload
        // starts at 224 and ends exactly at far. The header of d then sits at far and its payload
        // at far + 32.
        void* c = arena->AllocateBlock(far - 224); // up to far
        void* d = arena->AllocateBlock(96);
        void* e = arena->AllocateBlock(32); // keeps d from merging with the free rest
        ASSERT_EQ(arena.Offset(d), far + 32);
        arena->FreeBlock(a);
        arena->FreeBlock(d);
        EXPECT_EQ(arena->AllocateBlock(96), a);
        EXPECT_EQ(arena->AllocateBlock(96), d);
        for (void* p : {a, b, c, d, e})
            arena->FreeBlock(p);
        EXPECT_EQ(arena->GetAvailableMemory(), MtULong(1 << 20));
    }
}

TEST(QelMemArena, FailedAllocationLeavesTheFreeListAsItWas)
{
    PrivateArena arena(2048);
    void* a = arena->AllocateBlock(100);
    void* b = arena->AllocateBlock(100);
    arena->FreeBlock(a);
    MtULong before = arena->GetAvailableMemory();
    EXPECT_EQ(arena->AllocateBlock(4000), nullptr);
    EXPECT_EQ(arena->GetAvailableMemory(), before);
    // Getting a back shows that the refused request didn't unlink or split the lower free block.
    EXPECT_EQ(arena->AllocateBlock(100), a);
    arena->FreeBlock(b);
    arena->FreeBlock(nullptr);
}

namespace {

// The allocator as its rules read, on a map of free blocks (header offset -> payload size).
class FirstFitModel {
public:
    // Starts with one free block whose header is at offset 0. The size must be at least 32, or the
    // payload would wrap around.
    explicit FirstFitModel(MtULong size) : mAvailable(size) { mFree[0] = size - 32; }

    // The payload offset the arena must hand out, or 0 for none.
    MtULong Allocate(MtULong size)
    {
        // Expects requests small enough that adding 31 doesn't overflow, which holds for the
        // workloads below.
        MtULong rounded = (size + 31) & ~31u;
        for (auto it = mFree.begin(); it != mFree.end(); ++it) {
            if (it->second < rounded)
                continue;
            // Copies both values, because erasing the entry invalidates the iterator.
            auto [header, payload] = *it;
            mFree.erase(it);
            MtULong left = payload - rounded;
            // A tail under 32 bytes can't hold a header, so the block keeps it: with 49 bytes free
            // and 32 wanted, the 17 left over are recorded as part of its size. A tail of exactly
            // 32 is left out of the size and remembered in mDropped.
            mSizes[header] = left < 32 ? payload : rounded;
            mAvailable -= payload + 32;
            if (left > 32) {
                mFree[header + 32 + rounded] = left - 32;
                mAvailable += left;
            } else if (left == 32) {
                mDropped.insert(header + 32 + rounded);
            }
            return header + 32;
        }
        return 0;
    }
    void Free(MtULong offset)
    {
        MtULong header = offset - 32;
        auto it = mFree.emplace(header, mSizes[header]).first;
        // Headers count as available, so the merges below move bytes between entries without
        // changing this total.
        mAvailable += it->second + 32;
        // The header-only remainder of this block's split joins it again.
        if (mDropped.erase(header + 32 + it->second)) {
            it->second += 32;
            mAvailable += 32;
        }
        // The dropped remainder has to be joined before this test, since the next header lies 32
        // bytes further on than the recorded size suggests. Merging forwards first lets the block
        // before take over the combined range in one step.
        auto after = std::next(it);
        if (after != mFree.end() && after->first == header + 32 + it->second) {
            it->second += after->second + 32;
            mFree.erase(after);
        }
        if (it != mFree.begin()) {
            auto before = std::prev(it);
            if (before->first + 32 + before->second == header) {
                before->second += it->second + 32;
                mFree.erase(it);
            }
        }
    }
    MtULong Size(MtULong offset) const { return mSizes.at(offset - 32); }
    MtULong Available() const { return mAvailable; }

private:
    MtULong mAvailable;
    // Sorted by offset, so walking it from the start is the first-fit search.
    std::map<MtULong, MtULong> mFree;
    // Entries outlive the free and are overwritten when the same header is handed out again.
    std::map<MtULong, MtULong> mSizes;
    // Offsets of header-sized remainders that belong to no free block until the block in front of
    // them is freed.
    std::set<MtULong> mDropped;
};

} // namespace

TEST(QelMemArena, RandomWorkloadsFollowTheFirstFitRules)
{
    struct Workload {
        const char* name;
        MtULong arenaSize;
        int steps;
        MtULong largest;   // requests are log-uniform from 0 up to about this
        unsigned freeRate; // out of 8 steps, those that free a block; 8 - freeRate in the second half
    };
    const Workload workloads[] = {
        {"small blocks, steady state", 1 << 20, 80000, 4096, 4},
        {"large blocks searched by size", 1 << 22, 40000, 40000, 4},
        {"a full arena with an odd end", (1 << 18) + 17, 40000, 8192, 3},
        {"growing then shrinking", 1 << 22, 30000, 2048, 2},
    };
    for (const Workload& w : workloads) {
        SCOPED_TRACE(w.name);
        PrivateArena arena(w.arenaSize);
        FirstFitModel model(w.arenaSize);
        std::vector<std::pair<unsigned char*, MtULong>> live;
        // A fixed seed repeats the same sequence in each run, so a failing step can be reproduced.
        std::uint32_t seed = 12345;
        auto next = [&] { return seed = seed * 1103515245u + 12345u; };
        for (int step = 0; step < w.steps; ++step) {
            // Swapping the rate halfway reverses the trend: with 2, about 2 of 8 steps free a
            // block at first and 6 of 8 later.
            unsigned freeRate = step < w.steps / 2 ? w.freeRate : 8 - w.freeRate;
            if (live.empty() || next() % 8 >= freeRate) {
                // Scales a draw of 0 to 999 to the largest size, then halves it 0 to 7 times. With
                // 4096, a draw of 500 gives 2048, and a shift of 3 makes that 256.
                MtULong size =
                    MtULong((std::uint64_t(next() >> 8) % 1000 * w.largest / 1000) >> ((next() >> 8) % 8));
                auto* p = static_cast<unsigned char*>(arena->AllocateBlock(size));
                // Offset 0 can stand for a refusal because payloads never start below 32. The
                // model is asked even when the arena refuses, so both must refuse together.
                ASSERT_EQ(p ? arena.Offset(p) : 0, model.Allocate(size)) << "step " << step;
                if (!p)
                    continue;
                ASSERT_EQ(McQelMemArena::GetBlockSize(p), model.Size(arena.Offset(p))) << "step " << step;
                // The first and last bytes, where a header written in the wrong place would land.
                std::fill(p, p + std::min<MtULong>(size, 16), static_cast<unsigned char>(step));
                std::fill(p + size - std::min<MtULong>(size, 16), p + size, static_cast<unsigned char>(step));
                live.emplace_back(p, size);
            } else {
                std::size_t i = (next() >> 8) % live.size();
                auto [p, size] = live[i];
                const MtULong ends = std::min<MtULong>(size, 16);
                // Both ends must still hold the byte written at allocation, compared through p[0].
                // A zero-sized block owns no bytes, so p[0] isn't read and both counts are 0.
                ASSERT_EQ(std::count(p, p + ends, size ? p[0] : 0) +
                              std::count(p + size - ends, p + size, size ? p[0] : 0),
                          std::ptrdiff_t(2 * ends))
                    << "a block was overwritten";
                arena->FreeBlock(p);
                model.Free(arena.Offset(p));
                // Fills the gap with the last entry, as the order of live blocks doesn't matter.
                live[i] = live.back();
                live.pop_back();
            }
            ASSERT_EQ(arena->GetAvailableMemory(), model.Available()) << "step " << step;
        }
        for (auto [p, size] : live) {
            arena->FreeBlock(p);
            model.Free(arena.Offset(p));
        }
        EXPECT_EQ(arena->GetAvailableMemory(), model.Available());
    }
}
