#pragma once
// The ramp in the sample's first area that the sample ball rolls down: it rises from the floor
// toward +x, with a wall under its high end and a side at each edge, away from the hero's way to
// the gate.

#include "Object/GfPolyNC.h"
#include "tools/sample/MfSampleMesh.h"

#include <vector>

// In the world's frame (y up), from the area's main model origin.
struct MtSampleSlope {
    float mLowX, mHighX, mHeight;
    float mMinZ, mMaxZ;
};

inline constexpr MtSampleSlope kSampleSlope{150.0f, 170.0f, 5.0f, -1090.0f, -1070.0f};

// The ramp's top above the floor at x, from the low edge to the high one.
constexpr float MrSampleSlopeHeight(float x)
{
    return kSampleSlope.mHeight * (x - kSampleSlope.mLowX) / (kSampleSlope.mHighX - kSampleSlope.mLowX);
}

// The ramp's faces in the model frame, where the world's (x, y, z) is the model's (x, -z, y).
void MrAddSampleSlope(McAreaModel& model);

// The ramp's collision triangles in the world's frame, fronts facing out.
void MrAddSampleSlope(std::vector<GcPolyNC>& mesh);
