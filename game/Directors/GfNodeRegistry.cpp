/*
 * Links nodes and groups in both directions, keeping a group's counted child list and the child's
 * uncounted parent pointer in step.
 */
#include "Directors/GfNodeRegistry.h"

#include <algorithm>

bool GcNodeRegistry::Insert(McRenderNode* node, McIdentifier id)
{
    // Holding a reference across the insert lets a fresh node be freed on refusal, so a caller
    // must not use its bare pointer after false.
    const McAutoRefPtr<McRenderNode> kept(node);
    return mMap.insert(node, id);
}

McRenderNode* GcNodeRegistry::Get(McIdentifier id) const
{
    return static_cast<McRenderNode*>(mMap.get(id));
}

std::vector<McRenderNode*> GcNodeRegistry::Nodes() const
{
    std::vector<McRenderNode*> nodes;
    for (const GtMap& entry : mMap.Entries())
        nodes.push_back(static_cast<McRenderNode*>(static_cast<MxReferenceCountable*>(entry.object)));
    return nodes;
}

void GrAttachNode(McRenderNodeGroup& group, McRenderNode* node)
{
    if (!node || std::find(group.begin(), group.end(), node) != group.end())
        return;
    node->SetParentNode(&group);
    group.emplace_back(node);
}

void GrDetachNode(McRenderNodeGroup& group, McRenderNode* node)
{
    const auto found = std::find(group.begin(), group.end(), node);
    if (found == group.end())
        return;
    // The parent is cleared only if it still names this group, and before the erase, which may
    // drop the last reference to the node.
    if (node->mParent == &group)
        node->SetParentNode(nullptr);
    group.erase(found);
}

void GrEmptyGroup(McRenderNodeGroup& group)
{
    for (McRenderNode* child : group)
        if (child->mParent == &group)
            child->SetParentNode(nullptr);
    group.clear();
}

void GrAttachNodeByID(McRenderNodeGroup& group, McRenderNode* node)
{
    // Unlike in GrAttachNode, the node must not be null here.
    for (McRenderNode* child : group)
        if (child->mID == node->mID)
            return;
    GrAttachNode(group, node);
}
