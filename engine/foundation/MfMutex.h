#pragma once
// A process-wide recursive lock (a critical section) and the scoped lock that holds it. A McMutex
// is usable from the first instruction of the program: it needs no construction and is never
// destroyed, so static constructors and code running at exit may take it.
// Taking it costs no atomic operation while the process has one thread (the C library says so
// and no other thread can appear while this one runs the lock); with more threads it is one
// compare-and-swap, and a waiter sleeps on the lock word.

#include <atomic>
#include <sys/single_threaded.h>

class McMutex {
public:
    constexpr McMutex() = default;
    McMutex(const McMutex&) = delete;
    McMutex& operator=(const McMutex&) = delete;

    void Enter()
    {
        const void* self = ThreadTag();
        if (mOwner.load(std::memory_order_relaxed) == self) {
            ++mDepth;
            return;
        }
        if (__libc_single_threaded) {
            mState.store(kLocked, std::memory_order_relaxed);
        } else {
            int expected = kFree;
            if (!mState.compare_exchange_strong(expected, kLocked, std::memory_order_acquire,
                                                std::memory_order_relaxed))
                Wait();
        }
        mOwner.store(self, std::memory_order_relaxed);
        mDepth = 1;
    }

    void Leave()
    {
        if (--mDepth)
            return;
        mOwner.store(nullptr, std::memory_order_relaxed);
        if (__libc_single_threaded) {
            mState.store(kFree, std::memory_order_relaxed);
        } else if (mState.exchange(kFree, std::memory_order_release) == kContended) {
            mState.notify_one();
        }
    }

private:
    enum : int { kFree = 0, kLocked = 1, kContended = 2 };

    static const void* ThreadTag()
    {
        static thread_local const char tag = 0;
        return &tag;
    }

    void Wait()
    {
        while (mState.exchange(kContended, std::memory_order_acquire) != kFree)
            mState.wait(kContended, std::memory_order_relaxed);
    }

    std::atomic<int> mState = kFree;
    std::atomic<const void*> mOwner = nullptr;
    int mDepth = 0;
};

class McAutoMutex {
public:
    explicit McAutoMutex(McMutex& mutex) : mMutex(mutex) { mMutex.Enter(); }
    ~McAutoMutex() { mMutex.Leave(); }
    McAutoMutex(const McAutoMutex&) = delete;
    McAutoMutex& operator=(const McAutoMutex&) = delete;

private:
    McMutex& mMutex;
};
