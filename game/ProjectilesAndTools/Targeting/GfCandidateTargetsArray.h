#pragma once
// The records of every targetable object on show, in the order the directors showed them, and
// the hero's record apart from them. The directors add a record when they show an object and
// remove it when they hide it; the targeteers walk the list.

#include "ProjectilesAndTools/Targeting/GfTargetObject.h"

#include <memory>
#include <vector>

class GcCandidateTargetsArray {
public:
    GcCandidateTargetsArray() = delete;

    // Empties the list; the hero's record stays. Always 0.
    static MtULong Init();
    // The hero ('cnt1') gets a new record of its own in place of any earlier one; any other
    // object is appended unless the list holds its identifier already, whose record then stays
    // as it was. The area is not used. Always 0.
    static MtULong AddTarget(McIdentifier id, McIdentifier area, TargetObjectEnum kind);
    // Drops the hero's record, or the first list record of the identifier. Always 0.
    static MtULong RemoveTarget(McIdentifier id);
    // Drops the hero's record and empties the list.
    static void ClearTargetsArray();
    // Empties the list for an area change; the hero's record stays.
    static void ResetNodes();
    // The bits go to (are taken from) the first list record of the identifier: 0, or -1 when the
    // list has none. The hero's record is not searched.
    static MtLong SetTargetFilterFlags(McIdentifier id, MtULong bits);
    static MtLong ClearTargetFilterFlags(McIdentifier id, MtULong bits);

    static std::vector<GcTargetObject>* GetArrayPtr() { return &mTargetArray; }
    static GcTargetObject* GetRukTarget() { return sRukTarget.get(); }

private:
    static std::vector<GcTargetObject>::iterator Find(McIdentifier id);

    inline static std::vector<GcTargetObject> mTargetArray;
    inline static std::unique_ptr<GcTargetObject> sRukTarget;
};
