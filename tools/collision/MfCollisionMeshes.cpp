/*
 * Builds a seeded height-field grid as a triangle list, row by row along x.
 */
#include "tools/collision/MfCollisionMeshes.h"

#include <cmath>
#include <random>

std::vector<GcPolyNC> MrTerrainMesh(int cells, MtULong seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> phase(0.0f, 6.0f);
    const float a = phase(random);
    const float b = phase(random);
    // Seed 0 still draws both phases, but the zero amplitude flattens every height.
    const float amplitude = seed ? 2.0f : 0.0f;
    // Height depends on the grid corner alone, so neighbouring squares get identical shared
    // corners and no cracks.
    auto height = [&](int x, int z) {
        return amplitude * (std::sin(float(x) * 0.3f + a) + std::cos(float(z) * 0.2f + b));
    };
    std::vector<GcPolyNC> mesh;
    mesh.reserve(std::size_t(cells) * std::size_t(cells) * 2);
    for (int x = 0; x < cells; ++x) {
        for (int z = 0; z < cells; ++z) {
            const McPoint3d p00(float(x), height(x, z), float(z));
            const McPoint3d p10(float(x + 1), height(x + 1, z), float(z));
            const McPoint3d p01(float(x), height(x, z + 1), float(z + 1));
            const McPoint3d p11(float(x + 1), height(x + 1, z + 1), float(z + 1));
            // The corner order sets the facing: (p01 - p00) x (p10 - p00) points to +y, and
            // swapping two corners would flip it.
            mesh.emplace_back(p00, p01, p10, MtInt16(x % 4));
            mesh.emplace_back(p10, p01, p11, MtInt16(z % 4));
        }
    }
    return mesh;
}
