/*
 * Checks the list and the bounded stack from the outside, through their public calls. The list
 * tests follow iterators across inserts and erases, then count destructor runs to see when held
 * references are dropped. The pool is static state shared by every list in the process, so its
 * test measures sizes at run time instead of assuming a fresh pool. The stack test turns raised
 * errors into return values it can compare.
 */
#include "foundation/MfList.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfStack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <class T> std::vector<T> Items(const McList<T>& list)
{
    std::vector<T> items;
    for (auto it = list.begin(); it != list.end(); ++it)
        items.push_back(*it);
    return items;
}

// Adds one to the caller's counter when destroyed, so the int behind frees must outlive the
// object.
struct Counted : MxReferenceCountable {
    explicit Counted(int* frees) : mFrees(frees) {}
    ~Counted() override { ++*mFrees; }
    int* mFrees;
};

} // namespace

TEST(List, InsertsBeforeThePositionAndErasesToTheNext)
{
    McList<int> list;
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
    auto a = list.insert(list.end(), 1);
    auto b = list.insert(list.begin(), 2);
    EXPECT_EQ(Items(list), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.erase(b), a);
    list.push_back(3);
    // The iterator a still works after its neighbour b was erased and 3 was appended.
    list.insert(a, 4);
    EXPECT_EQ(Items(list), (std::vector<int>{4, 1, 3}));
    EXPECT_EQ(*--list.end(), 3);
    EXPECT_EQ(list.find(1), a);
    EXPECT_EQ(list.find(9), list.end());
    EXPECT_EQ(list.erase(a, a), a);
    EXPECT_EQ(list.size(), 3u);
    // The end of the range is excluded: 4 goes, while 1, where a points, stays.
    EXPECT_EQ(list.erase(list.begin(), a), a);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 3}));
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
}

TEST(List, CountedValuesAreReleasedByEraseClearAndDestruction)
{
    int frees = 0;
    McAutoRefPtr<Counted> kept(new Counted(&frees));
    {
        McList<McAutoRefPtr<Counted>> list;
        list.push_back(kept);
        list.push_back(new Counted(&frees));
        list.push_back(new Counted(&frees));
        EXPECT_EQ(kept->mRefCount, 2);
        EXPECT_EQ(list.find(kept), list.begin()); // equal means the same object
        // The list held the sole reference to this second element, so erasing it destroys the
        // object at once.
        list.erase(++list.begin());
        EXPECT_EQ(frees, 1);
    }
    EXPECT_EQ(frees, 2);
    EXPECT_EQ(kept->mRefCount, 1);
}

TEST(List, AllListsShareOnePoolThatGrowsBy512)
{
    McList<int> a;
    McList<int> b;
    a.push_back(0); // makes sure the pool exists
    MtULong size = McListBase::PoolSize();
    ASSERT_GE(size, 1024u);
    MtULong free = McListBase::PoolFreeCount();
    // Uses up exactly the free entries, so the next push is the one that has to grow the pool.
    for (MtULong i = 0; i < free; ++i)
        (i % 2 ? a : b).push_back(int(i));
    EXPECT_EQ(McListBase::PoolSize(), size);
    b.push_back(0);
    EXPECT_EQ(McListBase::PoolSize(), size + 512);
    EXPECT_EQ(McListBase::PoolFreeCount(), 511u);
    a.clear();
    // Besides its first entry, a took the even values of i. With 1022 free that is 511 + 1 entries
    // handed back.
    EXPECT_EQ(McListBase::PoolFreeCount(), 511u + free / 2 + 1);
}

TEST(Stack, RaisesInsteadOfGrowingOrUnderflowing)
{
    McStack<MtULong> stack(2);
    MtULong out = 77;
    auto error = [](auto&& op) {
        try {
            op();
        } catch (const McCatchMessage& message) {
            EXPECT_EQ(message.mQualifier, kNoQualifier);
            return message.mError;
        }
        return kNoError;
    };
    EXPECT_EQ(error([&] { stack.top(out); }), kStackEmpty);
    // A top that raises leaves the output argument as it was.
    EXPECT_EQ(out, 77u);
    EXPECT_EQ(error([&] { stack.pop(); }), kStackEmpty);
    stack.push(1);
    stack.push(2);
    EXPECT_EQ(error([&] { stack.push(3); }), kStackFull);
    EXPECT_EQ(stack.top(out), 2u);
    stack.pop();
    EXPECT_EQ(stack.top(out), 1u);
    stack.pop();
    EXPECT_EQ(error([&] { stack.pop(); }), kStackEmpty);
    // The refused pops and push did not disturb the depth, so the stack can still be used.
    stack.push(5);
    EXPECT_EQ(stack.top(out), 5u);

    McStack<McIdentifier> none(0);
    EXPECT_EQ(error([&] { none.push(McIdentifier()); }), kStackFull);
}
