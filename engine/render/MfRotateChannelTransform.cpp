/*
 * Samples the channel into the inherited rotation, from which the base class builds its matrices.
 */
#include "render/MfRotateChannelTransform.h"

MR_DEFINE_TYPE_INFO(McRotateChannelTransform, McRotateTransform)

bool McRotateChannelTransform::Process(double time, double step)
{
    // Preset because GetElement's result is ignored: an untouched value gives the identity, not
    // the last frame's rotation.
    McQuaternion value = kNoRotation;
    if (mChannel)
        mChannel->GetElement(time, value);
    mRotation = value;
    return McTransformation::Process(time, step);
}

void McRotateChannelTransform::SetChannel(McChannelBase* channel)
{
    mChannel = McTypeUtils<McQuaternionChannel>::IsMember(channel)
                   ? McTypeUtils<McQuaternionChannel>::SafeCast(channel)
                   : nullptr;
}
