/*
 * Places a cut-scene's objects from a table in which each row holds an identifier, a name and its
 * own list of timed keys. Loading checks both levels of the table, set-up creates visual objects
 * for the rows that need them, and each frame then puts every object found at one chosen key,
 * without blending between keys. Created objects are noted in the shared gCinemaAddedObjects,
 * which the finish step works through and empties.
 */
#include "cinema/Cinema/GfCinemaObject.h"

#include "Area/GfGameUtils.h"
#include "Area/GfVisualObject.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfReleaseLog.h"

#include <algorithm>
#include <typeinfo>

namespace {

McPoint3d Point(const McSLKRecord& record, MtULong at)
{
    return McPoint3d(record.Float(at), record.Float(at + 4), record.Float(at + 8));
}

// The area's moveable object of the identifier (by its exact type: a hive is none), or null.
GcMoveableObj* Moveable(McIdentifier id)
{
    MxReferenceCountable* object = GcAreaDirector::Get(id);
    // The null test must come first, since typeid on a dereferenced null pointer throws. The exact
    // type match is what makes the static_cast valid.
    return object && typeid(*object) == typeid(GcMoveableObj) ? static_cast<GcMoveableObj*>(object) : nullptr;
}

GcVisualObject* Visual(McIdentifier id)
{
    return dynamic_cast<GcVisualObject*>(GcAreaDirector::Get(id));
}

} // namespace

McAutoRefPtr<GcCinemaObject> GcCinemaObject::GetSLKFile(const char* fileName)
{
    McAutoRefPtr<GcCinemaObject> table = McSLKManager::GetSLKFile<GcCinemaObject>(fileName);
    const McSLKVector<McSLKRecord> objects = table->GetObjects();
    // The outer rows are checked before Record(8) is read from them, and the key rows before
    // ChooseKey and PositionObjects read fields at fixed offsets.
    table->CheckRows(objects, kRowSize);
    for (MtULong n = 0; n < objects.Count(); ++n)
        table->CheckRows(McSLKVector<McSLKRecord>(objects[n].Record(8), kKeySize), kKeySize);
    return table;
}

void GcCinemaObject::InitObjects()
{
    const McIdentifier area = GcAreaDirector::sCurAreaID;
    const McCurrentBlockFileScope archive(MrGetCurBlockFile());
    GcAreaDirector::LoadAreaBlockHeader();
    const McSLKVector<McSLKRecord> objects = GetObjects();
    for (MtULong n = 0; n < objects.Count(); ++n) {
        const McIdentifier id = objects[n].U32(0);
        // A moveable object already in the area is used as it is. It is not noted as added, so
        // FinishObjects leaves it in place.
        if (Moveable(id))
            continue;
        // An object of another kind under the identifier (a hive, an area) is not the track's.
        if (GcAreaDirector::Get(id) && !Visual(id)) {
            __MrDebugMessageRelease("Cut-scene %s: object %s is neither moveable nor visual; it is left out",
                                    GetFileName().c_str(), MrAsString(id).c_str());
            continue;
        }
        McFixedStringTemplate<64> directory;
        directory.Format("Root/Data/Levels/%.4s/%.4s", MrAsString(GcAreaDirector::sLevelID).c_str(),
                         MrAsString(area).c_str());
        GcAreaDirector::AddVisualObjectInstance(directory.c_str(), MrAsString(objects[n].U32(4)).c_str(), id,
                                                area);
        gCinemaAddedObjects.push_back(id);
        GcAreaDirector::Show(id, kNoIdentifier);
    }
}

// Returns the index of the key to show at t, or -1 for an empty list. The walk relies on ascending
// times. With keys at 0, 2, 5 and 9, t = 3 stops at 5 and gives index 1, t = 5 gives 2, and t = 12
// gives 3.
MtLong GcCinemaObject::ChooseKey(const McSLKVector<McSLKRecord>& keys, double t)
{
    const MtULong count = keys.Count();
    for (MtULong i = 0; i < count; ++i) {
        const double time = keys[i].Float(0);
        if (time == t || i + 1 == count)
            return MtLong(i);
        // The test on i keeps a time before the first key from giving -1. With keys at 1, 2 and 5,
        // t = 0.5 passes over index 0, stops at index 1 and returns 0.
        if (time > t && i > 0)
            return MtLong(i - 1);
    }
    return -1;
}

void GcCinemaObject::PositionObjects(double t, double time, double step)
{
    const McSLKVector<McSLKRecord> objects = GetObjects();
    for (MtULong n = 0; n < objects.Count(); ++n) {
        const McSLKRecord entry = objects[n];
        const McSLKVector<McSLKRecord> keys(entry.Record(8), kKeySize);
        const MtLong chosen = ChooseKey(keys, t);
        // An object without keys is neither moved nor animated.
        if (chosen < 0)
            continue;
        const McSLKRecord key = keys[MtULong(chosen)];
        // Each point takes three floats of four bytes, so the position fills offsets 4 to 15 and
        // the angles start at 16, after the time at 0.
        const McPoint3d position = Point(key, 4), angles = Point(key, 16);
        const McIdentifier id = entry.U32(0);
        if (GcMoveableObj* moveable = Moveable(id)) {
            // An object without a motion system is still placed by its move interpreter.
            if (moveable->mMoveInterpreter) {
                moveable->mMoveInterpreter->SetPosition(position, false);
                if (moveable->mMotionSystem)
                    moveable->mMotionSystem->SetObjLoc(position);
                moveable->mMoveInterpreter->SetOrientation(angles);
                if (moveable->mMotionSystem)
                    moveable->mMotionSystem->SetOrientation(angles);
            }
            // Stands outside the interpreter test, so a moveable object without one is still
            // animated.
            moveable->Animate(time, step);
        } else if (GcVisualObject* visual = Visual(id)) {
            visual->SetPositionOrientation(position, angles);
        }
    }
}

void GcCinemaObject::FinishObjects()
{
    std::vector<McIdentifier> removed;
    for (const McIdentifier id : gCinemaAddedObjects) {
        // Two rows with one identifier note it twice: for A, B, A the second A is skipped because
        // it is in removed, whatever Get still returns for it. Objects that have gone in the
        // meantime are skipped as well.
        if (std::find(removed.begin(), removed.end(), id) != removed.end() || !GcAreaDirector::Get(id))
            continue;
        GcAreaDirector::Remove(id, kNoIdentifier);
        removed.push_back(id);
    }
    // InitObjects only appends to this list, so without the clearing the next scene would inherit
    // these identifiers.
    gCinemaAddedObjects.clear();
}
