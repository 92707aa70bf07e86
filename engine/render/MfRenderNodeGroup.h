#pragma once
// The render node with children: it processes its children after itself, so that they build
// on its world matrix, and rebuilds its bounds from theirs. The children are the public vector
// base, in processing, search and drawing order; whoever adds or removes a child also sets or
// clears the child's parent pointer.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfRenderNode.h"

#include <vector>

class McRenderNodeGroup : public McRenderNode, public std::vector<McAutoRefPtr<McRenderNode>> {
public:
    MR_DECLARE_TYPE_INFO(McRenderNodeGroup)

    explicit McRenderNodeGroup(McRenderObject* object = nullptr, McRenderNode* parent = nullptr,
                               McIdentifier id = kNoIdentifier, MtULong flags = kEnabled | kVisible);
    // A deep copy: every child is replaced by its own clone, parented to the copy; transformations
    // and render objects below are shared.
    McRenderNodeGroup(const McRenderNodeGroup& other);
    McRenderNodeGroup& operator=(const McRenderNodeGroup&) = delete;
    // Releases the children front to back, clearing the parent pointers that name this group.
    ~McRenderNodeGroup() override;

    // The node's own update, then each enabled, due child under the group's world matrix. A child
    // not ready, or a change in the number of children, makes the group answer false.
    bool Process(double time, double step) override;
    McRenderNode* Clone() const override;
    // The group's own object, then each enabled and visible child in order; a child's deferral
    // goes to the current renderer, only the group's own object's code is returned.
    int Render() override;
    // Itself (unless skipSelf), then while depth is not 0 each child's subtree in order, depth first.
    McRenderNode* FindChild(McIdentifier id, MtULong depth, bool skipSelf) override;

private:
    void RebuildBounds();
};
