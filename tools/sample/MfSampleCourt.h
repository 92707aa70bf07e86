#pragma once
// The walls, ledges and floors of the sample areas, in the world's frame (y up) from the area's
// origin: what the main model draws and what its collision octree holds, from the one list.

#include "base/MfTypes.h"
#include "tools/sample/MfSampleLayout.h"

#include <string>
#include <vector>

// The main model's textures, in the order the boxes and floors name them.
enum MeSampleSurface : MtULong { kSampleGround, kSampleWall, kSampleLedge };

struct MtSampleBox {
    float mMinX, mMinY, mMinZ, mMaxX, mMaxY, mMaxZ;
    MeSampleSurface mSurface;
};

// How wide the area's court is (its half width) and where its near wall stands.
struct MtSampleCourt {
    float mHalfX, mNearZ;
};
MtSampleCourt MrSampleCourt(const std::string& area);

// The floors: the court, and the lane past the gate.
std::vector<MtSampleRect> MrSampleFloors(const std::string& area);
// The walls round the court and the lane, with the opening of the gate and the lintel above
// it, the ledge the hero starts on in are1, and the area's blocks.
std::vector<MtSampleBox> MrSampleCourtBoxes(const std::string& area);
