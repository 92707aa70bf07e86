#include "tools/sample/MfSampleBoss.h"

#include "tools/formats/MfBoneHierarchyWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfMoveListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/sample/MfSampleLayout.h"
#include "tools/xfile/MfXModelWriter.h"

#include <cmath>

namespace {

constexpr MtULong kBossKind = 0x6D756462; // "mudb"
constexpr MtULong kIdle = 0x69646C65;     // "idle"
constexpr MtUInt16 kMeterLights = 3;

using V3 = std::array<float, 3>;

// The skeleton, in hierarchy order: the game finds "DummyNN" at place NN, so the places between
// the head and the chest stay empty under root.
enum Bone { kRoot, kTrunk, kHead, kChest = 13, kFist = 14, kBoneCount };
struct BonePlace {
    Bone mBone;
    const char* mName;
    Bone mParent;
    V3 mOffset; // from the parent, in the model's frame (z up, the front toward -y)
};
constexpr BonePlace kSkinBones[] = {{kRoot, "root", kRoot, {0, 0, 0}},
                                    {kTrunk, "Dummy01", kRoot, {0, 0, 1.0f}},
                                    {kHead, "Dummy02", kTrunk, {0, 0, 1.0f}},
                                    {kChest, "Dummy13", kTrunk, {0, 0, 0.5f}},
                                    {kFist, kSampleBossThrowBone, kTrunk, {1.35f, 0, 0.7f}}};

const BonePlace& Place(Bone bone)
{
    for (const BonePlace& place : kSkinBones)
        if (place.mBone == bone)
            return place;
    return kSkinBones[0];
}

// Where the bone stands in the rest pose, in the model's frame.
V3 RestPosition(Bone bone)
{
    V3 at = {0, 0, 0};
    for (Bone b = bone; b != kRoot; b = Place(b).mParent)
        for (std::size_t i = 0; i < 3; ++i)
            at[i] += Place(b).mOffset[i];
    return at;
}

MtXMatrix Translation(const V3& at)
{
    MtXMatrix m = kXIdentity;
    m[12] = at[0];
    m[13] = at[1];
    m[14] = at[2];
    return m;
}

std::vector<MtUInt8> Hierarchy()
{
    std::vector<McBoneData> bones(kBoneCount, McBoneData{0});
    for (const BonePlace& place : kSkinBones) {
        McBoneData& data = bones[place.mBone];
        data.mParent = place.mParent;
        data.mMatrix[9] = place.mOffset[0];
        data.mMatrix[10] = place.mOffset[1];
        data.mMatrix[11] = place.mOffset[2];
    }
    return MrWriteBoneHierarchy(bones);
}

// The skin: 32 x 32, the upper three quarters wet mud, the lowest row of 8 x 8 cells the
// cells below.
enum Cell { kDarkMud, kFistMud, kEyeGlow, kHeartGlow };
constexpr int kSkinSize = 32;

std::array<float, 2> CellCentre(Cell cell)
{
    return {(float(cell) + 0.5f) / 4.0f, 0.875f};
}

std::vector<MtUInt8> Skin()
{
    const MtULong cells[] = {0xFF3A2410u, 0xFF2E1C0Cu, 0xFFFFE040u, 0xFFFF6A10u};
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSkinSize; ++y)
        for (int x = 0; x < kSkinSize; ++x) {
            if (y >= kSkinSize * 3 / 4) {
                pixels.push_back(cells[x / 8]);
                continue;
            }
            // Streaks of wet and dry mud with a few glints.
            const int n = (x * 7 + y * 13 + (x * y) % 5) % 9;
            pixels.push_back(n == 0 ? 0xFF9A7A48u : n < 4 ? 0xFF6A4A28u : 0xFF4E331Au);
        }
    return MrBuildTGA(kSkinSize, kSkinSize, pixels);
}

// A mesh whose vertices each ride one bone.
struct MudMesh {
    McXMeshData mMesh;
    std::vector<Bone> mBones;

    MtULong Vertex(const V3& at, const std::array<float, 2>& uv, Bone bone)
    {
        mMesh.mPositions.push_back(at);
        mMesh.mNormals.push_back({0, 0, 0});
        mMesh.mTexCoords.push_back(uv);
        mBones.push_back(bone);
        return MtULong(mMesh.mPositions.size() - 1);
    }

