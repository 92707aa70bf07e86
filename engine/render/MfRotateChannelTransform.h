#pragma once
// A rotation sampled from a quaternion channel at the game time every frame, stored as the
// channel gives it; where the channel has no value (or none is set) the identity.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfChannel.h"
#include "render/MfRotateTransform.h"

class McRotateChannelTransform : public McRotateTransform {
public:
    MR_DECLARE_TYPE_INFO(McRotateChannelTransform)

    bool Process(double time, double step) override;
    // Only a quaternion channel is taken; a channel of another kind clears the channel.
    void SetChannel(McChannelBase* channel) override;
    McChannelBase* GetChannel() const override { return mChannel; }

    McAutoRefPtr<McQuaternionChannel> mChannel;
};
