#pragma once
// A creature hive as an area holds it: a moveable object without art, named by its identifier,
// with its life and the creatures it is meant to breed and where. A hive with life is run and
// collides among the area's moveable objects; the invisible spawner (life -1) hangs in the area
// group.

#include "Object/Moveables/GfMoveableObj.h"

class GcHive : public GcMoveableObj {
public:
    // A hive with life; in levels 1 to 6 the level decides the life (15, 30 or 45).
    GcHive(const char* name, McIdentifier objID, McIdentifier creatureID, const McPoint3d& spawnPoint,
           MtInt16 life);
    // The invisible spawner: life -1, never destroyed.
    GcHive(const char* name, McIdentifier objID, McIdentifier creatureID, const McPoint3d& spawnPoint);

    bool IsSpawner() const { return mLife < 0; }

    MtInt16 mLife;
    MtInt16 mMaxLife;
    McPoint3d mCreatureTarget;
    McIdentifier mCreatureID;
};
