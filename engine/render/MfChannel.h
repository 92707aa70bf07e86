#pragma once
// A channel of values of type T whose timed keys have type K: answers the value at a time.
// GetElement leaves out as it was passed where the channel has no value, so callers fill out
// with their default first. The interpolator is not owned and must outlive the channel.

#include "foundation/MfPoint3d.h"
#include "foundation/MfQuaternion.h"
#include "render/MfChannelBase.h"
#include "render/MfPathPoint.h"
#include "render/MfTimeBasedInterp.h"
#include "render/MfTimePathPoint.h"
#include "render/MfTimePoint.h"
#include "render/MfTimeQuaternion.h"

template <class T, class K> class McChannel : public McChannelBase {
public:
    MR_DECLARE_TYPE_INFO(McChannel)

    virtual T& GetElement(double time, T& out) const = 0;

    McTimeBasedInterp<T, K>* mInterp = nullptr;
};

using McPointChannel = McChannel<McPoint3d, McTimePoint>;
using McQuaternionChannel = McChannel<McQuaternion, McTimeQuaternion>;
using McPathPointChannel = McChannel<McPathPoint, McTimePathPoint>;

MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McPointChannel);
MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McQuaternionChannel);
MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McPathPointChannel);
