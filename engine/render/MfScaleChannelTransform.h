#pragma once
// A scale sampled from a point channel at the game time every frame. Where the channel has no
// value, or none is set, the current scale stays (a zero start would collapse the node).

#include "foundation/MfAutoRefPtr.h"
#include "render/MfChannel.h"
#include "render/MfScaleTransform.h"

class McScaleChannelTransform : public McScaleTransform {
public:
    MR_DECLARE_TYPE_INFO(McScaleChannelTransform)

    bool Process(double time, double step) override;
    // Only a point channel is taken; a channel of another kind clears the channel.
    void SetChannel(McChannelBase* channel) override;
    McChannelBase* GetChannel() const override { return mChannel; }

    McAutoRefPtr<McPointChannel> mChannel;
};
