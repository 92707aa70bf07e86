#pragma once
// A counted reference to an MxReferenceCountable. The last holder to let go frees the object.

#include "foundation/MfReferenceCountable.h"

#include <utility>

template <class T> class McAutoRefPtr {
public:
    McAutoRefPtr(T* pointee = nullptr) : mPointee(pointee) { Take(pointee); }
    McAutoRefPtr(const McAutoRefPtr& o) : McAutoRefPtr(o.mPointee) {}
    template <class U> McAutoRefPtr(const McAutoRefPtr<U>& o) : McAutoRefPtr(static_cast<U*>(o)) {}
    McAutoRefPtr(McAutoRefPtr&& o) noexcept : mPointee(std::exchange(o.mPointee, nullptr)) {}
    ~McAutoRefPtr() { Release(mPointee); }

    // The new object is taken before the old one is released, so reassigning an object that only
    // the old one keeps alive is safe.
    McAutoRefPtr& operator=(T* pointee)
    {
        if (pointee == mPointee)
            return *this;
        Take(pointee);
        Release(std::exchange(mPointee, pointee));
        return *this;
    }
    McAutoRefPtr& operator=(const McAutoRefPtr& o) { return *this = o.mPointee; }
    McAutoRefPtr& operator=(McAutoRefPtr&& o) noexcept
    {
        if (this != &o)
            Release(std::exchange(mPointee, std::exchange(o.mPointee, nullptr)));
        return *this;
    }

    T* operator->() const { return mPointee; }
    T& operator*() const { return *mPointee; }
    operator T*() const { return mPointee; }

private:
    static void Take(T* pointee)
    {
        if (pointee)
            ++static_cast<MxReferenceCountable*>(pointee)->mRefCount;
    }
    static void Release(T* pointee)
    {
        if (pointee && --static_cast<MxReferenceCountable*>(pointee)->mRefCount <= 0)
            static_cast<MxReferenceCountable*>(pointee)->Free();
    }

    T* mPointee;
};
