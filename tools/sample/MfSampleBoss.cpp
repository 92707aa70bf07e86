#include "tools/sample/MfSampleBoss.h"

#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfMoveListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/sample/MfSampleFigure.h"

#include <string>

namespace {

constexpr MtULong kBossKind = 0x6D756462; // "mudb"
constexpr MtULong kIdle = 0x69646C65;     // "idle"
constexpr MtUInt16 kMeterLights = 3;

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

} // namespace

std::vector<MtUInt8> MrSampleBossArchive()
{
    McBlockArchiveWriter archive;
    archive.Add("mudb.x", MrSampleBodyModel("Mudb", "mudbskin.tga", MrSampleCreatureFigure()));
    archive.Add("mudb.bhd", MrSampleBodyHierarchy());
    archive.Add("mudbskin.tga", MrSampleStripedSkin(0xFF7A5A30u, 0xFF4A3018u), true);
    archive.Add("targ.x", MrSampleBodyModel("Targ", "mudbskin.tga", MrSampleCreatureFigure()));
    // Its rest, forced by slot 0, and the moves its fight plays, each back to rest when done:
    // hurt, attack, dance and laugh, by their sways.
    const struct {
        MtULong id;
        const char* name;
        MtUInt16 length;
        float degrees;
    } moves[] = {{kIdle, "idle", 120, 6.0f},
                 {0x6D303033, "m003", 45, 30.0f},
                 {0x6D303037, "m007", 60, 35.0f},
                 {0x6D303039, "m009", 90, 20.0f},
                 {0x6D303130, "m010", 90, 12.0f}};
    std::vector<MtMoveListEntry> entries;
    for (const auto& move : moves) {
        MtMoveListEntry entry;
        entry.mAnimID = move.id;
        entry.mLinkedAnimationID = kIdle;
        entry.mForceable = move.id == kIdle ? 0 : -1;
        entries.push_back(entry);
        archive.Add(std::string(move.name) + ".bkd", MrSampleSwayAnimation(move.length, move.degrees));
        archive.Add(std::string(move.name) + ".bhd", MrSampleBodyHierarchy());
    }
    archive.Add("movelist.slb", MrMoveListImage(kBossKind, entries, {}));
    MtAIInfo info;
    info.mHitPoints = kMeterLights;
    archive.Add("AIInfo.slb", MrAIInfoImage(info));
    archive.Add("cylinder.slb", MrCylinderImage({-1.0f, 0.0f, -1.0f}, {1.0f, 3.0f, 1.0f}));
    return archive.Bytes();
}

void MrAddSampleBossMeterArt(McBlockArchiveWriter& art)
{
    art.Add("16x16frntend__clr.tga", MeterPicture(0xC0806040u, 1));
    art.Add("16x16circle__clr.tga", MeterPicture(0x80302010u, 0));
    art.Add("1redon.tga", MeterPicture(0xFFE02020u, 0));
    art.Add("16x16end__clr.tga", MeterPicture(0xC0806040u, -1));
}

std::vector<MtUInt8> MrSampleBossTriggerBox(const std::array<float, 3>& origin)
{
    McSLKImageBuilder row;
    row.PutU32(0x74623032); // 'tb02'
    // Minimum then maximum corner: across the court a few steps past the hero's arrival (the
    // plan's z -1110 to -1108).
    const float x = origin[0], y = origin[1], z = origin[2];
    for (const float value : {x - 20.0f, y - 2.0f, z - 1110.0f, x + 20.0f, y + 10.0f, z - 1108.0f})
        row.PutFloat(value);
    return row.Bytes(false);
}
