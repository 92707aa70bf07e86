#pragma once
// The back director, as far as an area's models reach it: the background models, registered by
// identifier and shown by hanging them in its group under the game's back group.

#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "render/MfRenderNodeGroup.h"

inline constexpr McIdentifier kBackDirector{MrFourCC("bkdr")};

class GcBackDirector {
public:
    // Creates the area model, takes its highest point, gives its node the identifier id and
    // registers it under id; false (nothing kept) when id is taken.
    static bool AddArea(const char* name, McIdentifier id, const McPoint3d& pos, const char* directory,
                        McIdentifier area);
    // The node registered under id, or null.
    static McRenderNode* Get(McIdentifier id);
    // Hangs the node in the group unless a child with its identifier is there.
    static void Show(McIdentifier id);
    static void Hide(McIdentifier id);
    static void Remove(McIdentifier id);
    // Takes every registered node out of the group and empties the registry.
    static void ResetNodes();
};

// With stop true, empties the registry.
void GrInitBackDirector(bool stop);
