#pragma once
// A cut-scene's object track: 16-byte entries (object, model, a vector of 28-byte keys: time,
// position, angles). An entry naming a moveable object of the area drives it; for any other
// entry a visual object of the model is made for the length of the scene. Objects jump from key
// to key. The made objects are listed in gCinemaAddedObjects until the finish removes them.

#include "Area/Loading/GfAreaTable.h"

#include <vector>

class GcCinemaObject : public GcAreaTable<GcCinemaObject> {
public:
    static constexpr MtULong kRowSize = 16;
    static constexpr MtULong kKeySize = 28;

    explicit GcCinemaObject(const char* name) : GcAreaTable(name) {}

    // A fresh image of the table; kFileBad when an entry or an entry's keys leave it.
    static McAutoRefPtr<GcCinemaObject> GetSLKFile(const char* fileName);

    McSLKVector<McSLKRecord> GetObjects() const { return VectorRows(0); }

    // Makes, lists and shows the objects of the entries that name no moveable object, their
    // models read from the current area's archive.
    void InitObjects();
    // Places each entry's object at the key the cut-scene time t takes; a moveable object is
    // also animated with the time and step.
    void PositionObjects(double t, double time, double step);
    // Removes the listed objects that are still registered, each once.
    static void FinishObjects();

    // The index of the key taken at t, or -1 without keys: a key at exactly t, else the last
    // key, else the key before the first later one that is not the first.
    static MtLong ChooseKey(const McSLKVector<McSLKRecord>& keys, double t);
};

inline std::vector<McIdentifier> gCinemaAddedObjects;
