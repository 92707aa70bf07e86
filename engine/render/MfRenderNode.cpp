/*
 * Updates one element of the scene graph and answers for its matrices, directions and relatives.
 * Process runs the transformation first, pushes its local matrix on the shared stack of
 * gProcessManager, lets the object update on top of that, then records the product and pops.
 * GetWorldMatrix reads that record later, so it depends on Process having run. Drawing and the
 * default directions are passed on to the object when there is one.
 */
#include "render/MfRenderNode.h"

#include "base/MfError.h"
#include "foundation/MfProcessManager.h"
#include "render/MfFrameStamp.h"
#include "render/MfTransformer.h"

MR_DEFINE_TYPE_INFO(McRenderNode, MxTypedBase)

const McVector McRenderNode::kDefaultForward{0.0f, 0.0f, 1.0f};
const McVector McRenderNode::kDefaultUp{0.0f, 1.0f, 0.0f};
// Forward cross up, (0, 0, 1) x (0, 1, 0) = (-1, 0, 0); the three change together.
const McVector McRenderNode::kDefaultRight{-1.0f, 0.0f, 0.0f};
const McPoint3d McRenderNode::kDefaultPos{0.0f, 0.0f, 0.0f};

McRenderNode::McRenderNode(McRenderObject* object, McRenderNode* parent, McIdentifier id, MtULong flags)
    : mID(id), mFlags(flags), mRenderObject(object), mParent(parent)
{
}

// The parent pointer is copied although the parent does not list the copy; a copying group
// corrects it with SetParentNode. The world matrix is the source's record until the copy's own
// Process replaces it.
McRenderNode::McRenderNode(const McRenderNode& other)
    : McProcess(), MxTypedBase(), mID(other.mID), mFlags(other.mFlags), mTransform(other.mTransform),
      mRenderObject(other.mRenderObject), mParent(other.mParent), mBounder(other.mBounder),
      mWorldMatrix(other.mWorldMatrix), mIsListener(other.mIsListener)
{
}

bool McRenderNode::Process(double time, double step)
{
    bool result = true;
    if (mTransform && MrIsDue(*mTransform)) {
        // Keeps the transformation alive through its call even if mTransform is reassigned
        // meanwhile.
        const McAutoRefPtr<McTransformation> held(mTransform);
        if (held->Process(time, step))
            MrMarkDone(*held);
        else
            result = false;
    }
    // Nothing is pushed yet, so leaving here keeps the stack balanced and the previous bounds and
    // world matrix in place.
    if (!result)
        return false;

    // Forgets the last pass's matrix, so that RecordWorldMatrix takes a new one from the pool and,
    // until then, GetWorldMatrix answers with an ancestor's.
    mSetWorld = false;
    mWorldMatrix = nullptr;
    McMatrix local;
    // Remembered, because the object may change mTransform while it runs and the pop must match
    // the push.
    const bool pushed = bool(mTransform);
    if (pushed) {
        mTransform->GetLocalMatrix(local);
        gProcessManager->PushMatrixAndConcat(local);
    }

    const McCatchMessage status = MrGuard([&] {
        if (!mRenderObject)
            return;
        if (MrIsDue(*mRenderObject)) {
            if (mRenderObject->Process(time, step, this))
                MrMarkDone(*mRenderObject);
            else
                result = false;
        } else {
            // Copies of a node share its object, which may already be up to date through another
            // node; it still has to hear of this one.
            mRenderObject->CacheWorldTransform(this);
        }
        if (result) {
            // Read after the object's update, then taken by the local matrix from the object's
            // frame into the parent's.
            mBounder = mRenderObject->mBounder;
            if (pushed)
                mBounder.Transform(local);
        }
    });

    // The stack stays balanced whatever the object raised.
    if (pushed) {
        // Must come before the pop, while the top of the stack still includes the local matrix. It
        // does nothing if the object has recorded its own product already.
        RecordWorldMatrix();
        gProcessManager->PopMatrix();
    }
    if (status.mError != _kNoException)
        throw status;
    return result;
}

