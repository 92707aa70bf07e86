#include "tools/sample/MfSampleCollision.h"

#include "tools/collision/MfOctreeImageBuilder.h"

namespace {

using Mesh = std::vector<GcPolyNC>;

// The quad a, b, c, d (counter-clockwise seen from its front) as two triangles.
void Quad(Mesh& mesh, const McPoint3d& a, const McPoint3d& b, const McPoint3d& c, const McPoint3d& d,
          MtInt16 material)
{
    mesh.emplace_back(a, b, c, material);
    mesh.emplace_back(a, c, d, material);
}

bool Covered(float x, float z)
{
    const bool slope = x >= 6.0f && x < 14.0f && z >= -4.0f && z < 4.0f;
    const bool step = x >= -10.0f && x < -6.0f && z >= 6.0f && z < 10.0f;
    return slope || step;
}

} // namespace

std::vector<MtUInt8> MrSampleAreaOctree()
{
    constexpr MtInt16 kGround = 0;
    constexpr MtInt16 kStone = 1;
    Mesh mesh;
    for (float x = -16.0f; x < 16.0f; x += 2.0f)
        for (float z = -16.0f; z < 16.0f; z += 2.0f)
            if (!Covered(x, z))
                Quad(mesh, {x, 0, z}, {x, 0, z + 2}, {x + 2, 0, z + 2}, {x + 2, 0, z}, kGround);

    // The slope and the wall under its high end.
    Quad(mesh, {6, 0, -4}, {6, 0, 4}, {14, 4, 4}, {14, 4, -4}, kStone);
    Quad(mesh, {14, 4, -4}, {14, 4, 4}, {14, 0, 4}, {14, 0, -4}, kStone);
    // The step: its top and four sides.
    const float h = 0.5f;
    Quad(mesh, {-10, h, 6}, {-10, h, 10}, {-6, h, 10}, {-6, h, 6}, kStone);
    Quad(mesh, {-6, h, 6}, {-6, h, 10}, {-6, 0, 10}, {-6, 0, 6}, kStone);
    Quad(mesh, {-10, 0, 6}, {-10, 0, 10}, {-10, h, 10}, {-10, h, 6}, kStone);
    Quad(mesh, {-10, 0, 10}, {-6, 0, 10}, {-6, h, 10}, {-10, h, 10}, kStone);
    Quad(mesh, {-10, h, 6}, {-6, h, 6}, {-6, 0, 6}, {-10, 0, 6}, kStone);
    return MrBuildOctreeImage(mesh);
}
