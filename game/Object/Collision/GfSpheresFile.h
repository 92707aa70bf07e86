#pragma once
// "spheres.cdx", a character's attack spheres: a count, then one 20-byte record per sphere
// (radius, bone identifier, centre x, y, z in the bone's frame), every field 32 bits
// big-endian. Nothing after the last record is read.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"

#include <vector>

struct GtSphereRecord {
    float mRadius = 0.0f;
    // MrHashString of the bone's name.
    McIdentifier mBoneID;
    McPoint3d mCenter;
};

// The records of the size bytes at data; a file shorter than its count says raises kFileBad.
std::vector<GtSphereRecord> GrReadSpheresFile(const MtUInt8* data, MtULong size);
