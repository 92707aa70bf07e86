#pragma once
// What the scene directors share: their registry typed for render nodes, and the linking of a
// node into a group and out of it. A parent holds its children counted; a child knows its
// parent through an uncounted pointer.

#include "Directors/GfIdentifierMap.h"
#include "foundation/MfIdentifier.h"
#include "render/MfRenderNodeGroup.h"

#include <vector>

class GcNodeRegistry {
public:
    // False, and the node is not kept (one nobody holds is freed), when the identifier is taken.
    bool Insert(McRenderNode* node, McIdentifier id);
    // The first node under the identifier, or null; no reference is added.
    McRenderNode* Get(McIdentifier id) const;
    // Drops the first entry with the identifier.
    void Erase(McIdentifier id) { mMap.erase(id); }
    void Clear() { mMap.clear(); }
    // The registered nodes in registration order.
    std::vector<McRenderNode*> Nodes() const;

private:
    GcIdentifierMap mMap;
};

// Appends the node to the group unless it is a child already; sets its parent.
void GrAttachNode(McRenderNodeGroup& group, McRenderNode* node);
// Takes the node out of the group when it is a child there and clears its parent.
void GrDetachNode(McRenderNodeGroup& group, McRenderNode* node);
// Empties the group's child list, clearing the parents that name it.
void GrEmptyGroup(McRenderNodeGroup& group);
// Appends the node unless the group has a child with the node's identifier already.
void GrAttachNodeByID(McRenderNodeGroup& group, McRenderNode* node);
