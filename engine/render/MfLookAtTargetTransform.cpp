#include "render/MfLookAtTargetTransform.h"

#include "foundation/MfProcessManager.h"
#include "render/MfFrameStamp.h"
#include "render/MfLookAtTransform.h"
#include "render/MfTransformer.h"

MR_DEFINE_TYPE_INFO(McLookAtTargetTransform, McPYRTransform)

namespace {

// Where the target stands: through its recorded (or inherited) world matrix, else through a
// transformer it carries, else its default position.
McPoint3d TargetPosition(const McRenderNode& target)
{
    McPoint3d p;
    if (const McMatrix* world = target.GetWorldMatrix())
        return target.GetTransformedPosition(p, *world);
    if (McTypeUtils<McTransformer>::IsMember(target.mRenderObject))
        return McTypeUtils<McTransformer>::SafeCast(target.mRenderObject)->GetLocalPosition(p);
    return target.GetDefaultPosition();
}

} // namespace

bool McLookAtTargetTransform::Process(double time, double step)
{
    if (!mTarget)
        return McTransformation::Process(time, step);
    if (MrIsDue(*mTarget))
        return false;

    // The holder has not pushed this transformation yet: the top is the space of mPosition.
    McMatrix inverse = gProcessManager->GetWorldMatrix();
    VC_Matrix4_Invert(inverse);
    McPoint3d p = TargetPosition(*mTarget);
    MrPointXMatrix(p, inverse);
    const McPoint3d d = (p + mTargetOffset) - mPosition;
    MrAimPYRTransform(*this, McVector(d.mX, d.mY, d.mZ));
    return McTransformation::Process(time, step);
}
