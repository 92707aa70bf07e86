/*
 * Builds a square column, 0.5 wide and 2 high with open ends, as a skinned mesh. The first loop
 * lays down rings of vertices and divides each vertex between two bones by its height; the second
 * joins neighbouring rings into triangles. The finished mesh and the bone frames are then nested
 * in one scene frame.
 */
#include "tools/sample/MfSampleModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRings = 5;      // at heights 0, 0.5 ... 2
constexpr int kRingPoints = 5; // the square's four corners and the first again, for the seam
constexpr float kHalfSide = 0.25f;
constexpr float kRingStep = 0.5f;

MtXMatrix Translation(float x, float y, float z)
{
    MtXMatrix m = kXIdentity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

} // namespace

McXModelData MrSampleColumnModel(const char* texture)
{
    static const float corners[kRingPoints][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    McXMeshData mesh;
    mesh.mName = "Column";
    McXSkinWeightsData root{"Root", {}, {}, kXIdentity};
    // Undoes the upper bone's rest offset of +1 set below, so at rest the two cancel and the mesh
    // keeps its shape; change them together.
    McXSkinWeightsData upper{"Upper", {}, {}, Translation(0, -1, 0)};
    for (int ring = 0; ring < kRings; ++ring) {
        const float y = float(ring) * kRingStep;
        // Rings at 0 and 0.5 get 0, the one at 1 gets 0.5, those at 1.5 and 2 get 1; the root
        // takes the remainder, so each vertex's weights add up to 1.
        const float upperWeight = std::clamp(y - 0.5f, 0.0f, 1.0f);
        for (int p = 0; p < kRingPoints; ++p) {
            const float x = corners[p][0], z = corners[p][1];
            const MtULong index = MtULong(mesh.mPositions.size());
            mesh.mPositions.push_back({x * kHalfSide, y, z * kHalfSide});
            const float length = std::sqrt(x * x + z * z);
            mesh.mNormals.push_back({x / length, 0.0f, z / length});
            mesh.mTexCoords.push_back({float(p) / float(kRingPoints - 1), 1.0f - y / 2.0f});
            if (upperWeight < 1.0f) {
                root.mVertices.push_back(index);
                root.mWeights.push_back(1.0f - upperWeight);
            }
            if (upperWeight > 0.0f) {
                upper.mVertices.push_back(index);
                upper.mWeights.push_back(upperWeight);
            }
        }
    }
    for (int ring = 0; ring + 1 < kRings; ++ring)
        for (int p = 0; p + 1 < kRingPoints; ++p) {
            const MtULong a = MtULong(ring * kRingPoints + p), b = a + 1;
            const MtULong c = a + kRingPoints, d = b + kRingPoints;
            // Both triangles wind so that their cross product points outward.
            mesh.mFaces.push_back({a, c, d});
            mesh.mFaces.push_back({a, d, b});
        }
    mesh.mNormalFaces = mesh.mFaces;
    mesh.mFaceMaterials.assign(mesh.mFaces.size(), 0);
    McXMaterialData material;
    material.mPower = 8.0f;
    material.mSpecular = {0.2f, 0.2f, 0.2f};
    material.mTexture = texture;
    mesh.mMaterials.push_back(material);
    mesh.mSkin = {root, upper};

    // Frames are copied into their parents, so the innermost is built first.
    McXFrameData upperBone{"Upper", Translation(0, 1, 0), {}, {}};
    McXFrameData rootBone{"Root", kXIdentity, {}, {upperBone}};
    McXFrameData scene{"Scene", kXIdentity, {mesh}, {rootBone}};
    McXModelData model;
    model.mFrames.push_back(scene);
    model.mDeclareStandardTemplates = true;
    return model;
}
