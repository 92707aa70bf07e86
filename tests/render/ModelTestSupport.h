#pragma once
// Shared pieces of the model tests: a mounted "Root" folder with a device published as the
// drawing context's, and the arm model written by the tools: two bones ("root" and "tip"), a
// strip of two quads along x, and four materials (opaque skin, alpha leaf, an unused one and
// one without a texture) with distinct face counts so each subset shows in a device log.

#include "platform/d3d/MfD3DMath.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableModel.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfGraphicsDriver.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfBoneHierarchyWriter.h"
#include "tools/xfile/MfXModelWriter.h"

#include <string>
#include <vector>

// The arm's name: its textures lie three folders up, in Root/chars/textures.
inline const char* const kArmModel = "Root/chars/hero/Xs/arm";

// An uncompressed TGA of one colour, with an alpha channel when bits is 32.
inline std::vector<MtUInt8> MrTestTga(int width, int height, int bits, std::array<MtUInt8, 4> bgra)
{
    std::vector<MtUInt8> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int value : {width, height})
        file.insert(file.end(), {MtUInt8(value & 0xFF), MtUInt8(value >> 8)});
    file.push_back(MtUInt8(bits));
    file.push_back(MtUInt8(bits == 32 ? 0x28 : 0x20));
    for (int i = 0; i < width * height; ++i)
        file.insert(file.end(), bgra.begin(), bgra.begin() + bits / 8);
    return file;
}

// Vertices at x = 0, 1, 2 (y = 0 and 1): x = 0 follows "root", x = 2 "tip", x = 1 both by half.
inline McXModelData MrArmModel()
{
    McXMeshData mesh;
    mesh.mName = "arm";
    mesh.mPositions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    mesh.mTexCoords = {{0, 1}, {0, 0}, {0.5f, 1}, {0.5f, 0}, {1, 1}, {1, 0}};
    mesh.mNormals = {{0, 0, 1}};
    mesh.mFaces = {{0, 1, 3}, {0, 3, 2}, {2, 3, 5}, {2, 5, 4}};
    mesh.mNormalFaces = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    // The quad at x 0..1 is skin; the other quad is one leaf and one plain triangle.
    mesh.mFaceMaterials = {0, 0, 1, 3};
    McXMaterialData skin;
    skin.mFaceColor = {0.8f, 0.6f, 0.4f, 1.0f};
    skin.mPower = 10.0f;
    skin.mTexture = "skin.tga";
    McXMaterialData leaf = skin;
    leaf.mTexture = "Leaf.TGA";
    McXMaterialData unused = skin;
    unused.mTexture = "unused.tga";
    McXMaterialData plain = skin;
    plain.mTexture.clear();
    mesh.mMaterials = {skin, leaf, unused, plain};
    McXSkinWeightsData root{"root", {0, 1, 2, 3}, {1, 1, 0.5f, 0.5f}};
    McXSkinWeightsData tip{"tip", {2, 3, 4, 5}, {0.5f, 0.5f, 1, 1}};
    tip.mOffset[12] = -1.0f; // the inverse of tip's bind matrix, a move to x = 1
    mesh.mSkin = {root, tip};
    McXFrameData frame;
    frame.mName = "body";
    frame.mMatrix = MtXMatrix{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 5, 5, 1}; // never applied
    frame.mMeshes = {mesh};
    McXModelData model;
    model.mFrames = {frame};
    return model;
}

inline std::vector<McBoneData> MrArmBones()
{
    McBoneData root{0};
    McBoneData tip{0};
    tip.mMatrix[9] = 1.0f;
    return {root, tip};
}

// Counts the failed device results the models report.
class McCountingContext : public McDrawableContext {
public:
    McCountingContext() : McDrawableContext(0) {}
    void ErrorHandler(MtLong) override { ++mErrors; }
    int mErrors = 0;
};

// A "Root" folder holding the arm model, its hierarchy and its textures, and a device.
class ModelFixture : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        MrInitModelHierarchy(false);
        McDrawableSwitches::sUseCaustics = false;
        McDrawableSwitches::sUseSpecialLightColor = false;
        WriteArm();
        mContext = new McCountingContext;
    }
    void TearDown() override
    {
        McDrawableModel::FlushCache();
        McDrawableTexture::FlushCache();
        McDrawableSwitches::sCausticTextures.clear();
        MrInitModelHierarchy(true);
        mContext = nullptr;
        UseDevice(nullptr);
        MfFileFixture::TearDown();
    }

    void UseDevice(IDirect3DDevice8* device)
    {
        if (mDevice != nullptr)
            mDevice->Release();
        mDevice = device;
        McDrawableContext::mD3DDevice = device;
        McGraphicsDriver::mpDevice = device;
    }

    void WriteArm(MeXFileForm form = MeXFileForm::kBinary)
    {
        Write("chars/hero/Xs/arm.x", MrXWriteModel(MrArmModel(), form));
        Write("chars/hero/Xs/arm.bhd", MrWriteBoneHierarchy(MrArmBones()));
        Write("chars/textures/skin.tga", MrTestTga(4, 4, 24, {0x40, 0x80, 0xC0, 0xFF}));
        Write("chars/textures/Leaf.TGA", MrTestTga(4, 4, 32, {0x20, 0xC0, 0x20, 0xFF}));
        Write("chars/textures/unused.tga", MrTestTga(4, 4, 24, {0, 0, 0, 0xFF}));
    }

    // Bone matrices of the arm bent by a quarter turn at the tip, as the hierarchy makes them.
    std::vector<McFastMatrix> BentArm(const McModelHierarchy& hierarchy) const
    {
        std::vector<McFastMatrix> bones(2);
        D3DUtil_SetIdentityMatrix(bones[0].mMatrix);
        D3DUtil_SetRotateZMatrix(bones[1].mMatrix, 1.5707963f);
        hierarchy.PostConcatinateBoneMatricies(bones.data());
        hierarchy.RecurseConcatinateParentsToChildren(bones.data(), hierarchy.mRootBoneIndex);
        return bones;
    }

    IDirect3DDevice8* mDevice = nullptr;
    McAutoRefPtr<McCountingContext> mContext;
};
