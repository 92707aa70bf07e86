#include "tools/sample/MfSampleCharacter.h"

#include "tools/sample/MfSampleMorph.h"

#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "tools/anim/MfAnimationWriter.h"
#include "tools/collision/MfSpheresWriter.h"
#include "tools/formats/MfAnimationEventTableWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfBoneHierarchyWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfMoveListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/xfile/MfXModelWriter.h"

#include <cmath>
#include <string>

namespace {

constexpr MtULong kIdle = 0x69646C65; // "idle"
constexpr MtULong kWalk = 0x77616C6B; // "walk"
constexpr MtULong kTrot = 0x74726F74; // "trot"
constexpr MtULong kBite = 0x62697465; // "bite"
constexpr MtULong kHurt = 0x68757274; // "hurt"
constexpr MtULong kDies = 0x64696573; // "dies"
constexpr MtULong kKeyForward = 0x400;

// Three bones stacked along z, each one body length above its parent.
constexpr int kBones = 3;
constexpr float kBoneLength = 1.0f;
const char* const kBoneNames[kBones] = {"root", "Dummy01", "Dummy02"};
// The game finds a bone by its place in the hierarchy: the left hand is bone 19, the places
// between stay empty under root. The hand sits on the head's side, a bone length above it.
constexpr MtULong kLeftHandBone = 19;
constexpr const char* kLeftHandName = "Bip01_L_Hand";
constexpr float kHandSide = 0.5f;
// The right foot, bone 10, on the root at the other side, at the ankle: where a hanging hero
// stands. The left foot, bone 11, mirrors it: the steps' marks fall under one foot and then the
// other, the game putting them 0.4 below the ankle, on the ground under the hero's soles, which
// reach 0.15 below the root (see MrSampleHeroFigure).
constexpr MtULong kRightFootBone = 10;
constexpr const char* kRightFootName = "Bip01_R_Foot";
constexpr float kFootSide = -0.18f;
constexpr float kAnkle = 0.25f;
constexpr MtULong kLeftFootBone = 11;
constexpr const char* kLeftFootName = "Bip01_L_Foot";
// The right forearm, bone 16, half a body length above the middle bone on the side away from the
// hand: where the hero's drag tool goes out from.
constexpr MtULong kRightForearmBone = 16;
constexpr const char* kRightForearmName = "Bip01_R_Forearm";
constexpr float kForearmSide = -0.5f;
constexpr float kForearmRise = 0.5f;
// The head, bone 22, in the middle of the top body length: the point the follow camera frames
// while the hero hangs on a vine, swims or pulls itself up.
constexpr MtULong kHeadBone = 22;
constexpr const char* kHeadName = "Bip01_Head";
constexpr float kHeadRise = 0.5f;

MtXMatrix Translation(float x, float y, float z)
{
    MtXMatrix m = kXIdentity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// The UV of a point inside a cell of the skin, (0, 0) its top left and (1, 1) its bottom right.
std::array<float, 2> CellUV(int cell, float u, float v)
{
    constexpr float kCellSize = 0.25f, kMargin = 0.02f;
    const float inner = kCellSize - 2.0f * kMargin;
    return {float(cell % 4) * kCellSize + kMargin + u * inner,
            float(cell / 4) * kCellSize + kMargin + v * inner};
}

McXModelData Model(const char* meshName, const char* texture, const std::vector<MtFigureBlock>& blocks,
                   bool leftHand)
{
    McXMeshData mesh;
    mesh.mName = meshName;
    std::vector<McXSkinWeightsData> skin;
    for (int bone = 0; bone < kBones; ++bone)
        skin.push_back({kBoneNames[bone], {}, {}, Translation(0, 0, -kBoneLength * float(bone))});
    using V = std::array<float, 3>;
    for (const MtFigureBlock& block : blocks) {
        const V& a = block.mMin;
        const V& b = block.mMax;
        // Each side: four corners counter-clockwise seen from outside (from the lower left as
        // seen), and its outward normal.
        const std::array<std::pair<std::array<V, 4>, V>, 6> sides = {{
            {{{{a[0], a[1], a[2]}, {b[0], a[1], a[2]}, {b[0], a[1], b[2]}, {a[0], a[1], b[2]}}}, {0, -1, 0}},
            {{{{b[0], b[1], a[2]}, {a[0], b[1], a[2]}, {a[0], b[1], b[2]}, {b[0], b[1], b[2]}}}, {0, 1, 0}},
            {{{{b[0], a[1], a[2]}, {b[0], b[1], a[2]}, {b[0], b[1], b[2]}, {b[0], a[1], b[2]}}}, {1, 0, 0}},
            {{{{a[0], b[1], a[2]}, {a[0], a[1], a[2]}, {a[0], a[1], b[2]}, {a[0], b[1], b[2]}}}, {-1, 0, 0}},
            {{{{a[0], a[1], b[2]}, {b[0], a[1], b[2]}, {b[0], b[1], b[2]}, {a[0], b[1], b[2]}}}, {0, 0, 1}},
            {{{{a[0], b[1], a[2]}, {b[0], b[1], a[2]}, {b[0], a[1], a[2]}, {a[0], a[1], a[2]}}}, {0, 0, -1}},
        }};
        for (std::size_t side = 0; side < sides.size(); ++side) {
            const bool front = side == 0 && block.mFrontCell >= 0;
            const MtULong first = MtULong(mesh.mPositions.size());
            static constexpr std::array<std::array<float, 2>, 4> kCorners = {
                {{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
            for (std::size_t c = 0; c < 4; ++c) {
                mesh.mPositions.push_back(sides[side].first[c]);
                mesh.mNormals.push_back(sides[side].second);
                mesh.mTexCoords.push_back(front ? CellUV(block.mFrontCell, kCorners[c][0], kCorners[c][1])
                                                : CellUV(block.mCell, 0.5f, 0.5f));
                skin[std::size_t(block.mBone)].mVertices.push_back(first + MtULong(c));
                skin[std::size_t(block.mBone)].mWeights.push_back(1.0f);
            }
            mesh.mFaces.push_back({first, first + 1, first + 2});
            mesh.mFaces.push_back({first, first + 2, first + 3});
        }
    }
    mesh.mNormalFaces = mesh.mFaces;
    mesh.mFaceMaterials.assign(mesh.mFaces.size(), 0);
    McXMaterialData material;
    material.mTexture = texture;
    mesh.mMaterials.push_back(material);
    if (leftHand) {
        skin.push_back({kLeftHandName, {}, {}, Translation(-kHandSide, 0, -kBoneLength * kBones)});
        skin.push_back({kRightFootName, {}, {}, Translation(-kFootSide, 0, -kAnkle)});
        skin.push_back(
            {kRightForearmName, {}, {}, Translation(-kForearmSide, 0, -(kBoneLength + kForearmRise))});
        skin.push_back({kLeftFootName, {}, {}, Translation(kFootSide, 0, -kAnkle)});
        skin.push_back(
            {kHeadName, {}, {}, Translation(0, 0, -(kBoneLength * float(kBones - 1) + kHeadRise))});
    }
    mesh.mSkin = skin;

    McXFrameData tip{kBoneNames[2], Translation(0, 0, kBoneLength), {}, {}};
    if (leftHand) {
        tip.mFrames.push_back({kLeftHandName, Translation(kHandSide, 0, kBoneLength), {}, {}});
        tip.mFrames.push_back({kHeadName, Translation(0, 0, kHeadRise), {}, {}});
    }
    McXFrameData middle{kBoneNames[1], Translation(0, 0, kBoneLength), {}, {tip}};
    if (leftHand)
        middle.mFrames.push_back({kRightForearmName, Translation(kForearmSide, 0, kForearmRise), {}, {}});
    McXFrameData root{kBoneNames[0], kXIdentity, {}, {middle}};
    if (leftHand) {
        root.mFrames.push_back({kRightFootName, Translation(kFootSide, 0, kAnkle), {}, {}});
        root.mFrames.push_back({kLeftFootName, Translation(-kFootSide, 0, kAnkle), {}, {}});
    }
    McXModelData model;
    model.mFrames.push_back({"Scene", kXIdentity, {mesh}, {root}});
    model.mDeclareStandardTemplates = true;
    return model;
}

} // namespace

// Each bone one body length above its parent.
std::vector<MtUInt8> MrSampleBodyHierarchy(bool leftHand)
{
    std::vector<McBoneData> bones;
    for (int bone = 0; bone < kBones; ++bone) {
        McBoneData data{bone == 0 ? 0u : MtULong(bone - 1)};
        if (bone > 0)
            data.mMatrix[11] = kBoneLength;
        bones.push_back(data);
    }
    if (leftHand) {
        bones.resize(kLeftHandBone, McBoneData{0});
        McBoneData hand{kBones - 1};
        hand.mMatrix[9] = kHandSide;
        hand.mMatrix[11] = kBoneLength;
        bones.push_back(hand);
        bones[kRightFootBone].mMatrix[9] = kFootSide;
        bones[kRightFootBone].mMatrix[11] = kAnkle;
        bones[kLeftFootBone].mMatrix[9] = -kFootSide;
        bones[kLeftFootBone].mMatrix[11] = kAnkle;
        McBoneData& forearm = bones[kRightForearmBone];
        forearm.mParent = 1;
        forearm.mMatrix[9] = kForearmSide;
        forearm.mMatrix[11] = kForearmRise;
        bones.resize(kHeadBone, McBoneData{0});
        McBoneData head{kBones - 1};
        head.mMatrix[11] = kHeadRise;
        bones.push_back(head);
    }
    return MrWriteBoneHierarchy(bones);
}

namespace {

// A turn about the model's x axis by degrees, as a key.
MtAnimQuatKey Sway(MtUInt16 time, float degrees)
{
    const double half = double(degrees) * 3.14159265358979 / 360.0;
    return {time, MtInt16(std::lround(std::sin(half) * 32767.0)), 0, 0,
            MtInt16(std::lround(std::cos(half) * 32767.0))};
}

// The upper bones turning back and forth over the length.
MtAnimation SwayTracks(MtUInt16 length, float degrees)
{
    MtAnimation animation{length, {}};
    for (MtUInt16 bone = 1; bone < kBones; ++bone) {
        const MtUInt16 half = length / 2;
        animation.mTracks.push_back(
            {bone, {Sway(0, -degrees), Sway(half, degrees), Sway(length, -degrees)}, {}, {}});
    }
    return animation;
}

} // namespace

std::vector<MtUInt8> MrSampleBodyModel(const char* mesh, const char* texture,
                                       const std::vector<MtFigureBlock>& blocks, bool leftHand)
{
    return MrXWriteModel(Model(mesh, texture, blocks, leftHand), MeXFileForm::kBinary);
}

std::vector<MtUInt8> MrSampleSwayAnimation(MtUInt16 length, float degrees)
{
    return MrWriteBKD(SwayTracks(length, degrees));
}

std::vector<MtUInt8> MrSampleHangAnimation(MtUInt16 length, float degrees)
{
    MtAnimation animation = SwayTracks(length, degrees);
    // Hanging, the right foot is drawn up to the root, where the hero's hold on the vine has
    // always been measured from.
    animation.mTracks.push_back(
        {MtUInt16(kRightFootBone), {}, {{0, 0, 0, -kAnkle}, {length, 0, 0, -kAnkle}}, {}});
    return MrWriteBKD(animation);
}

std::vector<MtUInt8> MrSampleCutSceneWalk()
{
    constexpr MtUInt16 kLength = 240;
    constexpr MtUInt16 kStride = 40;
    // The root's place in the model's frame (z up): the world's (x, y, z) is (x, -z, y) there.
    const auto [x, y, z] = kSampleCreatureAt;
    MtAnimation animation{kLength, {{0, {}, {{0, x, -z, y}, {kLength, x, -(z + 6.0f), y}}, {}}}};
    for (MtUInt16 bone = 1; bone < kBones; ++bone) {
        MtAnimTrack sway{bone, {}, {}, {}};
        for (MtUInt16 time = 0; time <= kLength; time += kStride / 2)
            sway.mRotations.push_back(Sway(time, (time / (kStride / 2)) % 2 ? 15.0f : -15.0f));
        animation.mTracks.push_back(sway);
    }
    return MrWriteBKD(animation);
}

namespace {

// The AI's keys: its patrol walks (0x100000 of 0x500000), its approach runs (0x1000000 of
// 0x1400000) and its first attack bites (0x04000000); every move answers to all three.
constexpr MtULong kAIWalkKey = 0x100000;
constexpr MtULong kAIRunKey = 0x1000000;
constexpr MtULong kAIBiteKey = 0x04000000;

std::vector<MtUInt8> MoveList()
{
    const auto move = [](MtULong id, float speed, MtInt16 slot) {
        MtMoveListEntry entry;
        entry.mAnimID = id;
        entry.mLinkedAnimationID = kIdle;
        entry.mHorzVelocity = speed;
        entry.mForceable = slot;
        entry.mSplits = {{kAIWalkKey, kWalk, 0.0f, 0.0f, 0.0f, 0},
                         {kAIRunKey, kTrot, 0.0f, 0.0f, 0.0f, 0},
                         {kAIBiteKey, kBite, 0.0f, 0.0f, 0.0f, 0}};
        return entry;
    };
    MtMoveListEntry idle = move(kIdle, 0.0f, -1);
    idle.mSplits.insert(idle.mSplits.begin(), {kKeyForward, kWalk, 0.0f, 0.0f, 0.0f, 0});
    MtMoveListEntry walk = move(kWalk, 4.0f, 16);
    MtMoveListEntry bite = move(kBite, 0.0f, -1);
    bite.mSplits.clear();
    bite.mDamage = 1;
    MtMoveListEntry hurt = move(kHurt, 0.0f, 6);
    hurt.mSplits.clear();
    MtMoveListEntry dies = move(kDies, 0.0f, 22);
    dies.mSplits.clear();
    dies.mLinkedAnimationID = kDies;
    MtMoveListEntry cinema = move(kSampleCutSceneWalk, 0.0f, -1);
    cinema.mSplits.clear();
    return MrMoveListImage(kSampleCharacterKind, {idle, walk, move(kTrot, 7.0f, -1), hurt, dies, cinema},
                           {bite});
}

// A footstep a quarter and three quarters into each stride of the walk (two thirds of a second)
// and the run (0.4 s); the creature's steps name no bone, as only the hero leaves marks.
std::vector<MtUInt8> AnimationEvents()
{
    constexpr MtULong kLeftStep = 0x456C7374;  // "Elst"
    constexpr MtULong kRightStep = 0x45727374; // "Erst"
    std::vector<MtAnimationEventRow> rows;
    for (const auto& [move, length] : {std::pair{kWalk, 2.0 / 3.0}, std::pair{kTrot, 0.4}})
        for (const auto& [kind, at] : {std::pair{kLeftStep, 0.25}, std::pair{kRightStep, 0.75}}) {
            MtAnimationEventRow row;
            row.mEventObject = kSampleCharacterKind;
            row.mAnimationID = move;
            row.mAnimationEventType = kind;
            row.mEventTime = length * at;
            rows.push_back(row);
        }
    return MrAnimationEventTableImage(rows);
}

} // namespace

std::vector<MtUInt8> MrSampleStripedSkin(MtULong light, MtULong dark)
{
    constexpr MtUInt16 kSize = 32;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels.push_back((y / 4) % 2 ? light : dark);
    return MrBuildTGA(kSize, kSize, pixels);
}

std::vector<MtUInt8> MrSampleCharacterArchive()
{
    McBlockArchiveWriter archive;
    archive.Add("grub.x", MrSampleBodyModel("Grub", "grubskin.tga", MrSampleCreatureFigure()));
    archive.Add("grub.bhd", MrSampleBodyHierarchy());
    archive.Add("grubskin.tga", MrSampleCreatureSkin(), true);
    archive.Add("movelist.slb", MoveList());
    archive.Add("animevents.slb", AnimationEvents());
    // The upper bones sway back and forth: gently over two seconds when idle, briskly when walking.
    archive.Add("idle.bkd", MrSampleSwayAnimation(120, 6.0f));
    archive.Add("idle.bhd", MrSampleBodyHierarchy());
    archive.Add("walk.bkd", MrSampleSwayAnimation(40, 15.0f));
    archive.Add("walk.bhd", MrSampleBodyHierarchy());
    archive.Add("cinw.bkd", MrSampleCutSceneWalk());
    archive.Add("cinw.bhd", MrSampleBodyHierarchy());
    // Its AI's moves: a quicker sway to run, a deep one to bite, a shudder when hurt, a slow
    // fall when dying.
    const struct {
        const char* name;
        MtUInt16 length;
        float degrees;
    } aiMoves[] = {{"trot", 24, 18.0f}, {"bite", 30, 40.0f}, {"hurt", 30, 25.0f}, {"dies", 90, 60.0f}};
    for (const auto& m : aiMoves) {
        archive.Add(std::string(m.name) + ".bkd", MrSampleSwayAnimation(m.length, m.degrees));
        archive.Add(std::string(m.name) + ".bhd", MrSampleBodyHierarchy());
    }
    MtAIInfo info;
    info.mHitPoints = 30;
    info.mPatrolRadius = 12.0f;
    // It spits at a hero it cannot reach on foot: a green blob, fading at its rim.
    info.mProjectileSprite = "spit";
    archive.Add("AIInfo.slb", MrAIInfoImage(info));
    archive.Add("spit0000.tga", MrBuildTGAPicture(16, [](float x, float y) {
                    const float r = std::sqrt(x * x + y * y);
                    const MtULong alpha = r >= 1.0f ? 0u : MtULong(255.0f * (1.0f - r * r));
                    return alpha << 24 | 0x60E040u;
                }));
    archive.Add("cylinder.slb", MrCylinderImage({-0.45f, 0.0f, -0.45f}, {0.45f, 3.0f, 0.45f}));
    // It bites with its head and butts with its middle.
    const auto bone = [](const char* name) {
        return McIdentifier(MrHashString(McFixedStringTemplate<32>(name)));
    };
    for (const auto& [name, bytes] : MrSampleMorphFiles())
        archive.Add(name, bytes);
    archive.Add("spheres.cdx", MrWriteSpheres({{0.5f, bone("Dummy02"), {0, 0, 0.5f}},
                                               {0.6f, bone("Dummy01"), {0, 0, 0.5f}}}));
    return archive.Bytes();
}

std::vector<MtUInt8> MrSampleCharacterTable(MtULong kind, const std::array<float, 3>& position)
{
    constexpr MtULong kRowSize = 52;
    McSLKImageBuilder image;
    image.PutU32(1);
    image.PutVector(1, 12);
    image.PutU32(kind);
    for (float value : position)
        image.PutFloat(value);
    for (MtULong at = 16; at < kRowSize; at += 4)
        image.PutU32(0);
    return image.Bytes();
}
