#pragma once
// The loader of one area: it reads the area's tables in their fixed order behind a black screen
// and a loading bar that the tables move on, and keeps a record of every object the tables
// created, through which the area is shown, hidden, rid of single objects and cleaned up.

#include "Object/Events/GfCollisionTypes.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

#include <vector>

// One object an area created: the identifier under which its service holds it, the service
// (a director, the collision-physics group or the static sounds) and, for the collision-physics
// group, the kind of collision object.
struct _GcAreaInfo {
    McIdentifier objID;
    McIdentifier whichDirector;
    _GcCollisionObjectType whichObjectType = kNoObjectType;
};

class GcAreaLoader : public MxReferenceCountable {
public:
    // Loads the named area of the named level (both cut to four characters in paths); show
    // says whether the created objects start shown. A failed table is skipped with a line in
    // the release log; a failed light table gives the level's default lighting. Afterwards the
    // area's archive is the current block archive and the level's the second.
    void LoadArea(const _McBaseString& area, const _McBaseString& level, bool show);

    // Removes every recorded object from its service, the area's emitters, sounds, conversation
    // and start positions, empties the records and resets the scene groups.
    void CleanUpArea();
    // Show or hide every recorded object and the start positions; nothing when already so.
    void ShowArea();
    void HideArea();
    // Removes the first recorded object with the identifier from its service and drops the
    // record; nothing happens when no record has it.
    void RemoveObject(McIdentifier id);
    // Shows again the unlit objects and pickups whose identifiers come back after the hero's
    // death: not tokens, rewards (third character 5 to 9) or arrows.
    void ShowPickups();

    std::vector<_GcAreaInfo> mAreaInfo;
    McIdentifier mAreaID = kNoIdentifier;
    bool mShown = false;
};
