// One motion step (pre-pass, post-pass, write-back) of 1, 10 and 100 characters walking back
// and forth on the motion test world, at the fixed step of 1/150 s. Goal: the time per
// character stays flat as the count grows (the step is linear in the characters).

#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "tests/support/GfMotionWorld.h"

#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 150.0;

// A mover and the motion system that drives it. Both are held by reference, so copying a Walker
// into the vector shares the two objects.
struct Walker {
    McAutoRefPtr<GcCharacterMoveInterpreter> mMover;
    McAutoRefPtr<GcMotionSystem> mMotion;
};

void MotionStep(benchmark::State& state)
{
    // Declared before the walkers, so it is destroyed after them.
    const MotionWorld world;
    std::vector<Walker> walkers;
    for (MtULong i = 0; i < MtULong(state.range(0)); ++i) {
        const McIdentifier id{MrFourCC("w000") + i};
        Walker walker{new GcCharacterMoveInterpreter(id, 0), new GcMotionSystem(id, PHYSICS_CHARACTER)};
        // Sets the walkers out in rows of ten, 2.6 apart in x and 3.6 in z: walker 37 starts at x
        // = 0.2, z = 2.8.
        walker.mMover->SetPosition({-18.0f + 2.6f * float(i % 10), 0.15f, -8.0f + 3.6f * float(i / 10)},
                                   false);
        walker.mMotion->mCharMoveInterpreter = walker.mMover;
        walker.mMotion->SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
        walkers.push_back(walker);
    }
    double time = 0.0;
    MtULong frame = 0;
    for (auto _ : state) {
        // The direction flips every 60 frames: 60 strides of 0.05 make 3 units out, then 3 back,
        // less than the gap between rows. All walkers share the stride, so they keep their
        // spacing.
        const float stride = (frame++ / 60) % 2 ? -0.05f : 0.05f;
        for (Walker& walker : walkers) {
            walker.mMover->SetMotionSystemPosition({0.0f, 0.0f, stride});
            // Each walker finishes all three stages before the next one starts.
            walker.mMotion->Process(time, kStep);
            walker.mMotion->PostProcess(time, kStep);
            walker.mMotion->UpdateLocation();
        }
        time += kStep;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// main finds these results by name, so its counts must match.
BENCHMARK(MotionStep)->Arg(1)->Arg(10)->Arg(100);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double one = reporter.Time("MotionStep/1");
    for (const char* count : {"10", "100"}) {
        const double many = reporter.Time(std::string("MotionStep/") + count);
        // A ratio of 1 means linear growth: 2 us for one character and 20 us for ten give 20 / 10
        // / 2 = 1.000.
        if (one > 0.0 && many > 0.0)
            std::printf("time per character, %s characters / 1 character = %.3f\n", count,
                        many / std::atof(count) / one);
    }
    benchmark::Shutdown();
    return 0;
}
