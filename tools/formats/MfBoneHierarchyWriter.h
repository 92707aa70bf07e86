#pragma once
// Writes bone hierarchy (".bhd") files: the bone count, every bone's parent entry (its own
// index for the root, 0xFFFFFFFF for a bone outside the hierarchy) and its bind matrix as
// four rows of three floats, little-endian.

#include "base/MfTypes.h"

#include <array>
#include <vector>

struct McBoneData {
    MtULong mParent;
    // Rows 1 to 4 of the bind matrix without their fourth column (the translation last).
    std::array<float, 12> mMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
};

std::vector<MtUInt8> MrWriteBoneHierarchy(const std::vector<McBoneData>& bones);