    // A face counter-clockwise seen from outside; its normal is added to its corners'.
    void Face(MtULong a, MtULong b, MtULong c)
    {
        const V3 &p = mMesh.mPositions[a], &q = mMesh.mPositions[b], &r = mMesh.mPositions[c];
        const V3 u = {q[0] - p[0], q[1] - p[1], q[2] - p[2]}, v = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
        const V3 n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        for (const MtULong corner : {a, b, c})
            for (int i = 0; i < 3; ++i)
                mMesh.mNormals[corner][std::size_t(i)] += n[std::size_t(i)];
        mMesh.mFaces.push_back({a, b, c});
    }

    // A box between two corners, flat-shaded in one cell of the skin.
    void Box(const V3& a, const V3& b, Cell cell, Bone bone)
    {
        const std::array<std::array<V3, 4>, 6> sides = {{
            {{{a[0], a[1], a[2]}, {b[0], a[1], a[2]}, {b[0], a[1], b[2]}, {a[0], a[1], b[2]}}},
            {{{b[0], b[1], a[2]}, {a[0], b[1], a[2]}, {a[0], b[1], b[2]}, {b[0], b[1], b[2]}}},
            {{{b[0], a[1], a[2]}, {b[0], b[1], a[2]}, {b[0], b[1], b[2]}, {b[0], a[1], b[2]}}},
            {{{a[0], b[1], a[2]}, {a[0], a[1], a[2]}, {a[0], a[1], b[2]}, {a[0], b[1], b[2]}}},
            {{{a[0], a[1], b[2]}, {b[0], a[1], b[2]}, {b[0], b[1], b[2]}, {a[0], b[1], b[2]}}},
            {{{a[0], b[1], a[2]}, {b[0], b[1], a[2]}, {b[0], a[1], a[2]}, {a[0], a[1], a[2]}}},
        }};
        for (const auto& side : sides) {
            MtULong corner[4];
            for (int c = 0; c < 4; ++c)
                corner[c] = Vertex(side[std::size_t(c)], CellCentre(cell), bone);
            Face(corner[0], corner[1], corner[2]);
            Face(corner[0], corner[2], corner[3]);
        }
    }

    McXMeshData Finished(const char* name)
    {
        for (V3& n : mMesh.mNormals) {
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            n = length > 0.0f ? V3{n[0] / length, n[1] / length, n[2] / length} : V3{0, 0, 1};
        }
        mMesh.mName = name;
        mMesh.mNormalFaces = mMesh.mFaces;
        mMesh.mFaceMaterials.assign(mMesh.mFaces.size(), 0);
        return mMesh;
    }
};

// The mound turned about the model's z axis: rings from the rim on the ground up to the crown,
// lumpy by lumps. Its vertex order is the same for every height and width, so the morph
// targets share it.
struct Ring {
    float mHeight, mRadius;
};
constexpr Ring kMound[] = {{0.0f, 1.45f}, {0.35f, 1.4f}, {0.8f, 1.25f}, {1.3f, 1.1f},  {1.8f, 1.0f},
                           {2.3f, 0.9f},  {2.75f, 0.7f}, {3.1f, 0.45f}, {3.35f, 0.2f}, {3.45f, 0.0f}};
constexpr int kSegments = 16;

void Mound(MudMesh& mesh, float height, float width, float lumps)
{
    constexpr int kRings = int(std::size(kMound));
    const float top = kMound[kRings - 1].mHeight;
    for (int k = 0; k < kRings; ++k) {
        const Ring& ring = kMound[k];
        const Bone bone = ring.mHeight < 0.7f ? kRoot : ring.mHeight < 2.3f ? kTrunk : kHead;
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 6.2831853f * float(s) / float(kSegments);
            const float r = ring.mRadius * width * (1.0f + lumps * std::sin(3.0f * a + 1.7f * float(k)));
            mesh.Vertex({r * std::cos(a), r * std::sin(a), ring.mHeight * height},
                        {float(s) / float(kSegments), 0.72f * (1.0f - ring.mHeight / top)}, bone);
        }
    }
    for (int k = 0; k + 1 < kRings; ++k)
        for (int s = 0; s < kSegments; ++s) {
            const MtULong p = MtULong(k * (kSegments + 1) + s), q = p + 1;
            const MtULong r = q + MtULong(kSegments + 1), t = p + MtULong(kSegments + 1);
            mesh.Face(p, q, r);
            mesh.Face(p, r, t);
        }
}

