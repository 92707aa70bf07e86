// A mixed workload of engine-sized blocks (16 bytes to 4 KiB, small sizes most common) allocated
// and freed in a fixed random order, through the engine's allocator and, in the same run,
// through the C library's malloc. The goal: the engine's allocator within 1.2 times malloc's time.
// Both run again beside an idle thread, as in the game, where the sound library's threads run: a
// lock that is cheap only while the process has one thread would show there.
// The program links none of the movie libraries, so valgrind runs it: `valgrind --tool=callgrind
// build/bench/MfMemoryBench --benchmark_min_time=0.01` gives each side's instructions (one round
// is 65,536 steps plus the final frees). Measured so: malloc and free take 129 instructions an
// operation, the engine about 250: its lock 20, its engine layer 12, headers, splitting and
// merging 77, and the index that finds the lowest-addressed block that fits 146 (the classes'
// bitmaps 69, each class's lowest free block and the lowest of each run of classes 67, the choice
// between them 10). That index is the price of first fit by address, which the heap keeps: malloc
// mostly hands out the block of the size asked for that was freed last, in no address order.

#include "foundation/MfMemory.h"

#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kSlots = 2048;
constexpr std::size_t kSteps = 1 << 16;

struct MtStep {
    std::uint32_t mSlot;
    std::uint32_t mSize;
};

// Each step frees the slot's block if it holds one, else allocates into it; about a thousand
// blocks stay live. Sizes are log-uniform from 16 to 4,096 bytes.
const std::vector<MtStep>& Steps()
{
    static const std::vector<MtStep> steps = [] {
        std::vector<MtStep> s(kSteps);
        std::uint32_t seed = 2024;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (MtStep& step : s) {
            step.mSlot = (next() >> 8) % kSlots;
            unsigned shift = 4 + (next() >> 8) % 9; // 16 .. 4096
            step.mSize = (1u << shift) + (next() >> 8) % (1u << shift);
            if (step.mSize > 4096)
                step.mSize = 4096;
        }
        return s;
    }();
    return steps;
}

template <void* (*Allocate)(std::size_t), void (*Release)(void*)> void Run(benchmark::State& state)
{
    std::vector<void*> slots(kSlots, nullptr);
    const std::vector<MtStep>& steps = Steps();
    for (auto _ : state) {
        for (const MtStep& step : steps) {
            void*& slot = slots[step.mSlot];
            if (slot) {
                Release(slot);
                slot = nullptr;
            } else {
                slot = Allocate(step.mSize);
                static_cast<char*>(slot)[0] = 1;
            }
        }
        benchmark::ClobberMemory();
    }
    for (void* p : slots)
        Release(p);
    state.SetItemsProcessed(state.iterations() * std::int64_t(steps.size()));
}

void* EngineAllocate(std::size_t size)
{
    return MrMalloc(size);
}
void EngineRelease(void* p)
{
    MrFree(p);
}
void* LibraryAllocate(std::size_t size)
{
    return std::malloc(size);
}
void LibraryRelease(void* p)
{
    std::free(p);
}

void EngineAllocator(benchmark::State& state)
{
    Run<EngineAllocate, EngineRelease>(state);
}
void LibraryMalloc(benchmark::State& state)
{
    Run<LibraryAllocate, LibraryRelease>(state);
}

// Starts, once, a thread that waits for ever.
void StartIdleThread()
{
    static const bool started = [] {
        std::thread([] {
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        }).detach();
        return true;
    }();
    (void)started;
}

void EngineAllocatorBesideAThread(benchmark::State& state)
{
    StartIdleThread();
    Run<EngineAllocate, EngineRelease>(state);
}
void LibraryMallocBesideAThread(benchmark::State& state)
{
    StartIdleThread();
    Run<LibraryAllocate, LibraryRelease>(state);
}

void PrintRatio(const McRatioReporter& reporter, const char* engineName, const char* libraryName,
                const char* label)
{
    double engine = reporter.Time(engineName);
    double library = reporter.Time(libraryName);
    if (engine > 0.0 && library > 0.0)
        std::printf("engine allocator time / malloc time%s = %.3f (goal: at most 1.2)\n", label,
                    engine / library);
}

} // namespace

// Registration order is run order: the idle thread starts only after the first two.
BENCHMARK(EngineAllocator)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibraryMalloc)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineAllocatorBesideAThread)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibraryMallocBesideAThread)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "EngineAllocator", "LibraryMalloc", "");
    PrintRatio(reporter, "EngineAllocatorBesideAThread", "LibraryMallocBesideAThread", " beside a thread");
    benchmark::Shutdown();
    return 0;
}
