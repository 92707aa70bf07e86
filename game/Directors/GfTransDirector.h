#pragma once
// The transparent director, as far as an area's models reach it: the area models drawn after
// the opaque scene (water, sky), registered by identifier and shown by hanging them in its group
// under the game's transparent group.

#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "render/MfRenderNodeGroup.h"

inline constexpr McIdentifier kTransDirector{MrFourCC("trdr")};

class GcTransDirector {
public:
    // Creates the area model, takes its highest point and registers it under id; false (nothing
    // kept) when id is taken.
    static bool AddMainArea(const char* name, McIdentifier id, const McPoint3d& pos, const char* directory,
                            McIdentifier area, bool show);
    // The node registered under id, or null; the area is not read.
    static McRenderNode* Get(McIdentifier id, McIdentifier area);
    // Hangs the node in the group unless a child with its identifier is there.
    static void Show(McIdentifier id, McIdentifier area);
    static void Hide(McIdentifier id, McIdentifier area);
    static void Remove(McIdentifier id, McIdentifier area);
    // Takes every registered node out of the group and empties the registry.
    static void ResetNodes();
};

// With stop true, empties the registry.
void GrInitTransDirector(bool stop);
