// The octree ray benchmarks' casts as a plain program, for instruction counts (repeatable where
// timings are not; valgrind needs it linked without the movie libraries, whose start-up it cannot
// run): "GfOctreeRayCount METHOD CELLS PASSES" casts the scene's
// rays PASSES times by one method; the count of 0 passes is the set-up to take off.
// It also prints the time a ray took, to run pinned to one CPU (taskset -c N).
// "GfOctreeRayCount check CELLS" prints every hit list of the octree's casts, for comparing
// two builds, and counts the rays where the octree's and Bullet's nearest hits differ.

#include "bench/GfOctreeRayScene.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

btVector3 Bt(const McPoint3d& p)
{
    return btVector3(p.mX, p.mY, p.mZ);
}

unsigned Bits(float f)
{
    unsigned u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

void PrintPoint(const McPoint3d& p)
{
    std::printf(" %08x %08x %08x", Bits(p.mX), Bits(p.mY), Bits(p.mZ));
}

int Check(GtOctreeRayScene& scene)
{
    GcSurfaceOctree& octree = *scene.mOctree;
    int differ = 0;
    GcSurfaceOctree::Hits hits;
    for (const auto& [start, end] : scene.mRays) {
        McPoint3d hit(-1, -1, -1);
        hits.clear();
        octree.CastRay2(start, end, &hit, hits);
        std::printf("ray %zu node %u", hits.size(), unsigned(octree.mCurrentNode));
        PrintPoint(hit);
        std::printf("\n");
        for (const GcSurfaceOctree::_GcOrderedPair& entry : hits) {
            std::printf("  %08x", Bits(entry.mHitDistance));
            for (const McPoint3d& corner : entry.mPoly.mPoints)
                PrintPoint(corner);
            std::printf(" %u\n", unsigned(entry.mPoly.mMaterialID));
        }
        McPoint3d nearest;
        GcPolyNC poly;
        const bool found = octree.CastNearest(start, end, nearest, &poly);
        if (found != !hits.empty() ||
            (found && (std::memcmp(&nearest, &hit, sizeof hit) != 0 ||
                       std::memcmp(poly.mPoints, hits.front().mPoly.mPoints, sizeof poly.mPoints) != 0)))
            std::printf("nearest cast differs\n");
        GcBulletNearest bullet(Bt(start), Bt(end));
        scene.mBulletShape->performRaycast(&bullet, Bt(start), Bt(end));
        const bool octreeHit = !hits.empty();
        if (octreeHit != (bullet.mTriangle >= 0))
            ++differ;
        else if (octreeHit) {
            const GcPolyNC& t = scene.mMesh[std::size_t(bullet.mTriangle)];
            const GcPolyNC& o = hits.front().mPoly;
            if (std::memcmp(t.mPoints, o.mPoints, sizeof t.mPoints) != 0)
                ++differ;
        }
    }
    std::fprintf(stderr, "%d of %zu rays: the octree's nearest hit is not Bullet's\n", differ,
                 scene.mRays.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: GfOctreeRayCount octree-list|octree-every|octree-nearest|bullet-every|"
                             "bullet-nearest CELLS PASSES, or GfOctreeRayCount check CELLS\n");
        return 2;
    }
    const std::string method = argv[1];
    GtOctreeRayScene& scene = GrOctreeRayScene(std::atoi(argv[2]));
    if (method == "check")
        return Check(scene);
    const int passes = argc > 3 ? std::atoi(argv[3]) : 1;
    GcSurfaceOctree& octree = *scene.mOctree;
    GcSurfaceOctree::Hits hits;
    std::vector<std::pair<btScalar, int>> crossings;
    std::size_t found = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int pass = 0; pass < passes; ++pass)
        for (const auto& [start, end] : scene.mRays) {
            McPoint3d hit;
            if (method == "octree-list") {
                found += octree.CastRay(start, end, &hit) ? 1 : 0;
            } else if (method == "octree-every") {
                hits.clear();
                octree.CastRay2(start, end, &hit, hits);
                found += hits.size();
            } else if (method == "octree-nearest") {
                found += octree.CastNearest(start, end, hit) ? 1 : 0;
            } else if (method == "bullet-every") {
                GcBulletEvery bullet(crossings, Bt(start), Bt(end));
                scene.mBulletShape->performRaycast(&bullet, Bt(start), Bt(end));
                bullet.Sort();
                found += crossings.size();
            } else if (method == "bullet-nearest") {
                GcBulletNearest bullet(Bt(start), Bt(end));
                scene.mBulletShape->performRaycast(&bullet, Bt(start), Bt(end));
                found += bullet.mTriangle >= 0 ? 1 : 0;
            } else {
                std::fprintf(stderr, "unknown method %s\n", method.c_str());
                return 2;
            }
        }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - began;
    std::printf("%s %s x %d: %zu found, %.0f ns a ray\n", method.c_str(), argv[2], passes, found,
                passes ? took.count() / double(passes) / double(scene.mRays.size()) : 0.0);
    return 0;
}