// A model skinned on the whole skeleton, every bone in the same order as the body's so that
// the body's bone matrices move it too.
std::vector<MtUInt8> SkinnedModel(MudMesh mudMesh, const char* name, const V3& emissive = {0, 0, 0})
{
    std::vector<McXSkinWeightsData> skin;
    for (const BonePlace& place : kSkinBones) {
        const V3 rest = RestPosition(place.mBone);
        McXSkinWeightsData weights{place.mName, {}, {}, Translation({-rest[0], -rest[1], -rest[2]})};
        for (MtULong v = 0; v < mudMesh.mBones.size(); ++v)
            if (mudMesh.mBones[v] == place.mBone) {
                weights.mVertices.push_back(v);
                weights.mWeights.push_back(1.0f);
            }
        skin.push_back(weights);
    }
    McXMeshData mesh = mudMesh.Finished(name);
    McXMaterialData material;
    material.mTexture = "mudbskin.tga";
    material.mEmissive = emissive;
    mesh.mMaterials.push_back(material);
    mesh.mSkin = skin;
    const auto frame = [](const BonePlace& place) {
        return McXFrameData{place.mName, Translation(place.mOffset), {}, {}};
    };
    McXFrameData trunk = frame(kSkinBones[1]);
    for (const BonePlace& place : kSkinBones)
        if (place.mParent == kTrunk)
            trunk.mFrames.push_back(frame(place));
    McXFrameData root = frame(kSkinBones[0]);
    root.mFrames.push_back(trunk);
    McXModelData model;
    model.mFrames.push_back({"Scene", kXIdentity, {mesh}, {root}});
    model.mDeclareStandardTemplates = true;
    return MrXWriteModel(model, MeXFileForm::kBinary);
}

std::vector<MtUInt8> BodyModel()
{
    MudMesh mesh;
    Mound(mesh, 1.0f, 1.0f, 0.08f);
    // Arms reaching out to two fists, the right one its own bone; two glowing eyes.
    mesh.Box({-1.4f, -0.2f, 1.5f}, {-0.8f, 0.2f, 1.85f}, kDarkMud, kTrunk);
    mesh.Box({0.8f, -0.2f, 1.5f}, {1.4f, 0.2f, 1.85f}, kDarkMud, kTrunk);
    mesh.Box({-1.7f, -0.3f, 1.4f}, {-1.1f, 0.3f, 2.0f}, kFistMud, kTrunk);
    mesh.Box({1.1f, -0.3f, 1.4f}, {1.7f, 0.3f, 2.0f}, kFistMud, kFist);
    mesh.Box({-0.42f, -0.82f, 2.55f}, {-0.14f, -0.6f, 2.78f}, kEyeGlow, kHead);
    mesh.Box({0.14f, -0.82f, 2.55f}, {0.42f, -0.6f, 2.78f}, kEyeGlow, kHead);
    return SkinnedModel(mesh, "Mudb");
}

// The hit target: a glowing heart over the chest, riding "Dummy13". It glows with its own light,
// whole, whichever side the sun shines on.
std::vector<MtUInt8> TargetModel()
{
    MudMesh mesh;
    mesh.Box({-0.6f, -1.35f, 0.9f}, {0.6f, -0.75f, 2.1f}, kHeartGlow, kChest);
    return SkinnedModel(mesh, "Targ", {1, 1, 1});
}

// One morph target: the mound at a height and width, without arms, in the body's mud.
std::vector<MtUInt8> MorphTarget(float height, float width, float lumps)
{
    MudMesh mudMesh;
    Mound(mudMesh, height, width, lumps);
    McXMeshData mesh = mudMesh.Finished("Morph");
    McXMaterialData material;
    material.mTexture = "mudbskin.tga";
    mesh.mMaterials = {material};
    McXModelData model;
    model.mMesh = mesh;
    model.mDeclareStandardTemplates = true;
    return MrXWriteModel(model, MeXFileForm::kText);
}

