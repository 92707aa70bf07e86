/*
 * Goes through an area's position table and gives the collision-physics group its start positions
 * and pickups. The flags decide which a row is, and the first two letters of its identifier decide
 * how a pickup looks. A pickup is two things under one identifier, a sprite in the no-light
 * director and a point in the collision-physics group, so it leaves two records; a start position
 * leaves none.
 */
#include "Area/Loading/GfPositionLoader.h"

#include "Area/GfGameUtils.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "overlay/Hud/GfAnimSprite.h"

#include <cstring>

namespace {

struct MtPickUpKind {
    const char mPrefix[3];
    const char* mArt; // null: by level
    float mSize;
    MtUInt16 mFrames;
    MtUInt16 mPasses;
    bool mDropped;
};

// The prefixes are all different, so the order of the rows has no effect on which one matches.
constexpr MtPickUpKind kPickUpKinds[] = {
    {"et", "Root/data/art/pickups/uvnotoken/uvno_token", 2.0f, 29, 1, true},
    {"ph", "Root/data/art/pickups/fruitanim/fruit", 2.0f, 32, 2, true},
    {"pe", "Root/data/art/pickups/pulseanim/sphere", 1.0f, 12, 1, true},
    {"pa", "Root/data/art/pickups/bubbles/bubble", 1.0f, 17, 1, false},
    {"am", nullptr, 1.0f, 13, 1, true},
    {"ar", "Root/data/art/spriteanims/arrow/arrow", 6.0f, 25, 1, true},
};

// Level 5 has no case of its own and shares the default art with level 1.
const char* AmmoArt(MtUInt8 level)
{
    switch (level) {
    case 2:
        return "Root/data/art/hud/elemrotate/genhfbvyra";
    case 3:
        return "Root/data/art/hud/elemrotate/genhfbdravek";
    case 4:
        return "Root/data/art/hud/elemrotate/genhfbyselin";
    case 6:
        return "Root/data/art/hud/elemrotate/genhfbvask";
    default:
        return "Root/data/art/hud/elemrotate/genhfbuvno";
    }
}

// Tokens take the level's colour; levels without one keep the sprite's own.
void ColourToken(GcAnimSprite& sprite, MtUInt8 level)
{
    switch (level) {
    case 2:
        sprite.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
        break;
    case 3:
        // The channels are fractions of 255, about 0.88, 0.75 and 0.45.
        sprite.SetColor(225.0f / 255.0f, 190.0f / 255.0f, 116.0f / 255.0f, 1.0f);
        break;
    case 5:
        sprite.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
        break;
    case 6:
        sprite.SetColor(1.0f, 0.0f, 0.0f, 1.0f);
        break;
    default:
        break;
    }
}

// The pickup's sprite, or null when its text names no kind. Built with no block archive
// current, which is restored on every way out.
McAutoRefPtr<GcAnimSprite> MakeSprite(const char* text, const McPoint3d& pos, MtUInt8 level)
{
    const McCurrentBlockFileScope none(nullptr);
    for (const MtPickUpKind& kind : kPickUpKinds) {
        // Only two characters count and case matters: "et01" is a token, "ET01" matches nothing.
        if (std::strncmp(text, kind.mPrefix, 2) != 0)
            continue;
        const char* art = kind.mArt ? kind.mArt : AmmoArt(level);
        McAutoRefPtr<GcAnimSprite> sprite =
            new GcAnimSprite(text, kind.mSize, kind.mSize, kind.mFrames, kind.mPasses, pos.mX, pos.mY, pos.mZ,
                             art, true, false, 0.0f, true);
        if (kind.mDropped)
            sprite->Drop();
        // Only the "et" row begins with e, so the one letter is enough to pick the tokens.
        if (kind.mPrefix[0] == 'e')
            ColourToken(*sprite, level);
        return sprite;
    }
    return {};
}

} // namespace

void GcPositionLoader::LoadPositions(std::vector<_GcAreaInfo>& records, const char*, McIdentifier area,
                                     bool shown) const
{
    const MtUInt8 level = GrLevelNumber(MrAsString(GcAreaDirector::sLevelID).c_str());
    const McSLKVector<McSLKRecord> rows = GetPositions();
    CheckRows(rows, kRowSize);
    for (MtULong r = 0; r < rows.Count(); ++r) {
        const McSLKRecord row = rows[r];
        const McIdentifier id(row.U32(0));
        const McPoint3d pos(row.Float(4), row.Float(8), row.Float(12));
        const MtULong flags = row.U32(16);
        const McFixedStringTemplate<5> text = MrAsString(id);
        // Tested first, so flags of 0x1060 make a start position even with both pickup bits set.
        if (flags & kStartPosition) {
            GcCollisionPhysicsGroup::AddStartPosition(id, pos, shown);
            continue;
        }
        // Both bits are needed: 0x20 masks to 0x20, not 0x60, and the row is skipped, while 0x61
        // passes.
        if ((flags & kPickUpBits) != kPickUpBits)
            continue;
        const McAutoRefPtr<GcAnimSprite> sprite = MakeSprite(text.c_str(), pos, level);
        // Leaving here keeps an unknown prefix from getting a pickup point with no sprite.
        if (!sprite)
            continue;
        GcNoLightDirector::AddAnimSprite(*sprite, id, area);
        records.push_back({id, GcNoLightDirector::kNoLightDirector});
        GcCollisionPhysicsGroup::AddPickUp(pos, id, shown);
        records.push_back({id, kCollisionPhysicsGroup, kPickUp});
        if (shown)
            GcNoLightDirector::Show(id, area);
    }
}
