#pragma once
// A small collision world for motion tests, installed as the area's octrees for the life of
// the object. Y up. Seen from above:
//
//   z 30        wall across the world, facing -z, 10 high
//   z 10..20    steep ramp at x 25..35, rising toward +z (45 degrees, too steep to stand on)
//   z 0..5      kerb at x 10..20, 0.1 high, its front face at z 0
//   z -10..40   floor at y 0, x -20..40
//   z -20..-10  ledge, top at y 5, its edge at z -10 facing +z
//   water box   x 30..40, z -5..5, from the floor up to y 3 (the water octree)

#include "Object/Octree/GfOctreeDirector.h"
#include "Object/Octree/GfPolyList.h"
#include "Object/Octree/GfSurfaceOctree.h"

#include <memory>
#include <vector>

class MotionWorld {
public:
    static constexpr float kWallZ = 30.0f;
    static constexpr float kLedgeTop = 5.0f;
    static constexpr float kLedgeEdgeZ = -10.0f;
    static constexpr float kStepTop = 0.1f;
    static constexpr float kWaterTop = 3.0f;
    static constexpr MtInt16 kFloorMaterial = 1, kWallMaterial = 2, kRampMaterial = 3, kWaterMaterial = 4;

    MotionWorld()
    {
        std::vector<GcPolyNC> main;
        Face(main, {-20, 0, -10}, {0, 0, 50}, {60, 0, 0}, kFloorMaterial);
        Face(main, {-20, kLedgeTop, -20}, {0, 0, 10}, {60, 0, 0}, kFloorMaterial);
        Face(main, {-20, 0, kLedgeEdgeZ}, {60, 0, 0}, {0, kLedgeTop, 0}, kWallMaterial);
        Face(main, {-20, 0, kWallZ}, {0, 10, 0}, {60, 0, 0}, kWallMaterial);
        Face(main, {10, kStepTop, 0}, {0, 0, 5}, {10, 0, 0}, kFloorMaterial);
        Face(main, {10, 0, 0}, {0, kStepTop, 0}, {10, 0, 0}, kWallMaterial);
        Face(main, {25, 0, 10}, {0, 10, 10}, {10, 0, 0}, kRampMaterial);
        std::vector<GcPolyNC> water;
        Face(water, {30, kWaterTop, -5}, {0, 0, 10}, {10, 0, 0}, kWaterMaterial);
        Face(water, {30, 0, -5}, {0, kWaterTop, 0}, {10, 0, 0}, kWaterMaterial);
        Face(water, {30, 0, 5}, {10, 0, 0}, {0, kWaterTop, 0}, kWaterMaterial);
        Face(water, {30, 0, -5}, {0, 0, 10}, {0, kWaterTop, 0}, kWaterMaterial);
        Face(water, {40, 0, -5}, {0, kWaterTop, 0}, {0, 0, 10}, kWaterMaterial);
        GcOctreeDirector::sMain = Octree(main);
        GcOctreeDirector::sSecondary = Octree(water);
    }
    ~MotionWorld() { GcOctreeDirector::DestroyOctrees(); }
    MotionWorld(const MotionWorld&) = delete;
    MotionWorld& operator=(const MotionWorld&) = delete;

    // The rectangle corner, corner + u, corner + u + v, corner + v; its front faces u x v.
    static void Face(std::vector<GcPolyNC>& out, McPoint3d corner, McPoint3d u, McPoint3d v, MtInt16 material)
    {
        out.emplace_back(corner, corner + u, corner + u + v, material);
        out.emplace_back(corner, corner + u + v, corner + v, material);
    }
    static std::unique_ptr<GcSurfaceOctree> Octree(const std::vector<GcPolyNC>& triangles,
                                                   McPoint3d low = {-20, -1, -20},
                                                   McPoint3d high = {40, 11, 40})
    {
        auto* list = new GcPolyList;
        for (const GcPolyNC& triangle : triangles)
            list->Insert(GcPoly(triangle));
        return std::make_unique<GcSurfaceOctree>(list, low, high);
    }
};
