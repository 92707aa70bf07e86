#include "tools/sample/MfSampleVines.h"

#include "tools/anim/MfAnimationWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfBoneHierarchyWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/xfile/MfXModelWriter.h"

namespace {

constexpr const char* kBoneNames[8] = {"root",    "Dummy01", "Dummy02", "Dummy03",
                                       "Dummy04", "Dummy05", "Dummy06", "Dummy07"};
constexpr float kBoneSpacing = 2.0f;

// A green strip hanging along z, a row of two vertices at each bone, each bone holding its
// row.
McXModelData VineModel()
{
    McXMeshData mesh;
    mesh.mName = "vine";
    for (int row = 0; row < 8; ++row) {
        mesh.mPositions.push_back({-0.75f, 0, float(row) * kBoneSpacing});
        mesh.mPositions.push_back({0.75f, 0, float(row) * kBoneSpacing});
    }
    for (MtULong row = 0; row + 1 < 8; ++row) {
        const MtULong a = row * 2;
        mesh.mFaces.push_back({a, a + 1, a + 3});
        mesh.mFaces.push_back({a, a + 3, a + 2});
    }
    McXMaterialData green;
    green.mFaceColor = {0.2f, 0.6f, 0.2f, 1.0f};
    mesh.mMaterials = {green};
    mesh.mFaceMaterials.assign(mesh.mFaces.size(), 0);
    for (MtULong bone = 0; bone < 8; ++bone) {
        McXSkinWeightsData weights{kBoneNames[bone], {bone * 2, bone * 2 + 1}, {1, 1}};
        weights.mOffset[14] = -kBoneSpacing * float(bone); // the inverse of the bone's bind place
        mesh.mSkin.push_back(weights);
    }
    McXFrameData frame;
    frame.mName = "vine";
    frame.mMeshes = {mesh};
    McXModelData model;
    model.mFrames = {frame};
    return model;
}

// Bone i one spacing along z from bone i - 1, its parent; the root parented to itself.
std::vector<McBoneData> VineBones()
{
    std::vector<McBoneData> bones;
    for (MtULong bone = 0; bone < 8; ++bone) {
        McBoneData data{bone == 0 ? 0 : bone - 1};
        data.mMatrix[11] = bone == 0 ? 0.0f : kBoneSpacing;
        bones.push_back(data);
    }
    return bones;
}

} // namespace

std::vector<MtUInt8> MrSampleVineArchive()
{
    McBlockArchiveWriter archive;
    archive.Add("vine.x", MrXWriteModel(VineModel(), MeXFileForm::kBinary));
    archive.Add("vine.bhd", MrWriteBoneHierarchy(VineBones()));
    archive.Add("vi04.bhd", MrWriteBoneHierarchy(VineBones()));
    archive.Add("vi04.bkd", MrWriteBKD(MtAnimation{300, {}})); // five seconds at 60 ticks
    return archive.Bytes();
}

std::vector<MtUInt8> MrVineTable(const std::vector<MtVineRow>& rows)
{
    McSLKImageBuilder image;
    const MtULong list = image.PutVector(MtULong(rows.size()), 0);
    image.SetU32(list + 4, image.Size());
    for (const MtVineRow& row : rows) {
        for (float value : row.mPosition)
            image.PutFloat(value);
        image.PutFloat(row.mRotation);
        image.PutU32(row.mTethered);
        image.PutU32(row.mSwinging);
        image.PutFloat(row.mSwingRate);
    }
    return image.Bytes();
}
