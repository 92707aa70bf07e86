#pragma once
// The transparent director: the area pieces an area gives it (sky, water and the like) and the
// power effects' animated sprites, registered by identifier and shown in its group, the first
// child of the game's transparent group, which is drawn after the opaque scene. Each frame the
// group is sorted back to front around the camera's point: the sky first, water last.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "render/MfRenderNodeGroup.h"

class GcAnimSprite;
class GcArea;

inline constexpr McIdentifier kTransDirector{MrFourCC("trdr")};

class GcTransDirector {
public:
    // Makes the group and hangs it under the game's transparent group.
    static void Init();
    // Creates the area model, takes its highest point, applies the level's special textures and
    // registers it under id; false (nothing kept) when id is taken.
    static bool AddMainArea(const char* name, McIdentifier id, const McPoint3d& pos, const char* directory,
                            McIdentifier area, bool show);
    // Wraps the sprite in a node named id, never processed by the group, and registers it
    // under id; false (nothing kept) when id is taken.
    static bool AddAnimSprite(GcAnimSprite& sprite, McIdentifier id);
    // The node registered under id, or null; the area is not read.
    static McRenderNode* Get(McIdentifier id, McIdentifier area);
    // Hangs the node in the group unless a child with its identifier is there; nothing for an
    // identifier that is not registered.
    static void Show(McIdentifier id, McIdentifier area);
    static void Hide(McIdentifier id, McIdentifier area);
    // Nothing while the group does not exist.
    static void Remove(McIdentifier id, McIdentifier area);
    // Takes every child out of the group (dying characters too); the registry stays.
    static void ResetNodes();
    // Orders the group for drawing around point: the sky area first, then the other areas (by
    // their highest point) and the characters by falling distance in the horizontal plane, a
    // water area last; equal distances keep their order.
    static void SortIt(const McPoint3d& point);
    // The first water area ('watr', or an identifier ending in 'w') among the children, or null.
    static GcArea* FindWaterArea();

    static McAutoRefPtr<McRenderNodeGroup> sTransNode;
};

// With stop true, releases the group and empties the registry.
void GrInitTransDirector(bool stop);
