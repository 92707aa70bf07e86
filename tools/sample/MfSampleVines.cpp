#include "tools/sample/MfSampleVines.h"

#include "tools/anim/MfAnimationWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfBoneHierarchyWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/xfile/MfXModelWriter.h"

namespace {

constexpr const char* kBoneNames[8] = {"root",    "Dummy01", "Dummy02", "Dummy03",
                                       "Dummy04", "Dummy05", "Dummy06", "Dummy07"};
constexpr float kBoneSpacing = 2.0f;
// Thin enough that a hero hanging on the vine shows beside it.
constexpr float kHalfWidth = 0.25f;
constexpr const char* kSkin = "vineskin.tga";

// Two strips crossed along z, so that the vine shows from every side however it turns: a row of
// four vertices at each bone, each bone holding its row. The model draws its colour from its
// skin: a material without a texture draws plain.
McXModelData VineModel()
{
    McXMeshData mesh;
    mesh.mName = "vine";
    for (int row = 0; row < 8; ++row) {
        const float z = float(row) * kBoneSpacing;
        const float v = 1.0f - float(row) / 7.0f;
        mesh.mPositions.push_back({-kHalfWidth, 0, z});
        mesh.mPositions.push_back({kHalfWidth, 0, z});
        mesh.mPositions.push_back({0, -kHalfWidth, z});
        mesh.mPositions.push_back({0, kHalfWidth, z});
        for (float u : {0.0f, 1.0f, 0.0f, 1.0f})
            mesh.mTexCoords.push_back({u, v});
    }
    // Each side of each strip has faces of its own: back faces are culled.
    for (MtULong row = 0; row + 1 < 8; ++row)
        for (MtULong a = row * 4; a < row * 4 + 4; a += 2) {
            mesh.mFaces.push_back({a, a + 1, a + 5});
            mesh.mFaces.push_back({a, a + 5, a + 4});
            mesh.mFaces.push_back({a, a + 5, a + 1});
            mesh.mFaces.push_back({a, a + 4, a + 5});
        }
    McXMaterialData skin;
    skin.mTexture = kSkin;
    mesh.mMaterials = {skin};
    mesh.mFaceMaterials.assign(mesh.mFaces.size(), 0);
    for (MtULong bone = 0; bone < 8; ++bone) {
        McXSkinWeightsData weights{
            kBoneNames[bone], {bone * 4, bone * 4 + 1, bone * 4 + 2, bone * 4 + 3}, {1, 1, 1, 1}};
        // The inverse of the bone's bind place: the quarter turn back, then down the strip.
        weights.mOffset = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, -kBoneSpacing * float(bone), 0, 1};
        mesh.mSkin.push_back(weights);
    }
    McXFrameData frame;
    frame.mName = "vine";
    frame.mMeshes = {mesh};
    McXModelData model;
    model.mFrames = {frame};
    return model;
}

// The root turns a quarter about x, the turn the game gives a vine's root undone, so that every
// bone stands upright in the world and a hero hanging from one hangs upright; bone i is one
// spacing up (its y) from bone i - 1, its parent; the root parented to itself.
std::vector<McBoneData> VineBones()
{
    std::vector<McBoneData> bones;
    McBoneData root{0};
    root.mMatrix = {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0};
    bones.push_back(root);
    for (MtULong bone = 1; bone < 8; ++bone) {
        McBoneData data{bone - 1};
        data.mMatrix[10] = kBoneSpacing;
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
    // Green bands along the strand.
    archive.Add(kSkin, MrSampleStripedSkin(0xFF3FA34Du, 0xFF2E7D32u), true);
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
