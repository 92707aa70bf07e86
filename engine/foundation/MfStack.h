#pragma once
// A stack of fixed depth, allocated once: pushing onto a full stack raises kStackFull and
// popping or reading an empty one raises kStackEmpty, leaving the stack as it was.
// mTop is the first slot, mBottom one past the last, mCurrent the next free slot.

#include "base/MfError.h"
#include "base/MfTypes.h"
#include "foundation/MfMemory.h"

#include <new>

template <class T> class McStack {
public:
    explicit McStack(MtULong depth)
    {
        void* memory = MrMalloc(sizeof(T) * std::size_t(depth));
        if (!memory)
            MrThrow(kMemFullError, kNoQualifier);
        mTop = mCurrent = static_cast<T*>(memory);
        mBottom = mTop + depth;
        for (T* slot = mTop; slot != mBottom; ++slot)
            new (slot) T();
    }
    ~McStack()
    {
        if (!mTop)
            return;
        for (T* slot = mTop; slot != mBottom; ++slot)
            slot->~T();
        MrFree(mTop);
        mTop = nullptr;
    }
    McStack(const McStack&) = delete;
    McStack& operator=(const McStack&) = delete;

    void push(const T& value)
    {
        if (mCurrent >= mBottom)
            MrThrow(kStackFull, kNoQualifier);
        *mCurrent++ = value;
    }
    void pop()
    {
        if (mCurrent == mTop)
            MrThrow(kStackEmpty, kNoQualifier);
        --mCurrent;
    }
    T& top(T& out) const
    {
        if (mCurrent == mTop)
            MrThrow(kStackEmpty, kNoQualifier);
        out = mCurrent[-1];
        return out;
    }

private:
    T* mBottom = nullptr;
    T* mTop = nullptr;
    T* mCurrent = nullptr;
};
