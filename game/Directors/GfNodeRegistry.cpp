#include "Directors/GfNodeRegistry.h"

#include <algorithm>

bool GcNodeRegistry::Insert(McRenderNode* node, McIdentifier id)
{
    const McAutoRefPtr<McRenderNode> kept(node);
    if (Get(id))
        return false;
    mEntries.emplace_back(id, kept);
    return true;
}

McRenderNode* GcNodeRegistry::Get(McIdentifier id) const
{
    for (const auto& [key, node] : mEntries)
        if (key == id)
            return node;
    return nullptr;
}

std::vector<McRenderNode*> GcNodeRegistry::Nodes() const
{
    std::vector<McRenderNode*> nodes;
    for (const auto& entry : mEntries)
        nodes.push_back(entry.second);
    return nodes;
}

void GcNodeRegistry::Erase(McIdentifier id)
{
    const auto found =
        std::find_if(mEntries.begin(), mEntries.end(), [id](const auto& entry) { return entry.first == id; });
    if (found != mEntries.end())
        mEntries.erase(found);
}

void MrAttachNode(McRenderNodeGroup& group, McRenderNode* node)
{
    if (!node || std::find(group.begin(), group.end(), node) != group.end())
        return;
    node->SetParentNode(&group);
    group.emplace_back(node);
}

void MrDetachNode(McRenderNodeGroup& group, McRenderNode* node)
{
    const auto found = std::find(group.begin(), group.end(), node);
    if (found == group.end())
        return;
    if (node->mParent == &group)
        node->SetParentNode(nullptr);
    group.erase(found);
}

void MrEmptyGroup(McRenderNodeGroup& group)
{
    for (McRenderNode* child : group)
        if (child->mParent == &group)
            child->SetParentNode(nullptr);
    group.clear();
}

void MrAttachNodeByID(McRenderNodeGroup& group, McRenderNode* node)
{
    for (McRenderNode* child : group)
        if (child->mID == node->mID)
            return;
    MrAttachNode(group, node);
}
