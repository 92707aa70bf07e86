/*
 * Checks the two owning pointers: McAutoRefPtr, which shares an object through the count stored
 * inside it, and McAutoPtr, which owns its object alone. The helper objects report their end
 * through a counter that lives in the test, so it can still be read once the object is gone.
 */
#include "foundation/MfAutoPtr.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfMemory.h"

#include <gtest/gtest.h>

namespace {

struct Counted : MxReferenceCountable {
    explicit Counted(int* frees) : mFrees(frees) {}
    void Free() override
    {
        ++*mFrees;
        // The count goes up first, since the object may not be touched after the base has released
        // it.
        MxReferenceCountable::Free();
    }
    int* mFrees;
};

struct Derived : Counted {
    using Counted::Counted;
};

struct Owned {
    explicit Owned(int* deaths) : mDeaths(deaths) {}
    ~Owned() { ++*mDeaths; }
    int* mDeaths;
};

} // namespace

TEST(ReferenceCounting, LastHolderFreesAndOnlyThen)
{
    int frees = 0;
    auto* object = new Counted(&frees);
    // A new object starts at 0, not 1: the first holder brings the count to 1.
    EXPECT_EQ(object->mRefCount, 0);
    EXPECT_GE(MrGetBlockSize(object), sizeof(Counted)); // shared objects live in the arena
    {
        McAutoRefPtr<Counted> first(object);
        {
            McAutoRefPtr<Counted> second(first);
            EXPECT_EQ(object->mRefCount, 2);
        }
        EXPECT_EQ(object->mRefCount, 1);
        EXPECT_EQ(frees, 0);
    }
    EXPECT_EQ(frees, 1);
}

TEST(ReferenceCounting, AssigningTheSameObjectKeepsTheCount)
{
    int frees = 0;
    McAutoRefPtr<Counted> holder(new Counted(&frees));
    Counted* object = holder;
    // The count is 1 here, so releasing before taking would drop it to 0 and free the object still
    // being assigned.
    holder = object;
    McAutoRefPtr<Counted>& alias = holder;
    holder = alias;
    McAutoRefPtr<Counted> other(object);
    holder = other;
    EXPECT_EQ(object->mRefCount, 2);
    EXPECT_EQ(frees, 0);
}

TEST(ReferenceCounting, ReassignmentTakesTheNewBeforeReleasingTheOld)
{
    int frees = 0;
    McAutoRefPtr<Counted> a(new Counted(&frees));
    McAutoRefPtr<Counted> b(new Counted(&frees));
    Counted* second = b;
    a = b;
    EXPECT_EQ(frees, 1);
    EXPECT_EQ(second->mRefCount, 2);
    a = nullptr;
    // Setting a to null left b as the last holder, so assigning an empty holder frees the second
    // object.
    b = McAutoRefPtr<Counted>();
    EXPECT_EQ(frees, 2);

    // A holder of the base class takes a holder of a derived class.
    McAutoRefPtr<Derived> derived(new Derived(&frees));
    McAutoRefPtr<Counted> base(derived);
    EXPECT_EQ(derived->mRefCount, 2);
    McAutoRefPtr<Counted> moved(std::move(base));
    EXPECT_EQ(derived->mRefCount, 2);
    EXPECT_EQ(static_cast<Counted*>(base), nullptr);
}

TEST(ReferenceCounting, CopiesAndAssignmentsNeverCopyTheCount)
{
    int frees = 0;
    // This object is on the stack and its count is set by hand; no holder may take it, or Free
    // would run on it.
    Counted original(&frees);
    original.mRefCount = 5;
    Counted copy(original);
    EXPECT_EQ(copy.mRefCount, 0);
    copy.mRefCount = 3;
    copy = original;
    EXPECT_EQ(copy.mRefCount, 3);
}

TEST(AutoPtr, SoleOwnerDeletesOnReplaceAndDestruction)
{
    int deaths = 0;
    {
        McAutoPtr<Owned> owner(new Owned(&deaths));
        Owned* first = owner;
        owner = first; // the same object: nothing happens
        EXPECT_EQ(deaths, 0);
        owner = new Owned(&deaths);
        EXPECT_EQ(deaths, 1);
        // The move empties owner, so at the end of the scope next alone deletes the second object
        // and deaths ends at 2, not 3.
        McAutoPtr<Owned> next(std::move(owner));
        EXPECT_EQ(static_cast<Owned*>(owner), nullptr);
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);
}
