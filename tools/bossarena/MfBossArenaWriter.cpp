/*
 * Assembles a boss arena from the sample body, small generated models and pictures, and the table
 * builders, then writes the results below a root directory. MrWriteBossArena drives it: the boss's
 * archive and the meter's pictures come first, and an elder, if named, adds an archive built by
 * the same MrBossArchive and two conversation tables. Writing stops at the first file that fails,
 * and files written before it stay.
 */
#include "tools/bossarena/MfBossArenaWriter.h"

#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfBoneHierarchyWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfConversationTableWriter.h"
#include "tools/formats/MfFormatFile.h"
#include "tools/formats/MfMoveListWriter.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/xfile/MfXModelWriter.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

constexpr MtULong kIdle = 0x69646C65; // "idle"
// A conversation on the right; frames framing head and speaker.
constexpr MtULong kRightSide = 0x0001, kHeadAndSpeaker = 0x0088;

// Packs the first four characters with the first in the top byte, as in kIdle; shorter names are
// filled with spaces, so "ab" gives 0x61622020, and longer ones are cut.
MtULong FourCC(const std::string& name)
{
    MtULong code = 0;
    for (size_t i = 0; i < 4; ++i)
        code = code << 8 | MtUInt8(i < name.size() ? name[i] : ' ');
    return code;
}

// The mesh's name: the kind with a capital.
std::string MeshName(const std::string& kind)
{
    std::string name = kind;
    if (!name.empty())
        name[0] = char(std::toupper(MtUInt8(name[0])));
    return name;
}

std::vector<MtUInt8> SkeletonModel(const std::vector<std::string>& bones)
{
    McXMeshData mesh;
    mesh.mName = "Body";
    mesh.mPositions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.mFaces = {{0, 1, 2}};
    McXFrameData scene{"Scene", kXIdentity, {}, {}};
    for (MtULong b = 0; b < bones.size(); ++b) {
        // The triangle has only vertices 0 to 2, so the first three bones take one each and all
        // later bones share vertex 2.
        mesh.mSkin.push_back({bones[b], {std::min<MtULong>(b, 2)}, {1.0f}, kXIdentity});
        scene.mFrames.push_back({bones[b], kXIdentity, {}, {}});
    }
    scene.mMeshes.push_back(mesh);
    McXModelData model;
    model.mFrames.push_back(scene);
    model.mDeclareStandardTemplates = true;
    return MrXWriteModel(model, MeXFileForm::kBinary);
}

// Each bone names the one before it as its parent; bone 0 names itself.
std::vector<MtUInt8> BoneChain(MtULong count)
{
    std::vector<McBoneData> bones;
    for (MtULong b = 0; b < count; ++b)
        bones.push_back({b == 0 ? 0 : b - 1});
    return MrWriteBoneHierarchy(bones);
}

// A 16 x 16 picture whose pixel (x, y) is colour(dx, dy), dx and dy doubled distances from its
// centre (odd, -15 to 15).
template <class F> std::vector<MtUInt8> Picture16(F colour)
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back(colour(2 * x - 15, 2 * y - 15));
    return MrBuildTGA(16, 16, pixels);
}

constexpr MtULong kClear = 0x00000000u, kRim = 0xFF9098A8u, kSocket = 0xFF202430u;

// A cap of the row: round on the outer side (left when left), square toward the sockets.
std::vector<MtUInt8> Cap(bool left)
{
    return Picture16([left](int dx, int dy) {
        // Mirrors the picture for the left cap, so that out grows toward the round side in both.
        const int out = left ? -dx : dx;
        // The inner half is a plain band with |dy| up to 11, rows 2 to 13. The outer half is a
        // disc of radius 15 cut to the same band, which is also the height of the sockets, so the
        // pieces of the row line up.
        const bool inside = out < 0 ? dy * dy <= 121 : out * out + dy * dy <= 225 && dy * dy <= 121;
        return inside ? kRim : kClear;
    });
}

bool WriteFile(const std::filesystem::path& path, const std::vector<MtUInt8>& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The error code is tested instead of the return value, because create_directories also
    // returns false when the directory already exists.
    return !error && MrWriteFormatFile(path, bytes);
}

} // namespace

