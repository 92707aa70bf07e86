// Segment casts through the surface octree on hilly terrains of 10k and 100k triangles, beside a
// loop over every triangle and beside Bullet's BVH triangle mesh (quantized, the shape games use
// for static level geometry) casting the same segments for its nearest hit. Goal: the octree
// within 1.5 times Bullet's time per ray and far below the loop.

#include "Object/Octree/GfSurfaceOctree.h"
#include "tools/collision/MfCollisionMeshes.h"

#include "bench/MfRatioReporter.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Scene {
    std::vector<GcPolyNC> mMesh;
    std::unique_ptr<GcSurfaceOctree> mOctree;
    std::unique_ptr<btTriangleMesh> mBulletMesh;
    std::unique_ptr<btBvhTriangleMeshShape> mBulletShape;
    // Segments as the game casts them: ground probes straight down and slanted sight lines of 2
    // to 30 units, starting above the ground.
    std::vector<std::pair<McPoint3d, McPoint3d>> mRays;
};

const Scene& SceneOf(int cells)
{
    static std::map<int, Scene> scenes;
    Scene& scene = scenes[cells];
    if (!scene.mMesh.empty())
        return scene;
    scene.mMesh = MrTerrainMesh(cells, 3);
    McPoint3d min(0, -4, 0);
    McPoint3d max(float(cells), 4, float(cells));
    auto* list = new GcPolyList;
    scene.mBulletMesh = std::make_unique<btTriangleMesh>();
    for (const GcPolyNC& t : scene.mMesh) {
        list->Insert(GcPoly(t));
        scene.mBulletMesh->addTriangle(btVector3(t.mPoints[0].mX, t.mPoints[0].mY, t.mPoints[0].mZ),
                                       btVector3(t.mPoints[1].mX, t.mPoints[1].mY, t.mPoints[1].mZ),
                                       btVector3(t.mPoints[2].mX, t.mPoints[2].mY, t.mPoints[2].mZ));
    }
    scene.mOctree = std::make_unique<GcSurfaceOctree>(list, min, max);
    scene.mBulletShape = std::make_unique<btBvhTriangleMeshShape>(scene.mBulletMesh.get(), true);

    std::mt19937 random(9);
    std::uniform_real_distribution<float> across(1.0f, float(cells) - 1.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> length(2.0f, 30.0f);
    for (int i = 0; i < 1024; ++i) {
        const McPoint3d start(across(random), 5.0f + unit(random), across(random));
        McPoint3d end = start + McPoint3d(0, -12, 0);
        if (i % 2) {
            const float l = length(random);
            end = start +
                  McPoint3d(unit(random) * l, -std::fabs(unit(random)) * l * 0.5f - 1.0f, unit(random) * l);
        }
        scene.mRays.emplace_back(start, end);
    }
    return scene;
}

void Octree(benchmark::State& state)
{
    const Scene& scene = SceneOf(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [start, end] = scene.mRays[i++ % scene.mRays.size()];
        McPoint3d hit;
        benchmark::DoNotOptimize(scene.mOctree->CastRay(start, end, &hit));
    }
}

void BruteForce(benchmark::State& state)
{
    const Scene& scene = SceneOf(int(state.range(0)));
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

class Nearest : public btTriangleRaycastCallback {
public:
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    btScalar reportHit(const btVector3&, btScalar hitFraction, int, int) override
    {
        mHit = true;
        return hitFraction;
    }
    bool mHit = false;
};

void Bullet(benchmark::State& state)
{
    const Scene& scene = SceneOf(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [start, end] = scene.mRays[i++ % scene.mRays.size()];
        const btVector3 from(start.mX, start.mY, start.mZ);
        const btVector3 to(end.mX, end.mY, end.mZ);
        Nearest callback(from, to);
        scene.mBulletShape->performRaycast(&callback, from, to);
        benchmark::DoNotOptimize(callback.mHit);
    }
}

} // namespace

BENCHMARK(Octree)->Arg(71)->Arg(224);
BENCHMARK(Bullet)->Arg(71)->Arg(224);
BENCHMARK(BruteForce)->Arg(71)->Arg(224);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* cells : {"71", "224"}) {
        const double octree = reporter.Time(std::string("Octree/") + cells);
        const double bullet = reporter.Time(std::string("Bullet/") + cells);
        const double brute = reporter.Time(std::string("BruteForce/") + cells);
        const int triangles = 2 * std::atoi(cells) * std::atoi(cells);
        if (octree > 0.0 && bullet > 0.0)
            std::printf("%d triangles: octree ray / Bullet BVH ray = %.3f\n", triangles, octree / bullet);
        if (octree > 0.0 && brute > 0.0)
            std::printf("%d triangles: octree ray / every-triangle loop = %.4f\n", triangles, octree / brute);
    }
    benchmark::Shutdown();
    return 0;
}
