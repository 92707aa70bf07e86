#include "foundation/MfMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Read and written apart so that two threads inside at once lose increments.
void Bump(volatile long& counter)
{
    long value = counter;
    counter = value + 1;
}

} // namespace

TEST(Mutex, ThreadsTakeTurnsAndReenter)
{
    static constinit McMutex mutex;
    volatile long counter = 0;
    constexpr int kRounds = 20000;
    auto work = [&] {
        for (int i = 0; i < kRounds; ++i) {
            McAutoMutex outer(mutex);
            Bump(counter);
            McAutoMutex inner(mutex); // taken again by the thread that holds it
            Bump(counter);
        }
    };
    std::vector<std::thread> others;
    for (int t = 0; t < 2; ++t)
        others.emplace_back(work);
    work();
    for (std::thread& thread : others)
        thread.join();
    EXPECT_EQ(counter, 3 * 2 * kRounds);
}

TEST(Mutex, AThreadWaitsForTheHoldersLastLeave)
{
    // A thread started while this one holds the lock (taken with no atomic while this thread was
    // alone, if it was), and this thread asking while another holds it.
    for (bool thisHolds : {true, false}) {
        SCOPED_TRACE(thisHolds ? "this thread holds it" : "another thread holds it");
        static constinit McMutex mutexes[2];
        McMutex& mutex = mutexes[thisHolds ? 0 : 1];
        std::atomic<bool> held = false, inside = false;
        std::thread other;
        auto waiter = [&] {
            while (!held)
                std::this_thread::yield();
            McAutoMutex lock(mutex);
            inside = true;
        };
        auto holder = [&] {
            mutex.Enter();
            mutex.Enter();
            held = true;
            if (thisHolds)
                other = std::thread(waiter);
            for (int depth = 2; depth > 0; --depth) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                EXPECT_FALSE(inside) << "let in at depth " << depth;
                mutex.Leave();
            }
        };
        if (thisHolds) {
            holder();
        } else {
            other = std::thread(holder);
            waiter();
        }
        other.join();
        EXPECT_TRUE(inside);
    }
}