// The kind names the model, hierarchy and skin in full, while the move list is keyed by its first
// four characters only; a kind of exactly four keeps the two in step.
std::vector<MtUInt8> MrBossArchive(const MtBossArt& art)
{
    const std::string skin = art.mKind + "skin.tga";
    McBlockArchiveWriter archive;
    if (art.mBones.empty()) {
        archive.Add(art.mKind + ".x",
                    MrSampleBodyModel(MeshName(art.mKind).c_str(), skin.c_str(), MrSampleCreatureFigure()));
        archive.Add(art.mKind + ".bhd", MrSampleBodyHierarchy());
    } else {
        archive.Add(art.mKind + ".x", SkeletonModel(art.mBones));
        // The chain's length comes from mBoneCount, not from the number of names, so both must be
        // set together: names with a count of 0 would give an empty hierarchy.
        archive.Add(art.mKind + ".bhd", BoneChain(art.mBoneCount));
    }
    archive.Add(skin, MrSampleStripedSkin(art.mLight, art.mDark), true);
    // The targets name the boss's own skin, so they need no picture of their own.
    for (const std::string& target : art.mTargets)
        archive.Add(target + ".x", MrSampleBodyModel("Targ", skin.c_str(), MrSampleCreatureFigure()));
    if (art.mIdleMove) {
        MtMoveListEntry idle;
        idle.mAnimID = kIdle;
        idle.mLinkedAnimationID = kIdle;
        idle.mForceable = 0;
        archive.Add("movelist.slb", MrMoveListImage(FourCC(art.mKind), {idle}, {}));
        archive.Add("idle.bkd", MrSampleSwayAnimation(120, 6.0f));
        archive.Add("idle.bhd", MrSampleBodyHierarchy());
        archive.Add("cylinder.slb", MrCylinderImage({-1.0f, 0.0f, -1.0f}, {1.0f, 4.0f, 1.0f}));
    }
    if (art.mHitPoints) {
        MtAIInfo info;
        info.mHitPoints = art.mHitPoints;
        archive.Add("AIInfo.slb", MrAIInfoImage(info));
    }
    return archive.Bytes();
}

bool MrWriteBossMeterArt(const std::filesystem::path& root)
{
    const std::filesystem::path hud = root / "art" / "Hud";
    const auto socket = Picture16([](int dx, int dy) {
        const int r = dx * dx + dy * dy;
        // The band is tested first, which cuts the rim off flat above and below; inside it lies a
        // disc of radius 10, and the rest is rim out to the picture's sides.
        return dy * dy > 121 ? kClear : r <= 100 ? kSocket : kRim;
    });
    const auto light = Picture16([](int dx, int dy) {
        const int r = dx * dx + dy * dy;
        // A bright core of radius 4 in a disc of radius 8, which stays within the socket's radius
        // of 10.
        return r <= 16 ? 0xFFFFC0A0u : r <= 64 ? 0xFFE02818u : kClear;
    });
    // A four-pointed star.
    const auto star = Picture16([](int dx, int dy) {
        const int a = dx < 0 ? -dx : dx, b = dy < 0 ? -dy : dy;
        // Bounding the product draws arms along the axes: (11, 1) gives 11 and is in, (5, 3) gives
        // 15 and is out. The arms are thus two pixels wide around a 4 x 4 centre.
        return a * b <= 12 && a + b <= 28 ? 0xFFFFE060u : kClear;
    });
    return WriteFile(hud / "16x16frntend__clr.tga", Cap(true)) &&
           WriteFile(hud / "16x16end__clr.tga", Cap(false)) &&
           WriteFile(hud / "16x16circle__clr.tga", socket) && WriteFile(hud / "1redon.tga", light) &&
           WriteFile(root / "art" / "particles" / "star.tga", star);
}

std::vector<MtUInt8> MrArenaTalkers(const std::string& hero, const std::string& elder)
{
    return MrBuildConversationCharacterTable({{hero, "none", 1.5f, {1, 2, 3, 4}, 0.25f, 0.5f, 2},
                                              {elder, "none", 1.5f, {1, 2, 3, 4}, 0.25f, 0.5f, 2}});
}

std::vector<MtUInt8> MrElderConversation(const std::string& hero, const std::string& elder)
{
    // The row starts with no frames; the two frames of the talk are set just below.
    McConvRow conversation{kRightSide, 0, 0, 0, 0, {}};
    conversation.mFrames = {{0, 0, kHeadAndSpeaker, 1, 0, ""}, {1, 0, kHeadAndSpeaker, 1, 1, ""}};
    return MrBuildConversationTable({{hero, elder, elder, {conversation}}});
}

bool MrWriteBossArena(const std::filesystem::path& root, const MtBossArena& arena)
{
    const std::filesystem::path data = root / "Data";
    if (!WriteFile(data / "Characters" / (arena.mBoss.mKind + ".blk"), MrBossArchive(arena.mBoss)) ||
        !MrWriteBossMeterArt(root))
        return false;
    if (arena.mElder.empty())
        return true;
    // All else keeps its default, so the elder has the sample body and no targets, idle move or AI
    // table.
    MtBossArt elder;
    elder.mKind = arena.mElder;
    elder.mLight = 0xFFC0C0A0u;
    elder.mDark = 0xFF606050u;
    return WriteFile(data / "Characters" / (arena.mElder + ".blk"), MrBossArchive(elder)) &&
           WriteFile(data / "conv_Char.slb", MrArenaTalkers(arena.mHero, arena.mElder)) &&
           WriteFile(data / "Conversations" / arena.mLevel / (arena.mArea + "_CONV.slb"),
                     MrElderConversation(arena.mHero, arena.mElder));
}
