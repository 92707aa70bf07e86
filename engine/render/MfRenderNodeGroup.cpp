#include "render/MfRenderNodeGroup.h"

#include "base/MfError.h"
#include "foundation/MfBoundingSphere.h"
#include "foundation/MfProcessManager.h"
#include "render/MfFrameStamp.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfTransformer.h"

#include <algorithm>

MR_DEFINE_TYPE_INFO(McRenderNodeGroup, McRenderNode)

McRenderNodeGroup::McRenderNodeGroup(McRenderObject* object, McRenderNode* parent, McIdentifier id,
                                     MtULong flags)
    : McRenderNode(object, parent, id, flags)
{
}

McRenderNodeGroup::McRenderNodeGroup(const McRenderNodeGroup& other)
    : McRenderNode(other), std::vector<McAutoRefPtr<McRenderNode>>(other)
{
    for (McAutoRefPtr<McRenderNode>& child : *this) {
        child = child->Clone();
        child->SetParentNode(this);
    }
}

McRenderNodeGroup::~McRenderNodeGroup()
{
    // A child that lives on elsewhere must not keep pointing at the dead group.
    for (McAutoRefPtr<McRenderNode>& child : *this) {
        if (child->mParent == this)
            child->SetParentNode(nullptr);
        child = nullptr;
    }
}

McRenderNode* McRenderNodeGroup::Clone() const
{
    return new McRenderNodeGroup(*this);
}

bool McRenderNodeGroup::Process(double time, double step)
{
    bool result = McRenderNode::Process(time, step);
    const std::size_t count = size();
    if (result) {
        const bool pushed = mSetWorld;
        if (pushed)
            gProcessManager->PushMatrix(*mWorldMatrix);
        const McCatchMessage status = MrGuard([&] {
            for (std::size_t i = 0; i < size(); ++i) {
                // Held, so that a child that takes itself out of the group lives to the end of its call.
                const McAutoRefPtr<McRenderNode> child((*this)[i]);
                if ((child->mFlags & kEnabled) && MrIsDue(*child)) {
                    if (!child->Process(time, step))
                        result = false;
                    else if (child->mFlags & kProcessOnce)
                        child->mStateStamp = kNeverProcess;
                    else
                        MrMarkDone(*child);
                }
                if (size() != count) {
                    result = false;
                    break;
                }
            }
        });
        if (pushed)
            gProcessManager->PopMatrix();
        if (status.mError != _kNoException)
            throw status;
    }
    if (result)
        RebuildBounds();
    return result;
}

int McRenderNodeGroup::Render()
{
    // Objects place themselves from the node's world matrix: no model transform is pushed.
    const int result = mRenderObject ? mRenderObject->Render(this) : McRenderer::kDone;
    for (std::size_t i = 0; i < size();) {
        // Held, so that a child that takes itself out of the group lives to the end of its call.
        const McAutoRefPtr<McRenderNode> child((*this)[i]);
        if ((child->mFlags & (kEnabled | kVisible)) == (kEnabled | kVisible)) {
            const int code = child->Render();
            if (code != McRenderer::kDone)
                if (McRenderer* renderer = McRendererDirector::sCurrentRenderer)
                    renderer->ReRender(child, code);
        }
        // Go on after the child wherever it now stands; when it left the group, its place
        // holds the next child.
        if (i >= size() || (*this)[i] != child) {
            const auto moved = std::find(begin(), end(), child);
            if (moved == end())
                continue;
            i = std::size_t(moved - begin());
        }
        ++i;
    }
    return result;
}

void McRenderNodeGroup::RebuildBounds()
{
    mBounder = kEmptyBoundingSphere;
    for (const McAutoRefPtr<McRenderNode>& child : *this)
        if ((child->mFlags & (kEnabled | kVisible)) == (kEnabled | kVisible))
            MrMakeUnionSphere(mBounder, child->mBounder, mBounder);
    McMatrix local;
    if (mRenderObject) {
        // The children's bounds lie inside a transformer object's matrix.
        if (McTypeUtils<McTransformer>::IsMember(mRenderObject)) {
            const McTransformer* transformer = McTypeUtils<McTransformer>::SafeCast(mRenderObject);
            if (transformer->mTransform)
                mBounder.Transform(transformer->mTransform->GetLocalMatrix(local));
        }
        MrMakeUnionSphere(mBounder, mRenderObject->mBounder, mBounder);
    }
    if (mTransform)
        mBounder.Transform(mTransform->GetLocalMatrix(local));
}

McRenderNode* McRenderNodeGroup::FindChild(McIdentifier id, MtULong depth, bool skipSelf)
{
    if (!skipSelf && mID == id)
        return this;
    if (depth != 0)
        for (const McAutoRefPtr<McRenderNode>& child : *this)
            if (McRenderNode* found = child->FindChild(id, depth - 1, false))
                return found;
    return nullptr;
}
