#pragma once
// The loader of one area, as far as the save manager reaches it: the records of the objects the
// area created, through which the area's objects are removed again.

#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

#include <vector>

// One object an area created: the identifier under which its director registered it, and the
// director that owns it.
struct _GcAreaInfo {
    McIdentifier objID;
    McIdentifier whichDirector;
};

class GcAreaLoader : public MxReferenceCountable {
public:
    // Removes the first recorded object with the identifier from its director and drops the
    // record; nothing happens when no record has it.
    void RemoveObject(McIdentifier id);

    std::vector<_GcAreaInfo> mAreaInfo;
};