void McRenderNode::RecordWorldMatrix()
{
    if (mSetWorld)
        return;
    if (!mWorldMatrix)
        mWorldMatrix = gProcessManager->mMatrixPool.GetDataPtr();
    *mWorldMatrix = gProcessManager->GetWorldMatrix();
    mSetWorld = true;
}

McRenderNode* McRenderNode::Clone() const
{
    return new McRenderNode(*this);
}

int McRenderNode::Render()
{
    return mRenderObject ? mRenderObject->Render(this) : -1;
}

void McRenderNode::SetParentNode(McRenderNode* parent)
{
    mParent = parent;
}

bool McRenderNode::GetLocalMatrix(McMatrix& out) const
{
    out = kIdentityMatrix;
    bool result = false;
    if (McTypeUtils<McTransformer>::IsMember(mRenderObject)) {
        McMatrix inner;
        result = McTypeUtils<McTransformer>::SafeCast(mRenderObject)->GetLocalMatrix(inner);
        out.PostConcat(inner);
    }
    // The node's own matrix comes last, after the transformer's, the same order in which
    // RebuildBounds applies them to a group's bounds.
    if (mTransform) {
        McMatrix own;
        out.PostConcat(mTransform->GetLocalMatrix(own));
        result = true;
    }
    return result;
}

const McVector& McRenderNode::GetDefaultForward() const
{
    return mRenderObject ? mRenderObject->GetDefaultForward() : kDefaultForward;
}

const McVector& McRenderNode::GetDefaultUp() const
{
    return mRenderObject ? mRenderObject->GetDefaultUp() : kDefaultUp;
}

const McVector& McRenderNode::GetDefaultRight() const
{
    return mRenderObject ? mRenderObject->GetDefaultRight() : kDefaultRight;
}

const McPoint3d& McRenderNode::GetDefaultPosition() const
{
    return mRenderObject ? mRenderObject->GetDefaultPosition() : kDefaultPos;
}

McRenderNode* McRenderNode::FindChild(McIdentifier id, MtULong, bool skipSelf)
{
    return !skipSelf && mID == id ? this : nullptr;
}

McRenderNode* McRenderNode::FindParent(McIdentifier id, MtULong depth, bool skipSelf)
{
    if (!skipSelf && mID == id)
        return this;
    if (!mParent || !(mParent->mID == id))
        return nullptr;
    return depth <= 1 ? mParent : mParent->FindParent(id, depth - 1, true);
}

const McMatrix* McRenderNode::GetWorldMatrix() const
{
    // A node without a transformation normally has no record and so shares its nearest recorded
    // ancestor's frame; callers must handle null when none exists up to the root.
    if (mWorldMatrix)
        return mWorldMatrix;
    return mParent ? mParent->GetWorldMatrix() : nullptr;
}

McPoint3d& McRenderNode::GetTransformedPosition(McPoint3d& out, const McMatrix& m) const
{
    out = GetDefaultPosition();
    return MrPointXMatrix(out, m);
}

McVector& McRenderNode::GetTransformedForward(McVector& out, const McMatrix& m) const
{
    out = GetDefaultForward();
    return MrVectorXMatrix(out, m);
}

void McRenderNode::GetTransformedOrientation(McPoint3d& position, McVector& forward, McVector& up,
                                             McVector& right, const McMatrix& m) const
{
    if (mRenderObject) {
        mRenderObject->GetTransformedOrientation(position, forward, up, right, m);
        return;
    }
    position = kDefaultPos;
    MrPointXMatrix(position, m);
    forward = kDefaultForward;
    MrVectorXMatrix(forward, m);
    up = kDefaultUp;
    MrVectorXMatrix(up, m);
    right = kDefaultRight;
    MrVectorXMatrix(right, m);
}
