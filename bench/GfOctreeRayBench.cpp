// Segment casts through the surface octree on hilly terrains of 10k and 100k triangles, beside
// Bullet's BVH triangle mesh casting the same segments and beside a loop over every triangle.
// Two forms: the nearest hit alone, and every crossing sorted nearest first (the octree's hit
// list, Bullet collecting every crossing and sorting them). Goal: the octree within 1.5 times
// Bullet's time per ray in both forms and far below the loop. GfOctreeRayCount casts the same
// rays for instruction counts.

#include "bench/GfOctreeRayScene.h"
#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

btVector3 Bt(const McPoint3d& p)
{
    return btVector3(p.mX, p.mY, p.mZ);
}

void OctreeNearest(benchmark::State& state)
{
    GtOctreeRayScene& scene = GrOctreeRayScene(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [start, end] = scene.mRays[i++ % scene.mRays.size()];
        McPoint3d hit;
        benchmark::DoNotOptimize(scene.mOctree->CastNearest(start, end, hit));
    }
}

void BulletNearest(benchmark::State& state)
{
    const GtOctreeRayScene& scene = GrOctreeRayScene(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [start, end] = scene.mRays[i++ % scene.mRays.size()];
        GcBulletNearest callback(Bt(start), Bt(end));
        scene.mBulletShape->performRaycast(&callback, Bt(start), Bt(end));
        benchmark::DoNotOptimize(callback.mTriangle);
    }
}

void OctreeEvery(benchmark::State& state)
{
    GtOctreeRayScene& scene = GrOctreeRayScene(int(state.range(0)));
    GcSurfaceOctree::Hits hits;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [start, end] = scene.mRays[i++ % scene.mRays.size()];
        McPoint3d hit;
        hits.clear();
        scene.mOctree->CastRay2(start, end, &hit, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}

void BulletEvery(benchmark::State& state)
{
    const GtOctreeRayScene& scene = GrOctreeRayScene(int(state.range(0)));
    std::vector<std::pair<btScalar, int>> crossings;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [start, end] = scene.mRays[i++ % scene.mRays.size()];
        GcBulletEvery callback(crossings, Bt(start), Bt(end));
        scene.mBulletShape->performRaycast(&callback, Bt(start), Bt(end));
        callback.Sort();
        benchmark::DoNotOptimize(crossings.data());
    }
}

// The counted polygon list the game's callers receive.
void OctreeList(benchmark::State& state)
{
    GtOctreeRayScene& scene = GrOctreeRayScene(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [start, end] = scene.mRays[i++ % scene.mRays.size()];
        McPoint3d hit;
        benchmark::DoNotOptimize(scene.mOctree->CastRay(start, end, &hit));
    }
}

void BruteForce(benchmark::State& state)
{
    const GtOctreeRayScene& scene = GrOctreeRayScene(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [start, end] = scene.mRays[i++ % scene.mRays.size()];
        float nearest = INFINITY;
        for (const GcPolyNC& t : scene.mMesh) {
            McPoint3d hit;
            float fraction;
            if (t.RayIntersects(start, end, hit, &fraction) && fraction < nearest)
                nearest = fraction;
        }
        benchmark::DoNotOptimize(nearest);
    }
}

} // namespace

BENCHMARK(OctreeNearest)->Arg(71)->Arg(224);
BENCHMARK(BulletNearest)->Arg(71)->Arg(224);
BENCHMARK(OctreeEvery)->Arg(71)->Arg(224);
BENCHMARK(BulletEvery)->Arg(71)->Arg(224);
BENCHMARK(OctreeList)->Arg(71)->Arg(224);
BENCHMARK(BruteForce)->Arg(71)->Arg(224);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* octree, const char* other, const char* cells, const char* what) {
        const double a = reporter.Time(std::string(octree) + "/" + cells);
        const double b = reporter.Time(std::string(other) + "/" + cells);
        if (a > 0.0 && b > 0.0)
            std::printf("%d triangles: %s = %.3f\n", 2 * std::atoi(cells) * std::atoi(cells), what, a / b);
    };
    for (const char* cells : {"71", "224"}) {
        ratio("OctreeNearest", "BulletNearest", cells, "octree nearest hit / Bullet BVH nearest hit");
        ratio("OctreeEvery", "BulletEvery", cells, "octree every crossing / Bullet BVH every crossing");
        ratio("OctreeList", "BulletEvery", cells, "octree polygon list / Bullet BVH every crossing");
        ratio("OctreeNearest", "BruteForce", cells, "octree nearest hit / every-triangle loop");
    }
    benchmark::Shutdown();
    return 0;
}
