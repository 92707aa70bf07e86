#include "Character/Bosses/GfHive.h"

#include "Area/GfGameUtils.h"
#include "Directors/GfAreaDirector.h"

namespace {

// The last character of the current level's identifier: levels 1 and 2 give 15, 3 and 4 give
// 30, 5 and 6 give 45; any other level keeps the table's life.
MtInt16 LevelLife(MtInt16 life)
{
    const McFixedStringTemplate<5> level = MrAsString(GcAreaDirector::sLevelID);
    const char last = level.length() ? level.c_str()[level.length() - 1] : '\0';
    if (last < '1' || last > '6')
        return life;
    return MtInt16(15 * ((last - '1') / 2 + 1));
}

} // namespace

GcHive::GcHive(const char* name, McIdentifier objID, McIdentifier creatureID, const McPoint3d& spawnPoint,
               MtInt16 life)
    : GcMoveableObj(name, objID), mLife(LevelLife(life)), mMaxLife(mLife), mCreatureTarget(spawnPoint),
      mCreatureID(creatureID)
{
    mID = objID;
}

GcHive::GcHive(const char* name, McIdentifier objID, McIdentifier creatureID, const McPoint3d& spawnPoint)
    : GcMoveableObj(name, objID), mLife(-1), mMaxLife(-1), mCreatureTarget(spawnPoint),
      mCreatureID(creatureID)
{
    mID = objID;
}
