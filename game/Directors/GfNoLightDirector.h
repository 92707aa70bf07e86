#pragma once
// The no-light director: the unlit group under the game's unlit group, and the unlit objects
// and sprites by identifier, shown by hanging them in the group and sorted each frame so that
// the farthest is drawn first.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "render/MfRenderNodeGroup.h"

class GcAnimSprite;
class GcSprite;

class GcNoLightDirector {
public:
    static constexpr McIdentifier kNoLightDirector{MrFourCC("nldr")};

    // Makes the group and hangs it under the game's unlit group.
    static void Init();

    // Wraps the sprite in a new node (identified by the pair of id and group) and registers it
    // under id without showing it; false (nothing kept) when id is taken.
    static bool AddAnimSprite(GcAnimSprite& sprite, McIdentifier id, McIdentifier group);
    static bool AddSprite(GcSprite& sprite, McIdentifier id, McIdentifier group);
    // An unlit moveable object of the model name from dir, registered under id; false when id
    // is taken.
    static bool AddMoveableObj(const char* name, McIdentifier id, McIdentifier area, const char* dir);
    // The node registered under id, or null; the group is not read.
    static McRenderNode* Get(McIdentifier id, McIdentifier group);
    // Hangs the node in the group unless a child with its identifier is there; a moveable object
    // (by exact type) also becomes a candidate target, a collider and a member of the object
    // group. Hide undoes both; the moveable object's part even when it was not shown.
    static void Show(McIdentifier id, McIdentifier group);
    static void Hide(McIdentifier id, McIdentifier group);
    // Nothing while the group does not exist.
    static void Remove(McIdentifier id, McIdentifier group);
    // Takes every child out of the group; the registry stays.
    static void ResetNodes();
    // Orders the group by falling distance from point, the farthest first; equal distances keep
    // their order and a child whose distance is not a number comes before the rest.
    static void SortIt(const McPoint3d& point);

    static McAutoRefPtr<McRenderNodeGroup> sNoLightNode;
};

// With stop true, releases the group and empties the registry.
void GrInitNoLightDirector(bool stop);
