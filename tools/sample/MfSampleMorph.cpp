/*
 * Writes pyramids as text models, and a table that lists two of them. A helper appends one
 * triangle at a time, with three vertices and one normal, so four sides and two base triangles
 * give 18 vertices and 6 normals. The apex height changes only values, not counts or order, so
 * targets of different heights correspond vertex for vertex.
 */
#include "tools/sample/MfSampleMorph.h"

#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/xfile/MfXModelWriter.h"

#include <array>
#include <cmath>

std::vector<MtUInt8> MrSampleMorphTarget(float apexHeight)
{
    using V = std::array<float, 3>;
    const V corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const V apex = {0, 0, apexHeight};
    McXMeshData mesh;
    mesh.mName = "Morph";
    // Every face has vertices of its own, so each carries its face's normal.
    const auto face = [&mesh](const V& a, const V& b, const V& c) {
        const V u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // For the first side u is (2, 0, 0) and v is (1, 1, h), which gives (0, -2h, 2): outward,
        // and not of zero length at any height.
        V n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& x : n)
            x /= length;
        const MtULong first = MtULong(mesh.mPositions.size());
        for (const V* p : {&a, &b, &c}) {
            mesh.mPositions.push_back(*p);
            mesh.mTexCoords.push_back({(*p)[0] * 0.5f + 0.5f, (*p)[1] * 0.5f + 0.5f});
        }
        mesh.mNormals.push_back(n);
        const MtULong normal = MtULong(mesh.mNormals.size() - 1);
        mesh.mFaces.push_back({first, first + 1, first + 2});
        mesh.mNormalFaces.push_back({normal, normal, normal});
    };
    for (int i = 0; i < 4; ++i)
        face(corners[i], corners[(i + 1) % 4], apex);
    // The base takes its corners in the opposite order to the sides, so its normal points down,
    // out of the pyramid.
    face(corners[0], corners[2], corners[1]);
    face(corners[0], corners[3], corners[2]);
    mesh.mFaceMaterials.assign(mesh.mFaces.size(), 0);
    McXMaterialData material;
    material.mFaceColor = {1.0f, 0.55f, 0.1f, 1.0f};
    mesh.mMaterials = {material};
    McXModelData model;
    model.mMesh = mesh;
    model.mDeclareStandardTemplates = true;
    return MrXWriteModel(model, MeXFileForm::kText);
}

std::vector<std::pair<std::string, std::vector<MtUInt8>>> MrSampleMorphFiles()
{
    McSLKImageBuilder table;
    table.PutU32(2);
    // Rows start at byte 12, after the first word and the vector's count and offset.
    table.PutVector(2, 12);
    table.PutU32(0x67726230); // "grb0"
    table.PutU32(0);
    table.PutU32(0x67726231); // "grb1"
    table.PutU32(1);
    return {{"grub_targets.SLB", table.Bytes()},
            {"grb0.x", MrSampleMorphTarget(0.5f)},
            {"grb1.x", MrSampleMorphTarget(3.0f)}};
}
