/*
 * Checks the order, insertion, erasure and memory of the two hash maps keyed by McIdentifier. A
 * key picks its bucket by remainder, and entries that share a bucket form a chain with the newest
 * at the head; iteration walks the buckets in order and each chain from its head. McIdentifierMap
 * refuses a second entry for a key, the multimap keeps it. Both kinds take their entries from one
 * common pool, so the pool test measures from its current state.
 */
#include "foundation/MfIdentifierMap.h"
#include "foundation/MfAutoPtr.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifierMultiMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <class Map> std::vector<MtULong> Keys(const Map& map)
{
    std::vector<MtULong> keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys.push_back(it->first.mIdentifier);
    return keys;
}

template <class Map> std::vector<char> Values(const Map& map)
{
    std::vector<char> values;
    for (auto it = map.begin(); it != map.end(); ++it)
        values.push_back(it->second);
    return values;
}

using Keys_ = std::vector<MtULong>;

// Reports its destruction through the pointer, so the counter has to outlive the object.
struct Counted : MxReferenceCountable {
    explicit Counted(int* frees) : mFrees(frees) {}
    ~Counted() override { ++*mFrees; }
    int* mFrees;
};

} // namespace

TEST(IdentifierMap, IteratesByBucketThenNewestFirst)
{
    // There are 11 buckets by default: 1, 12 and 23 leave remainder 1 and come out newest first as
    // 23, 12, 1, between 0 and 5.
    McIdentifierMap<int> map;
    for (MtULong key : {1u, 12u, 23u, 5u, 0u})
        map.insert(key, int(key));
    EXPECT_EQ(Keys(map), (Keys_{0, 23, 12, 1, 5}));
    EXPECT_EQ(map.size(), 5u);

    McIdentifierMultiMap<char> multi(6);
    multi.insert(2, 'A');
    multi.insert(0, 'B');
    multi.insert(2, 'C');
    multi.insert(8, 'D'); // same bucket as 2, other key: goes to the head of the chain
    EXPECT_EQ(Values(multi), (std::vector<char>{'B', 'D', 'C', 'A'}));
    EXPECT_EQ(multi.count(2), 2u);
    EXPECT_EQ(multi.count(8), 1u);
    // 14 falls into the same bucket as 2 and 8 (remainder 2 of 6) but matches neither key.
    EXPECT_EQ(multi.count(14), 0u);
}

TEST(IdentifierMap, UniqueInsertKeepsTheFirstValueAndEraseCounts)
{
    McIdentifierMap<int> map;
    auto [first, inserted] = map.insert(MrFourCC("main"), 1);
    EXPECT_TRUE(inserted);
    auto [again, insertedAgain] = map.insert(MrFourCC("main"), 2);
    EXPECT_FALSE(insertedAgain);
    // A refused insert points at the entry that was there before.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->second, 1);
    EXPECT_EQ(map.find(MrFourCC("main"))->second, 1);
    EXPECT_EQ(map.find(MrFourCC("none")), map.end());
    EXPECT_EQ(map.erase(MrFourCC("main")), 1u);
    EXPECT_EQ(map.erase(MrFourCC("main")), 0u);
    EXPECT_TRUE(map.empty());

    const McIdentifierMap<int>& constant = map;
    map.insert(McIdentifier(), 9);
    EXPECT_EQ(constant.find(kNoIdentifier)->second, 9);
}

TEST(IdentifierMap, RangeEraseRemovesExactlyTheRangeInIterationOrder)
{
    // 30 keys over 11 buckets: chains of two and three.
    struct Range {
        int first, last; // positions in iteration order; -1 is end()
    };
    const Range ranges[] = {{0, -1}, {0, 0},  {3, 4},  {0, 1},   {1, 2},
                            {2, 9},  {5, 17}, {4, -1}, {29, -1}, {13, 14}};
    for (const Range& range : ranges) {
        SCOPED_TRACE(testing::Message() << range.first << ".." << range.last);
        McIdentifierMap<int> map;
        // Multiples of 7 spread evenly, since 7 and 11 share no factor: 8 buckets get three keys
        // and 3 get two.
        for (MtULong key = 0; key < 30; ++key)
            map.insert(key * 7, 0);
        std::vector<MtULong> expected = Keys(map);
        auto at = [&](int position) {
            auto it = map.begin();
            for (int i = 0; i < position; ++i)
                ++it;
            return position < 0 ? map.end() : it;
        };
        auto next = map.erase(at(range.first), at(range.last));
        int last = range.last < 0 ? int(expected.size()) : range.last;
        if (range.last >= 0)
            EXPECT_EQ(next->first.mIdentifier, expected[last]);
        else
            EXPECT_EQ(next, map.end());
        // The end of a range is exclusive: {3, 4} removes one entry and {0, 0} none.
        expected.erase(expected.begin() + range.first, expected.begin() + last);
        EXPECT_EQ(Keys(map), expected);
    }
}

