#include "tools/sample/MfSampleCourt.h"

namespace {

constexpr float kH = kSampleWallHeight, kT = kSampleWallThickness;
constexpr float kX = kSampleCourtHalfX, kG = kSampleGateHalf;
// The lintel over the gate, from this height to the walls' top and a little over.
constexpr float kLintelBottom = 8.0f, kLintelTop = 9.0f;

} // namespace

std::vector<MtSampleRect> MrSampleFloors()
{
    return {{-kX, kSampleFarWallZ, kX, kSampleCourtNearZ}, {-kG, kSampleLaneEndZ, kG, kSampleFarWallZ}};
}

std::vector<MtSampleBox> MrSampleCourtBoxes(const std::string& area)
{
    const float farZ = kSampleFarWallZ, nearZ = kSampleCourtNearZ, laneZ = kSampleLaneEndZ;
    std::vector<MtSampleBox> boxes = {
        // The near wall and the two sides.
        {-kX - kT, 0, nearZ, kX + kT, kH, nearZ + kT, kSampleWall},
        {-kX - kT, 0, farZ - kT, -kX, kH, nearZ, kSampleWall},
        {kX, 0, farZ - kT, kX + kT, kH, nearZ, kSampleWall},
        // The far wall either side of the gate, and the lintel that joins its two halves.
        {-kX, 0, farZ - kT, -kG, kH, farZ, kSampleWall},
        {kG, 0, farZ - kT, kX, kH, farZ, kSampleWall},
        {-kG - kT, kLintelBottom, farZ - kT, kG + kT, kLintelTop, farZ, kSampleWall},
        // The lane past the gate and the wall at its end.
        {-kG - kT, 0, laneZ, -kG, kH, farZ - kT, kSampleWall},
        {kG, 0, laneZ, kG + kT, kH, farZ - kT, kSampleWall},
        {-kG - kT, 0, laneZ - kT, kG + kT, kH, laneZ, kSampleWall},
    };
    if (area == "are1") {
        const float x = kSampleLedgeAt[0], z = kSampleLedgeAt[1], h = kSampleLedgeHalf;
        boxes.push_back({x - h, 0, z - h, x + h, kSampleLedgeHeight, z + h, kSampleLedge});
    } else if (area == "are2") {
        // Three stone blocks in the second court, clear of the way from the near wall to the gate.
        for (const auto& [x, z] : {std::array<float, 2>{-20, -1150}, {20, -1150}, {-12, -1180}})
            boxes.push_back({x - 3, 0, z - 3, x + 3, 8, z + 3, kSampleWall});
    }
    return boxes;
}
