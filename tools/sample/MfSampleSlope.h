#pragma once
// The ramp in the sample's first area that the sample ball rolls down: it rises from the floor
// toward +x, its high end toward the hero's way to the gate, with a wall under that end and a side
// at each edge; the court's side wall a short way past its foot stops the ball.

#include "Object/Octree/GfPolyNC.h"
#include "tools/sample/MfSampleLayout.h"
#include "tools/sample/MfSampleMesh.h"

#include <array>
#include <vector>

// In the world's frame (y up), from the area's main model origin.
struct MtSampleSlope {
    float mLowX, mHighX, mHeight;
    float mMinZ, mMaxZ;
};

// The foot lies a ball's radius (2.5) and a hair from the wall's face: the level floor stops the
// ball as soon as its centre leaves the ramp, so it comes to rest there against the face. Nearer,
// the ball would end with its centre over the ramp, pressed into the wall by the slope, where a
// ball stuck on a slope is lifted again and again and never lies still.
inline constexpr MtSampleSlope kSampleSlope{-41.495f, -21.495f, 5.0f, -1175.0f, -1155.0f};

// The wall across the ball's way (the court's side wall): its face toward the ramp at x, and its
// height, higher than the ball's centre.
struct MtSampleBallWall {
    float mFaceX, mHeight;
};
inline constexpr MtSampleBallWall kSampleBallWall{-kSampleCourtHalfX, kSampleWallHeight};
// The ramp's top above the floor at x, from the low edge to the high one.
constexpr float MrSampleSlopeHeight(float x)
{
    return kSampleSlope.mHeight * (x - kSampleSlope.mLowX) / (kSampleSlope.mHighX - kSampleSlope.mLowX);
}

// The ramp's faces in the model frame, where the world's (x, y, z) is the model's (x, -z, y).
void MrAddSampleSlope(McAreaModel& model);

// The ramp's collision triangles in the world's frame, fronts facing out.
void MrAddSampleSlope(std::vector<GcPolyNC>& mesh);
