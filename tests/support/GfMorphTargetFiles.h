#pragma once
// Files for morph tests: a one-triangle target model and a morph table of target records; and
// a float of a drawn 32-byte morph vertex.

#include "base/MfTypes.h"
#include "platform/d3d/MfDirect3DVertexBuffer8.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/xfile/MfXModelWriter.h"

#include <cstring>
#include <utility>
#include <vector>

// One triangle, (shift, 0, 0), (1 + shift, 0, 0), (0, 1 + shift, 0), with the texture
// coordinates (shift, 0), (1, shift), (0, 1); extra adds a vertex no face uses.
inline std::vector<MtUInt8> MrMorphTarget(float shift, bool extra = false)
{
    McXMeshData mesh;
    mesh.mName = "Body";
    mesh.mPositions = {{shift, 0, 0}, {1 + shift, 0, 0}, {0, 1 + shift, 0}};
    mesh.mFaces = {{0, 1, 2}};
    mesh.mNormals = {{0, 0, 1}};
    mesh.mNormalFaces = {{0, 0, 0}};
    mesh.mTexCoords = {{shift, 0}, {1, shift}, {0, 1}};
    if (extra) {
        mesh.mPositions.push_back({5, 5, 5});
        mesh.mTexCoords.push_back({0, 0});
    }
    McXModelData model;
    model.mMesh = mesh;
    return MrXWriteModel(model, MeXFileForm::kText);
}

// A morph table of (target identifier, target number) records.
inline std::vector<MtUInt8> MrMorphTable(const std::vector<std::pair<const char*, MtLong>>& records)
{
    McSLKImageBuilder b;
    b.PutU32(MtULong(records.size()));
    b.PutVector(MtULong(records.size()), 12);
    for (const auto& [id, slot] : records) {
        b.PutU32(MtULong(MtUInt8(id[0])) << 24 | MtULong(MtUInt8(id[1])) << 16 |
                 MtULong(MtUInt8(id[2])) << 8 | MtUInt8(id[3]));
        b.PutU32(MtULong(slot));
    }
    return b.Bytes();
}

// The float at byte at of vertex in a buffer of 32-byte vertices.
inline float MrMorphVertexFloat(const IDirect3DVertexBuffer8* buffer, MtULong vertex, MtULong at)
{
    float f;
    std::memcpy(&f, buffer->Data() + vertex * 32 + at, 4);
    return f;
}
