#pragma once
// What the sample areas hold beside their main model and its creature: water for the
// transparent director, the sky for the back director, posts placed as visual objects, the
// collision octree of the main model, and in are2 a second pool and a plant.

#include "base/MfTypes.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <array>
#include <string>
#include <vector>

// One row of an object table.
struct MtSampleObject {
    const char* mID;
    std::array<float, 3> mPosition;
    MtULong mFlags;
    // A moveable object's collision box: the lower corner, then the upper one.
    std::array<float, 6> mBox{};
};

// The object-table rows after the main model's, for an area whose main model stands at origin.
std::vector<MtSampleObject> MrSampleAreaObjects(const std::string& area, const std::array<float, 3>& origin);

// Adds the rows' models (the water, the sky and the posts framing the gate), the instance table
// and "main.ocl" (the floors, walls and ledge of the area's court, and in are1 the ramp) to the
// area's archive; in are2 also the water's surface as an octree image ("watr.ocl"), the second
// pool with its surface as a collision mesh alone ("wat2.bcl"), and the plant, which has none.
void MrAddSampleAreaObjects(McBlockArchiveWriter& archive, const std::string& area,
                            const std::array<float, 3>& origin);