// A 16 x 16 picture: inside the shape the fill, on its rim a dark brown, outside see-through.
// The shape is a disc, or with a side (-1 left, 1 right) a half disc open toward that side.
std::vector<MtUInt8> MeterPicture(MtULong fill, int side)
{
    constexpr int kSize = 16;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
            const bool open = side != 0 && dx * float(side) > 0.0f;
            const float r2 = open ? dy * dy : dx * dx + dy * dy;
            pixels.push_back(r2 > 56.0f ? 0u : r2 > 36.0f ? 0xFF402810u : fill);
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

// A wet lump of mud, 16 x 16, lit from the upper left.
std::vector<MtUInt8> MudBallPicture()
{
    constexpr int kSize = 16;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
            const float r2 = dx * dx + dy * dy, glint = (dx + 3.0f) * (dx + 3.0f) + (dy + 3.0f) * (dy + 3.0f);
            pixels.push_back(r2 > 56.0f     ? 0u
                             : glint < 5.0f ? 0xFFB09060u
                             : r2 > 30.0f   ? 0xFF3A2410u
                                            : 0xFF6A4A28u);
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

} // namespace

std::vector<std::pair<std::string, std::vector<MtUInt8>>> MrSampleBossMorphFiles()
{
    const struct {
        float height, width, lumps;
    } targets[] = {{1.0f, 1.0f, 0.08f}, {0.04f, 1.4f, 0.15f}, {0.45f, 1.2f, 0.12f},
                   {1.0f, 1.0f, 0.08f}, {0.6f, 1.25f, 0.25f}, {0.03f, 1.7f, 0.3f}};
    McSLKImageBuilder table;
    table.PutU32(MtULong(std::size(targets)));
    table.PutVector(MtULong(std::size(targets)), 12);
    std::vector<std::pair<std::string, std::vector<MtUInt8>>> files;
    for (MtULong i = 0; i < std::size(targets); ++i) {
        table.PutU32(0x6D756430 + i); // "mud0" to "mud5"
        table.PutU32(i);
        files.emplace_back("mud" + std::to_string(i) + ".x",
                           MorphTarget(targets[i].height, targets[i].width, targets[i].lumps));
    }
    files.insert(files.begin(), {"mudb_targets.SLB", table.Bytes()});
    return files;
}

std::vector<MtUInt8> MrSampleBossArchive()
{
    McBlockArchiveWriter archive;
    archive.Add("mudb.x", BodyModel());
    archive.Add("mudb.bhd", Hierarchy());
    archive.Add("mudbskin.tga", Skin(), true);
    archive.Add("targ.x", TargetModel());
    // Its rest, forced by slot 0, and the moves its fight plays, each back to rest when done:
    // hurt, attack, dance and laugh, by their sways. Its heart shows while it dances or laughs:
    // five seconds, time for a player to put the reticle on it and for the shot to fly.
    const struct {
        MtULong id;
        const char* name;
        MtUInt16 length;
        float degrees;
    } moves[] = {{kIdle, "idle", 120, 6.0f},
                 {0x6D303033, "m003", 45, 30.0f},
                 {0x6D303037, "m007", 60, 35.0f},
                 {0x6D303039, "m009", 300, 20.0f},
                 {0x6D303130, "m010", 300, 12.0f}};
    std::vector<MtMoveListEntry> entries;
    for (const auto& move : moves) {
        MtMoveListEntry entry;
        entry.mAnimID = move.id;
        entry.mLinkedAnimationID = kIdle;
        entry.mForceable = move.id == kIdle ? 0 : -1;
        entries.push_back(entry);
        archive.Add(std::string(move.name) + ".bkd", MrSampleSwayAnimation(move.length, move.degrees));
        archive.Add(std::string(move.name) + ".bhd", Hierarchy());
    }
    archive.Add("movelist.slb", MrMoveListImage(kBossKind, entries, {}));
    MtAIInfo info;
    info.mHitPoints = kMeterLights;
    archive.Add("AIInfo.slb", MrAIInfoImage(info));
    archive.Add("cylinder.slb", MrCylinderImage({-1.4f, 0.0f, -1.4f}, {1.4f, 3.4f, 1.4f}));
    for (auto& [name, bytes] : MrSampleBossMorphFiles())
        archive.Add(name, std::move(bytes));
    return archive.Bytes();
}

void MrAddSampleBossArt(McBlockArchiveWriter& art)
{
    art.Add("16x16frntend__clr.tga", MeterPicture(0xC0806040u, 1));
    art.Add("16x16circle__clr.tga", MeterPicture(0x80302010u, 0));
    art.Add("1redon.tga", MeterPicture(0xFFE02020u, 0));
    art.Add("16x16end__clr.tga", MeterPicture(0xC0806040u, -1));
    art.Add("mudball0000.tga", MudBallPicture());
}

std::vector<MtUInt8> MrSampleBossTriggerBox(const std::array<float, 3>& origin)
{
    McSLKImageBuilder row;
    row.PutU32(0x74623032); // 'tb02'
    // Minimum then maximum corner: across the court a few steps past the hero's arrival.
    const float x = origin[0], y = origin[1], z = origin[2] + kSampleArenaNearZ - kSampleArrivalDepth;
    for (const float value : {x - 20.0f, y - 2.0f, z - 6.0f, x + 20.0f, y + 10.0f, z - 4.0f})
        row.PutFloat(value);
    return row.Bytes(false);
}
