#pragma once
// A fixed ring of scratch objects: each request hands out the next one, wrapping around, so
// an object stays untouched until count further objects have been handed out. Nothing is
// ever given back, and no request allocates.

#include "base/MfTypes.h"

#include <memory>

template <class T> class McDataPool {
public:
    explicit McDataPool(MtULong count) : mData(new T[count]), mNext(mData.get()), mCount(count) {}

    T* GetDataPtr()
    {
        if (mNext == mData.get() + mCount)
            mNext = mData.get();
        return mNext++;
    }

private:
    std::unique_ptr<T[]> mData;
    T* mNext;
    MtULong mCount;
};
