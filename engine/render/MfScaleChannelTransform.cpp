/*
 * Writes the channel's sample straight into the inherited mScale before the base reports ready, so
 * the scale's matrix methods need no channel handling of their own.
 */
#include "render/MfScaleChannelTransform.h"

MR_DEFINE_TYPE_INFO(McScaleChannelTransform, McScaleTransform)

bool McScaleChannelTransform::Process(double time, double step)
{
    if (mChannel)
        mChannel->GetElement(time, mScale);
    return McTransformation::Process(time, step);
}

void McScaleChannelTransform::SetChannel(McChannelBase* channel)
{
    mChannel = McTypeUtils<McPointChannel>::IsMember(channel) ? McTypeUtils<McPointChannel>::SafeCast(channel)
                                                              : nullptr;
}
