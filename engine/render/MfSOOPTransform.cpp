/*
 * Composes one transformation from a fixed row of optional slots. Process updates the parts that
 * are due and goes on to the base update only when none of them failed; GetLocalMatrix then
 * applies the filled slots to an identity matrix in slot order.
 */
#include "render/MfSOOPTransform.h"

#include "render/MfFrameStamp.h"

#include <cmath>

MR_DEFINE_TYPE_INFO(McSOOPTransform, McTransformation)

bool MrProcessParts(const McAutoRefPtr<McTransformation>* parts, std::size_t count, double time, double step)
{
    bool result = true;
    for (std::size_t i = 0; i < count; ++i) {
        McTransformation* part = parts[i];
        if (!part || !MrIsDue(*part))
            continue;
        // Marked only on success, so a failed part can be tried again in a later pass. The loop
        // goes on after a failure, giving the remaining parts their update.
        if (part->Process(time, step))
            MrMarkDone(*part);
        else
            result = false;
    }
    return result;
}

bool McSOOPTransform::Process(double time, double step)
{
    if (!MrProcessParts(mSlots, kSlotCount, time, step))
        return false;
    return McTransformation::Process(time, step);
}

McMatrix& McSOOPTransform::GetLocalMatrix(McMatrix& out) const
{
    out.MakeIdentity();
    for (MtULong slot = 0; slot < kSlotCount; ++slot) {
        if (!mSlots[slot])
            continue;
        if (slot == kRotationSlot) {
            // Normalised in place, so the rotation keeps the unit quaternion. A zero
            // quaternion is left alone rather than turned into NaNs that would stay in it.
            McQuaternion& q = McTypeUtils<McRotateTransform>::SafeCast(mSlots[slot])->mRotation;
            const float length =
                float(std::sqrt(double(q.mVector.mX * q.mVector.mX + q.mVector.mY * q.mVector.mY +
                                       q.mVector.mZ * q.mVector.mZ + q.mScalar * q.mScalar)));
            // For example (0, 0, 0, 2) has length 2 and becomes (0, 0, 0, 1).
            if (length > 0.0f) {
                q.mVector.mX /= length;
                q.mVector.mY /= length;
                q.mVector.mZ /= length;
                q.mScalar /= length;
            }
        }
        mSlots[slot]->TransformMatrix(out);
    }
    return out;
}

void McSOOPTransform::SetSlot(MtULong slot, McTransformation* transform)
{
    // The rotation slot is refused because GetLocalMatrix casts its content to McRotateTransform;
    // SetRotation fills it with the right type.
    if (slot < kSlotCount && slot != kRotationSlot)
        mSlots[slot] = transform;
}

void McSOOPTransform::SetRotation(McRotateTransform* rotation)
{
    mSlots[kRotationSlot] = rotation;
}
