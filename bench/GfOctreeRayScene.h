#pragma once
// The octree ray benchmarks' scene: a hilly terrain of 2 x cells x cells triangles as a surface
// octree and as Bullet's BVH triangle mesh (quantized, the shape games use for static level
// geometry), and the segments both cast.

#include "Object/Octree/GfSurfaceOctree.h"
#include "tools/collision/MfCollisionMeshes.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

struct GtOctreeRayScene {
    std::vector<GcPolyNC> mMesh;
    std::unique_ptr<GcSurfaceOctree> mOctree;
    std::unique_ptr<btTriangleMesh> mBulletMesh;
    std::unique_ptr<btBvhTriangleMeshShape> mBulletShape;
    // Segments as the game casts them: ground probes straight down and slanted sight lines of 2
    // to 30 units, starting above the ground.
    std::vector<std::pair<McPoint3d, McPoint3d>> mRays;
};

inline GtOctreeRayScene& GrOctreeRayScene(int cells)
{
    static std::map<int, GtOctreeRayScene> scenes;
    GtOctreeRayScene& scene = scenes[cells];
    if (!scene.mMesh.empty())
        return scene;
    scene.mMesh = MrTerrainMesh(cells, 3);
    auto* list = new GcPolyList;
    scene.mBulletMesh = std::make_unique<btTriangleMesh>();
    for (const GcPolyNC& t : scene.mMesh) {
        list->Insert(GcPoly(t));
        scene.mBulletMesh->addTriangle(btVector3(t.mPoints[0].mX, t.mPoints[0].mY, t.mPoints[0].mZ),
                                       btVector3(t.mPoints[1].mX, t.mPoints[1].mY, t.mPoints[1].mZ),
                                       btVector3(t.mPoints[2].mX, t.mPoints[2].mY, t.mPoints[2].mZ));
    }
    scene.mOctree = std::make_unique<GcSurfaceOctree>(list, McPoint3d(0, -4, 0),
                                                      McPoint3d(float(cells), 4, float(cells)));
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

// Bullet's cast keeping only whether it hit: its nearest-hit form.
class GcBulletNearest : public btTriangleRaycastCallback {
public:
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    btScalar reportHit(const btVector3&, btScalar hitFraction, int, int triangle) override
    {
        mTriangle = triangle;
        return hitFraction;
    }
    int mTriangle = -1;
};

// Bullet's cast collecting every crossing (fraction and triangle) into a list kept between
// casts, sorted nearest first afterwards: what the octree's full hit list holds.
class GcBulletEvery : public btTriangleRaycastCallback {
public:
    GcBulletEvery(std::vector<std::pair<btScalar, int>>& hits, const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to), mHits(hits)
    {
        mHits.clear();
    }
    btScalar reportHit(const btVector3&, btScalar hitFraction, int, int triangle) override
    {
        mHits.emplace_back(hitFraction, triangle);
        return m_hitFraction;
    }
    void Sort()
    {
        std::stable_sort(mHits.begin(), mHits.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    std::vector<std::pair<btScalar, int>>& mHits;
};
