#pragma once
// A moving collision model of one rectangle, for tests of what meets moving objects.

#include "Object/Octree/GfCollisionModel.h"
#include "platform/xfile/MfD3DXMesh.h"

#include <cstring>
#include <memory>
#include <vector>

// The rectangle corner, corner + u, corner + u + v, corner + v in model space, its front facing
// u x v, placed at where.
inline std::unique_ptr<GcCollisionModel> QuadModel(McPoint3d corner, McPoint3d u, McPoint3d v,
                                                   McPoint3d where = {})
{
    const McPoint3d points[4] = {corner, corner + u, corner + u + v, corner + v};
    float xyz[4][3];
    for (int i = 0; i < 4; ++i) {
        xyz[i][0] = points[i].mX;
        xyz[i][1] = points[i].mY;
        xyz[i][2] = points[i].mZ;
    }
    std::vector<BYTE> vertices(sizeof xyz);
    std::memcpy(vertices.data(), xyz, sizeof xyz);
    ID3DXMesh* mesh =
        new ID3DXMesh(nullptr, 0, D3DFVF_XYZ, 12, std::move(vertices), {0, 1, 2, 0, 2, 3}, {0, 0});
    auto model = std::make_unique<GcCollisionModel>(*mesh, true, nullptr);
    mesh->Release();
    model->Transform(1.0f, {0, 0, 0}, where);
    return model;
}
