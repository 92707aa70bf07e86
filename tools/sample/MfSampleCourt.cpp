#include "tools/sample/MfSampleCourt.h"

namespace {

constexpr float kH = kSampleWallHeight, kT = kSampleWallThickness;
constexpr float kG = kSampleGateHalf;
// The lintel over the gate, from this height to the walls' top and a little over.
constexpr float kLintelBottom = 8.0f, kLintelTop = 9.0f;

} // namespace

MtSampleCourt MrSampleCourt(const std::string& area)
{
    if (area == "are3")
        return {kSampleArenaHalfX, kSampleArenaNearZ};
    return {kSampleCourtHalfX, kSampleCourtNearZ};
}

std::vector<MtSampleRect> MrSampleFloors(const std::string& area)
{
    const MtSampleCourt court = MrSampleCourt(area);
    const float hx = court.mHalfX;
    return {{-hx, kSampleFarWallZ, hx, court.mNearZ}, {-kG, kSampleLaneEndZ, kG, kSampleFarWallZ}};
}

std::vector<MtSampleBox> MrSampleCourtBoxes(const std::string& area)
{
    const MtSampleCourt court = MrSampleCourt(area);
    const float hx = court.mHalfX;
    const float farZ = kSampleFarWallZ, nearZ = court.mNearZ, laneZ = kSampleLaneEndZ;
    std::vector<MtSampleBox> boxes = {
        // The near wall and the two sides.
        {-hx - kT, 0, nearZ, hx + kT, kH, nearZ + kT, kSampleWall},
        {-hx - kT, 0, farZ - kT, -hx, kH, nearZ, kSampleWall},
        {hx, 0, farZ - kT, hx + kT, kH, nearZ, kSampleWall},
        // The far wall either side of the gate, and the lintel that joins its two halves.
        {-hx, 0, farZ - kT, -kG, kH, farZ, kSampleWall},
        {kG, 0, farZ - kT, hx, kH, farZ, kSampleWall},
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
        // Three stone blocks in the second court, clear of the way from the near wall to the gate,
        // no higher than the walls, so that the follow eye passes over them too.
        for (const auto& [x, z] : {std::array<float, 2>{-20, -1150}, {20, -1150}, {-12, -1180}})
            boxes.push_back({x - 3, 0, z - 3, x + 3, kH, z + 3, kSampleWall});
    }
    return boxes;
}
