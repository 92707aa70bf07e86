#pragma once
// The ramp in the sample's first area that the sample ball rolls down: it rises from the floor
// toward +x, with a wall under its high end and a side at each edge, away from the hero's way to
// the gate; a low wall a short way past its foot stops the ball.

#include "Object/Octree/GfPolyNC.h"
#include "tools/sample/MfSampleMesh.h"

#include <array>
#include <vector>

// In the world's frame (y up), from the area's main model origin.
struct MtSampleSlope {
    float mLowX, mHighX, mHeight;
    float mMinZ, mMaxZ;
};

inline constexpr MtSampleSlope kSampleSlope{150.0f, 170.0f, 5.0f, -1090.0f, -1070.0f};

// The low wall across the ball's way, a square block as wide as the ramp: its face toward the
// ramp at x, and its height. The ball comes off the ramp too slowly to roll on over the floor, so
// the face stands close enough to the foot to meet it, and higher than its centre.
struct MtSampleBallWall {
    float mFaceX, mHeight;
};

inline constexpr MtSampleBallWall kSampleBallWall{148.0f, 4.0f};

// The wall as a block of the area's main model: the model's x, y, half width and height.
constexpr std::array<float, 4> MrSampleBallWallBlock()
{
    const float half = 0.5f * (kSampleSlope.mMaxZ - kSampleSlope.mMinZ);
    return {kSampleBallWall.mFaceX - half, -(kSampleSlope.mMinZ + half), half, kSampleBallWall.mHeight};
}

// The ramp's top above the floor at x, from the low edge to the high one.
constexpr float MrSampleSlopeHeight(float x)
{
    return kSampleSlope.mHeight * (x - kSampleSlope.mLowX) / (kSampleSlope.mHighX - kSampleSlope.mLowX);
}

// The ramp's faces in the model frame, where the world's (x, y, z) is the model's (x, -z, y).
void MrAddSampleSlope(McAreaModel& model);

// The ramp's collision triangles in the world's frame, fronts facing out.
void MrAddSampleSlope(std::vector<GcPolyNC>& mesh);
