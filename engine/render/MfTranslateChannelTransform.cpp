/*
 * Each Process call replaces the translation with the point channel's value at the given time,
 * then runs the base class's own processing; SetChannel chooses the channel that is sampled.
 */
#include "render/MfTranslateChannelTransform.h"

MR_DEFINE_TYPE_INFO(McTranslateChannelTransform, McTranslateTransform)

bool McTranslateChannelTransform::Process(double time, double step)
{
    McPoint3d value = kZeroPoint3d;
    if (mChannel)
        mChannel->GetElement(time, value);
    mTranslation = value;
    return McTransformation::Process(time, step);
}

void McTranslateChannelTransform::SetChannel(McChannelBase* channel)
{
    mChannel = McTypeUtils<McPointChannel>::IsMember(channel) ? McTypeUtils<McPointChannel>::SafeCast(channel)
                                                              : nullptr;
}
