/*
 * Builds one ramp twice from the same constants: as drawn faces in the model's frame and as
 * collision triangles in the world's. Both leave the underside open, and a change to one shape
 * needs the same change in the other.
 */
#include "tools/sample/MfSampleSlope.h"

namespace {

constexpr MtSampleSlope s = kSampleSlope;

} // namespace

void MrAddSampleSlope(McAreaModel& model)
{
    // The model's y is the world's -z, so mMinZ, -1175, gives the larger value, y0 = 1175.
    const float y0 = -s.mMinZ, y1 = -s.mMaxZ, h = s.mHeight;
    model.Quad({{{s.mLowX, y0, 0}, {s.mHighX, y0, h}, {s.mHighX, y1, h}, {s.mLowX, y1, 0}}}, 1.0f);
    model.Quad({{{s.mHighX, y0, 0}, {s.mHighX, y1, 0}, {s.mHighX, y1, h}, {s.mHighX, y0, h}}}, 1.0f);
    model.Triangle({{{s.mLowX, y0, 0}, {s.mHighX, y0, 0}, {s.mHighX, y0, h}}}, 1.0f);
    model.Triangle({{{s.mLowX, y1, 0}, {s.mHighX, y1, 0}, {s.mHighX, y1, h}}}, 1.0f);
}

void MrAddSampleSlope(std::vector<GcPolyNC>& mesh)
{
    const McPoint3d lowMin(s.mLowX, 0, s.mMinZ), lowMax(s.mLowX, 0, s.mMaxZ);
    const McPoint3d footMin(s.mHighX, 0, s.mMinZ), footMax(s.mHighX, 0, s.mMaxZ);
    const McPoint3d topMin(s.mHighX, s.mHeight, s.mMinZ), topMax(s.mHighX, s.mHeight, s.mMaxZ);
    constexpr MtInt16 kGround = 0;
    // The ramp, facing up toward -x; the wall under its high end, facing +x; the sides, facing
    // -z and +z.
    mesh.emplace_back(lowMin, lowMax, topMax, kGround);
    // Corner order sets the front: for both ramp triangles (second - first) x (third - first) is
    // (-100, 400, 0), up and toward -x.
    mesh.emplace_back(lowMin, topMax, topMin, kGround);
    mesh.emplace_back(topMin, topMax, footMax, kGround);
    mesh.emplace_back(topMin, footMax, footMin, kGround);
    mesh.emplace_back(lowMin, topMin, footMin, kGround);
    mesh.emplace_back(lowMax, footMax, topMax, kGround);
}
