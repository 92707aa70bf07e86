#include "tools/collision/MfBCLWriter.h"

#include <cstring>

namespace {

void Put16(std::vector<MtUInt8>& bytes, MtUInt16 value)
{
    bytes.push_back(MtUInt8(value));
    bytes.push_back(MtUInt8(value >> 8));
}

void PutFloat(std::vector<MtUInt8>& bytes, float value)
{
    MtULong bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put16(bytes, MtUInt16(bits));
    Put16(bytes, MtUInt16(bits >> 16));
}

} // namespace

std::vector<MtUInt8> MrWriteBCL(const std::vector<McPoint3d>& vertices,
                                const std::vector<MtBCLTriangle>& triangles)
{
    std::vector<MtUInt8> bytes;
    Put16(bytes, MtUInt16(vertices.size()));
    Put16(bytes, 0);
    for (const McPoint3d& v : vertices) {
        PutFloat(bytes, v.mX);
        PutFloat(bytes, v.mY);
        PutFloat(bytes, v.mZ);
    }
    Put16(bytes, MtUInt16(triangles.size()));
    for (const MtBCLTriangle& t : triangles)
        for (MtInt16 field : t)
            Put16(bytes, MtUInt16(field));
    return bytes;
}
