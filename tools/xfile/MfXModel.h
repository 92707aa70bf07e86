#pragma once
// An in-memory model as the X-file writer takes it: frames holding meshes, each mesh with its
// normals, texture coordinates, materials (with texture file names) and skin weights.

#include "base/MfTypes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

using MtXMatrix = std::array<float, 16>;

inline constexpr MtXMatrix kXIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct McXMaterialData {
    std::array<float, 4> mFaceColor = {1, 1, 1, 1};
    float mPower = 0.0f;
    std::array<float, 3> mSpecular = {0, 0, 0};
    std::array<float, 3> mEmissive = {0, 0, 0};
    std::string mTexture; // empty: no TextureFilename
};

struct McXSkinWeightsData {
    std::string mBone;
    std::vector<MtULong> mVertices;
    std::vector<float> mWeights;
    MtXMatrix mOffset = kXIdentity;
};

struct McXMeshData {
    std::string mName;
    std::vector<std::array<float, 3>> mPositions;
    std::vector<std::vector<MtULong>> mFaces;
    // Written as MeshNormals when not empty; mNormalFaces index mNormals corner by corner.
    std::vector<std::array<float, 3>> mNormals;
    std::vector<std::vector<MtULong>> mNormalFaces;
    // Written as MeshTextureCoords when not empty: one per position.
    std::vector<std::array<float, 2>> mTexCoords;
    // Written as MeshMaterialList when mMaterials is not empty.
    std::vector<MtULong> mFaceMaterials;
    std::vector<McXMaterialData> mMaterials;
    // Written as XSkinMeshHeader and SkinWeights when not empty, in this order.
    std::vector<McXSkinWeightsData> mSkin;
};

struct McXFrameData {
    std::string mName;
    std::optional<MtXMatrix> mMatrix; // written as FrameTransformMatrix
    std::vector<McXMeshData> mMeshes;
    std::vector<McXFrameData> mFrames;
};

struct McXModelData {
    std::optional<McXMeshData> mMesh; // a top-level mesh, written first
    std::vector<McXFrameData> mFrames;
    // Declares the standard templates the file uses, as exporters do; the skin templates are
    // declared whenever skin data is written.
    bool mDeclareStandardTemplates = false;
};
