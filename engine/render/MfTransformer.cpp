/*
 * Wraps a render object in a transformation; wrappers may nest. Process and CacheWorldTransform
 * put the local matrix on the process manager's stack, run the wrapped object under it, record the
 * node's world matrix and pop. The local getters leave the stack alone and combine the chain from
 * the innermost wrapper outward. Drawing and the default axes go straight to the wrapped object.
 */
#include "render/MfTransformer.h"

#include "base/MfError.h"
#include "foundation/MfProcessManager.h"
#include "render/MfFrameStamp.h"
#include "render/MfRenderNode.h"

MR_DEFINE_TYPE_INFO(McTransformer, McRenderObject)

McTransformer::McTransformer(McRenderObject* object, McTransformation* transform)
    : mTransform(transform), mRenderObject(object)
{
}

const McTransformer* McTransformer::GetInnerTransformer() const
{
    return McTypeUtils<McTransformer>::IsMember(mRenderObject)
               ? McTypeUtils<McTransformer>::SafeCast(mRenderObject)
               : nullptr;
}

bool McTransformer::Process(double time, double step, McRenderNode* node)
{
    bool result = true;
    // A part is marked done only once it is ready, so a repeated call in the same frame skips what
    // has finished and retries the rest.
    if (mTransform && MrIsDue(*mTransform)) {
        if (mTransform->Process(time, step))
            MrMarkDone(*mTransform);
        else
            result = false;
    }
    // Returning before the push keeps the stack balanced and the object from running under an
    // outdated matrix.
    if (!result)
        return false;

    McMatrix local;
    const bool pushed = bool(mTransform);
    if (pushed)
        gProcessManager->PushMatrixAndConcat(mTransform->GetLocalMatrix(local));

    // The guard holds back an exception from the wrapped object so that the matrix is popped
    // first; it is thrown again below.
    const McCatchMessage status = MrGuard([&] {
        if (!mRenderObject)
            return;
        if (MrIsDue(*mRenderObject)) {
            if (mRenderObject->Process(time, step, node))
                MrMarkDone(*mRenderObject);
            else
                result = false;
        }
        if (result) {
            // Copied afresh each time, since transforming the old bounds again would add this
            // matrix on every frame.
            mBounder = mRenderObject->mBounder;
            if (pushed)
                mBounder.Transform(local);
        }
    });

    if (pushed) {
        // The matrix has to be recorded while it is still on the stack. With nested wrappers the
        // outermost records last.
        node->RecordWorldMatrix();
        gProcessManager->PopMatrix();
    }
    if (status.mError != _kNoException)
        throw status;
    return result;
}

// Goes through the same push, record and pop as Process, but runs no transformation and checks no
// frame stamps: the matrices are taken as they stand.
void McTransformer::CacheWorldTransform(McRenderNode* node)
{
    McMatrix local;
    const bool pushed = bool(mTransform);
    if (pushed)
        gProcessManager->PushMatrixAndConcat(mTransform->GetLocalMatrix(local));

    const McCatchMessage status = MrGuard([&] {
        if (mRenderObject)
            mRenderObject->CacheWorldTransform(node);
    });

    if (pushed) {
        node->RecordWorldMatrix();
        gProcessManager->PopMatrix();
    }
    if (status.mError != _kNoException)
        throw status;
}

int McTransformer::Render(McRenderNode* node)
{
    return mRenderObject ? mRenderObject->Render(node) : -1;
}

const McVector& McTransformer::GetDefaultForward() const
{
    return mRenderObject ? mRenderObject->GetDefaultForward() : McRenderObject::GetDefaultForward();
}

const McVector& McTransformer::GetDefaultUp() const
{
    return mRenderObject ? mRenderObject->GetDefaultUp() : McRenderObject::GetDefaultUp();
}

const McVector& McTransformer::GetDefaultRight() const
{
    return mRenderObject ? mRenderObject->GetDefaultRight() : McRenderObject::GetDefaultRight();
}

const McPoint3d& McTransformer::GetDefaultPosition() const
{
    return mRenderObject ? mRenderObject->GetDefaultPosition() : McRenderObject::GetDefaultPosition();
}

void McTransformer::SetTransformation(McTransformation* transform)
{
    mTransform = transform;
}

McVector& McTransformer::GetLocalForward(McVector& out) const
{
    // The recursion ends at the innermost wrapper, which starts from the default; each wrapper
    // then applies its own matrix on the way out.
    if (const McTransformer* inner = GetInnerTransformer())
        inner->GetLocalForward(out);
    else
        out = GetDefaultForward();
    if (mTransform) {
        McMatrix local;
        MrVectorXMatrix(out, mTransform->GetLocalMatrix(local));
    }
    return out;
}

McPoint3d& McTransformer::GetLocalPosition(McPoint3d& out) const
{
    if (const McTransformer* inner = GetInnerTransformer())
        inner->GetLocalPosition(out);
    else
        out = GetDefaultPosition();
    if (mTransform) {
        McMatrix local;
        MrPointXMatrix(out, mTransform->GetLocalMatrix(local));
    }
    return out;
}

void McTransformer::GetLocalOrientation(McPoint3d& position, McVector& forward, McVector& up,
                                        McVector& right) const
{
    // The defaults come from the innermost object, untransformed, so the matrix of the whole chain
    // is applied exactly once. With no transformation in the chain they are the answer.
    GetDefaultOrientation(position, forward, up, right);
    McMatrix local;
    if (!GetLocalMatrix(local))
        return;
    MrVectorXMatrix(forward, local);
    MrVectorXMatrix(up, local);
    MrVectorXMatrix(right, local);
    MrPointXMatrix(position, local);
}

bool McTransformer::GetLocalMatrix(McMatrix& out) const
{
    out.MakeIdentity();
    bool result = false;
    // The inner matrix goes on the left and so acts first: an inner move of 1 along X under an
    // outer scale of 2 takes the origin to 2, not 1.
    if (const McTransformer* inner = GetInnerTransformer()) {
        McMatrix w;
        result = inner->GetLocalMatrix(w);
        out.PostConcat(w);
    }
    if (mTransform) {
        McMatrix local;
        out.PostConcat(mTransform->GetLocalMatrix(local));
        result = true;
    }
    // False means that no wrapper in the chain has a transformation; out is then the identity.
    return result;
}
