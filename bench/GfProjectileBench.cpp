// One frame of 1, 100 and 1,000 enemy projectiles in flight on the motion test world: each
// step (move, world and body sweeps) and the collision pass's test against the hero's body,
// relaunching each one that met the wall. Goal: the time per projectile stays flat as the
// count grows.

#include "Object/Collision/GfBoundingSphere.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "foundation/MfSharedConstants.h"
#include "tests/support/GfMotionWorld.h"

#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Times a fixed set of projectiles flying in parallel along +z, and compares the cost per
// projectile between counts. Shots and their start points are built before the timed loop and
// share an index, so a shot that dies goes back to its own start and the number processed per
// iteration stays constant. After the runs, main divides the times of the larger counts by the
// count and by the single-projectile time.
constexpr double kStep = 1.0 / 150.0;

void ProjectileFrame(benchmark::State& state)
{
    const MotionWorld world;
    McAutoRefPtr<GcCollisionSystem> hero = new GcCollisionSystem(kCont1, kCharacter);
    hero->mCollisionObject = new GcBoundingSphere(1.0f, McPoint3d(10.0f, 1.0f, 25.0f));
    std::vector<McAutoRefPtr<GcVectorProjectile>> shots;
    std::vector<McPoint3d> starts;
    for (MtULong i = 0; i < MtULong(state.range(0)); ++i) {
        shots.push_back(new GcVectorProjectile(McIdentifier(MrFourCC("p000") + i), "", "", 125.0f, 1.0f,
                                               1.0e9, 0.0f, 1, kNoProj));
        // Starts spread over x and y at one z: shot 0 at (-18, 1), shot 999 at (31.95, 8.992).
        // From index 1000 on the positions would repeat.
        starts.emplace_back(-18.0f + 0.05f * float(i % 1000), 1.0f + 0.008f * float(i % 1000), -8.0f);
        shots.back()->Launch(starts.back(), starts.back() + McPoint3d(0.0f, 0.0f, 1.0f));
    }
    double time = 0.0;
    MtULong hits = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < shots.size(); ++i) {
            GcVectorProjectile& shot = *shots[i];
            shot.Process(time, kStep);
            // Counting a hit does not itself relaunch the shot; only HasDied decides that.
            hits += shot.CheckCollisions(hero) ? 1 : 0;
            if (!shot.HasDied())
                continue;
            // A dead shot is processed once more at the same time value before its relaunch, so a
            // frame with deaths costs extra steps.
            shot.Process(time, kStep);
            shot.Launch(starts[i], starts[i] + McPoint3d(0.0f, 0.0f, 1.0f));
        }
        time += kStep;
    }
    // Uses the count so that the compiler cannot drop it as unused.
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // A static call, made while the shots, hero and world still exist, since locals are destroyed
    // only on return.
    GcCollisionPhysicsGroup::ResetNodes();
}

} // namespace

BENCHMARK(ProjectileFrame)->Arg(1)->Arg(100)->Arg(1000);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double one = reporter.Time("ProjectileFrame/1");
    for (const char* count : {"100", "1000"}) {
        const double many = reporter.Time(std::string("ProjectileFrame/") + count);
        // Equal cost gives 1: 200 ns for one and 20,000 ns for 100 is 20,000 / 100 / 200 = 1.000.
        // The test also keeps a zero time from being the divisor.
        if (one > 0.0 && many > 0.0)
            std::printf("time per projectile, %s projectiles / 1 projectile = %.3f\n", count,
                        many / std::atof(count) / one);
    }
    benchmark::Shutdown();
    return 0;
}
