#pragma once
// A translation sampled from a point channel at the game time every frame; where the channel
// has no value (or none is set) the translation is (0, 0, 0).

#include "foundation/MfAutoRefPtr.h"
#include "render/MfChannel.h"
#include "render/MfTranslateTransform.h"

class McTranslateChannelTransform : public McTranslateTransform {
public:
    MR_DECLARE_TYPE_INFO(McTranslateChannelTransform)

    bool Process(double time, double step) override;
    // Only a point channel is taken; a channel of another kind clears the channel.
    void SetChannel(McChannelBase* channel) override;
    McChannelBase* GetChannel() const override { return mChannel; }

    McAutoRefPtr<McPointChannel> mChannel;
};
