#pragma once
// The first area's plan, in the world's frame (y up) from the area's origin, at the hero's scale
// (the hero stands 3 tall and walks 10 a second). The hero starts on a ledge at the near end of a
// walled court and walks toward the gate in the far wall (toward -z): past the creature on its
// left, the water on its right, the ramp and ball further left, and the crate beside its landing;
// the vine hangs before the gate, which two posts frame. A lane past the gate ends in a wall, and
// the sky stands round all of it.

#include <array>

struct MtSampleRect {
    float mMinX, mMinZ, mMaxX, mMaxZ;
};

// The trigger plane into the other area lies across the opening of the far wall.
inline constexpr float kSampleGateZ = -1200.0f;
inline constexpr float kSampleGateHalf = 5.0f;
inline constexpr float kSampleCourtHalfX = 44.0f;
inline constexpr float kSampleCourtNearZ = -1095.0f;
inline constexpr float kSampleLaneEndZ = -1240.0f;
inline constexpr float kSampleWallHeight = 4.5f;
inline constexpr float kSampleWallThickness = 1.0f;
// The far wall stands just past the trigger plane, so that the hero crosses the plane first.
inline constexpr float kSampleFarWallZ = kSampleGateZ - 1.0f;

// The floor from here toward the gate (and the lane past it) is soft earth that takes the hero's
// footprints; nearer the ledge it is dry earth that raises dust.
inline constexpr float kSampleSoftGroundZ = -1151.0f;

// The ledge the hero starts on: its middle, half width and height.
inline constexpr std::array<float, 2> kSampleLedgeAt = {0.0f, -1116.0f};
inline constexpr float kSampleLedgeHalf = 8.0f, kSampleLedgeHeight = 1.5f;

// In are2, a second pool in the court's near left corner, which ships only its collision mesh
// (the first pool ships an octree image), with a plant beside it: both out of the way from the
// near wall to the gate.
inline constexpr std::array<float, 2> kSampleCornerPoolAt = {-36.0f, -1104.0f};
inline constexpr float kSampleCornerPoolHalf = 6.0f;
inline constexpr std::array<float, 2> kSamplePlantAt = {-26.0f, -1099.0f};

// The hero arrives in an area this far inside the court's near wall.
inline constexpr float kSampleArrivalDepth = 9.0f;

// The boss's arena, are3, stands apart from the other areas round the twenty places the mud
// boss travels to underground (x 879 to 1013, z 160 to 269, all at height 0): its floor lies at
// their height, and its court is wider and reaches further back than the others, so that every
// place lies on its floor inside its walls.
inline constexpr std::array<float, 3> kSampleArenaOrigin = {946.0f, 0.0f, 1345.0f};
inline constexpr float kSampleArenaHalfX = 80.0f;
inline constexpr float kSampleArenaNearZ = -1050.0f;

// Where the sky's box stands round the area, and its height.
inline constexpr float kSampleSkyHalf = 600.0f, kSampleSkyHeight = 400.0f;