TEST(IdentifierMap, EraseDuringIterationContinuesWithTheNextEntry)
{
    McIdentifierMultiMap<int> map(3);
    for (int i = 0; i < 20; ++i)
        map.insert(MtULong(i % 7), i);
    std::vector<int> kept;
    for (auto it = map.begin(); it != map.end();) {
        if (it->second % 2 == 0) {
            // The erased iterator is dead, so the loop goes on from the one erase returns.
            it = map.erase(it);
        } else {
            kept.push_back(it->second);
            ++it;
        }
    }
    EXPECT_EQ(kept.size(), 10u);
    EXPECT_EQ(map.size(), 10u);
    for (int value : kept)
        EXPECT_EQ(value % 2, 1);
    map.erase(map.begin(), map.end());
    EXPECT_EQ(map.begin(), map.end());
}

TEST(IdentifierMap, OwningValuesAreReleasedOnEraseAndDestruction)
{
    int frees = 0;
    {
        McIdentifierMap<McAutoRefPtr<Counted>> shared;
        McAutoRefPtr<Counted> kept(new Counted(&frees));
        shared.insert(1, kept);
        shared.insert(2, new Counted(&frees));
        EXPECT_EQ(kept->mRefCount, 2);
        shared.erase(McIdentifier(2));
        EXPECT_EQ(frees, 1);
        // Takes away the map's share; kept still holds the object, so frees stays at 1.
        shared.erase(McIdentifier(1));
        EXPECT_EQ(kept->mRefCount, 1);

        McIdentifierMap<McAutoPtr<Counted>> owned;
        owned.insert(3, McAutoPtr<Counted>(new Counted(&frees)));
        owned.insert(4, McAutoPtr<Counted>(new Counted(&frees)));
        owned.erase(McIdentifier(4));
        // The two freed so far are key 2, whose map reference was the last, and key 4.
        EXPECT_EQ(frees, 2);
    }
    EXPECT_EQ(frees, 4); // the owned entry left in the map and the kept reference
}

TEST(IdentifierMap, AllMapsShareOnePoolThatGrowsBy512)
{
    McIdentifierMap<int> a;
    McIdentifierMultiMap<int> b;
    a.insert(0, 0); // makes sure the pool exists
    MtULong size = McIdentifierMapsBaseClass::PoolSize();
    ASSERT_GE(size, 1024u);
    MtULong free = McIdentifierMapsBaseClass::PoolFreeCount();
    // Uses up the free entries exactly. The unique map needs a new key each time, since a repeat
    // would take no entry: i + 1 gives 2, 4, 6 and so on, clear of the 0 already there. The
    // multimap can repeat 0.
    for (MtULong i = 0; i < free; ++i) {
        if (i % 2)
            a.insert(i + 1, 0);
        else
            b.insert(0, 0);
    }
    EXPECT_EQ(McIdentifierMapsBaseClass::PoolFreeCount(), 0u);
    EXPECT_EQ(McIdentifierMapsBaseClass::PoolSize(), size);
    // One entry more than the pool has: it grows by 512 and this insert takes one of them, leaving
    // 511.
    b.insert(0, 0);
    EXPECT_EQ(McIdentifierMapsBaseClass::PoolSize(), size + 512);
    EXPECT_EQ(McIdentifierMapsBaseClass::PoolFreeCount(), 511u);
    b.erase(b.begin(), b.end());
    EXPECT_EQ(b.count(0), 0u);
}
