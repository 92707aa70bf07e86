// The directors' registry: one counted reference per entry, keys refused when present, entries
// kept in insertion order, and a release that may free the object only once the entry is gone.
#include "Directors/GfIdentifierMap.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Counted : public MxReferenceCountable {
public:
    explicit Counted(std::function<void()> onFree = {}) : mOnFree(std::move(onFree)) {}
    // Called when the last reference goes. The callback runs before the deletion, so it sees the
    // moment of release from inside whatever call dropped the reference.
    void Free() override
    {
        // Calling an empty std::function would throw, and most of the objects here are made
        // without a callback.
        if (mOnFree)
            mOnFree();
        delete this;
    }

private:
    std::function<void()> mOnFree;
};

// The array type accepts only literals of four characters and the terminator, so a key of the
// wrong length does not compile.
McIdentifier Id(const char (&text)[5])
{
    return McIdentifier(MrFourCC(text));
}

// Reads the keys in the order they are stored, so a comparison checks the order as well as the
// contents.
std::vector<MtULong> Keys(const GcIdentifierMap& map)
{
    std::vector<MtULong> keys;
    for (const GtMap& entry : map.Entries())
        keys.push_back(entry.id.mIdentifier);
    return keys;
}

TEST(IdentifierMap, KeysAreUniqueAndEntriesKeepTheirOrder)
{
    GcIdentifierMap map;
    EXPECT_FALSE(map.find(Id("aaaa")));
    EXPECT_EQ(map.get(Id("aaaa")), nullptr);
    EXPECT_FALSE(map.erase(Id("aaaa")));

    const McAutoRefPtr<Counted> a = new Counted, b = new Counted, c = new Counted, other = new Counted;
    ASSERT_TRUE(map.insert(a, Id("aaaa")));
    ASSERT_TRUE(map.insert(b, Id("bbbb")));
    ASSERT_TRUE(map.insert(c, Id("cccc")));
    // One reference is the test's pointer and the other belongs to the entry.
    EXPECT_EQ(a->mRefCount, 2);
    EXPECT_FALSE(map.insert(other, Id("bbbb"))) << "a key that is present";
    EXPECT_EQ(other->mRefCount, 1) << "the refused object gains no reference";
    EXPECT_EQ(map.get(Id("bbbb")), static_cast<MxReferenceCountable*>(b));

    EXPECT_TRUE(map.erase(Id("bbbb")));
    EXPECT_EQ(b->mRefCount, 1);
    EXPECT_EQ(Keys(map), (std::vector<MtULong>{MrFourCC("aaaa"), MrFourCC("cccc")}));
    // An erased key may be used again, but its entry goes to the end and not back to its old
    // place.
    ASSERT_TRUE(map.insert(b, Id("bbbb")));
    EXPECT_EQ(Keys(map), (std::vector<MtULong>{MrFourCC("aaaa"), MrFourCC("cccc"), MrFourCC("bbbb")}));

    // A null object is a valid entry. Since get also returns null for a key that is missing, only
    // find can tell the two apart.
    ASSERT_TRUE(map.insert(nullptr, Id("null")));
    EXPECT_TRUE(map.find(Id("null")));
    EXPECT_EQ(map.get(Id("null")), nullptr);

    map.clear();
    EXPECT_TRUE(map.Entries().empty());
    EXPECT_FALSE(map.find(Id("aaaa")));
    EXPECT_EQ(a->mRefCount, 1);
    // Clearing a map that is already empty must also work.
    map.clear();
}

TEST(IdentifierMap, ErasingTheLastReferenceFreesTheObjectOnceItsEntryIsGone)
{
    GcIdentifierMap map;
    bool freed = false, entryGoneFirst = false;
    // No other pointer holds this object, so the entry has its only reference and erase must free
    // it. The callback looks its key up in the map while erase is still running, so the entry has
    // to be gone by then and the map fit to be searched.
    map.insert(new Counted([&] {
                   freed = true;
                   entryGoneFirst = !map.find(Id("last"));
               }),
               Id("last"));
    map.insert(new Counted, Id("next"));
    EXPECT_TRUE(map.erase(Id("last")));
    EXPECT_TRUE(freed);
    EXPECT_TRUE(entryGoneFirst);
    // The entry behind the erased one must survive, even though the map was searched in the middle
    // of the removal.
    EXPECT_TRUE(map.find(Id("next")));
}

} // namespace
