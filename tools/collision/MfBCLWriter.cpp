/*
 * Serialises a triangle mesh into one little-endian byte vector: 16-bit vertex count, a zero word,
 * 12 bytes per vertex, 16-bit triangle count, 8 bytes per triangle. The scattered-mesh generator
 * builds its random input and ends in the same writer.
 */
#include "tools/collision/MfBCLWriter.h"

#include <cstring>
#include <random>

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
    // Both counts are 16-bit, so a mesh may hold at most 65,535 vertices and as many triangles.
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

std::vector<MtUInt8> MrScatteredTrianglesBCL(int count, MtULong seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> across(0.0f, 1000.0f), up(0.0f, 100.0f);
    std::vector<McPoint3d> vertices;
    std::vector<MtBCLTriangle> triangles;
    for (int t = 0; t < count; ++t) {
        // Indices are signed 16-bit: 10,922 triangles use 32,766 vertices, so the last index,
        // 32,765, still fits.
        const MtInt16 first = MtInt16(vertices.size());
        for (int corner = 0; corner < 3; ++corner) {
            // Named locals fix the order of the draws; constructor arguments may be evaluated in
            // any order, so one seed could give different meshes.
            const float x = across(random), y = up(random), z = across(random);
            vertices.emplace_back(x, y, z);
        }
        triangles.push_back({first, MtInt16(first + 1), MtInt16(first + 2), MtInt16(t)});
    }
    return MrWriteBCL(vertices, triangles);
}
