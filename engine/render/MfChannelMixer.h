#pragma once
// A channel whose value comes from two channels of the same kind, each sampled at its own
// (optionally mapped) time and combined by the inherited interpolator at mMix. Every missing
// part is tolerated: a missing channel gives the default value of T, a missing interpolator
// gives channel B's value.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfChannel.h"
#include "render/MfTimeMapper.h"

template <class T, class K> class McChannelMixer : public McChannel<T, K> {
public:
    MR_DECLARE_TYPE_INFO(McChannelMixer)

    T& GetElement(double time, T& out) const override
    {
        T valueA{}, valueB{};
        Sample(time, valueA, valueB);
        if (this->mInterp)
            return this->mInterp->Interpolate(mMix, valueA, valueB, out);
        out = valueB;
        return out;
    }

    // Declared in this order so that destruction releases channel B, channel A, mapper B, mapper A.
    float mMix = 0.0f;
    McAutoRefPtr<McTimeMapper> mTimeMapperA;
    McAutoRefPtr<McTimeMapper> mTimeMapperB;
    McAutoRefPtr<McChannel<T, K>> mChannelA;
    McAutoRefPtr<McChannel<T, K>> mChannelB;

protected:
    // Both mappers run before either channel is sampled, A first.
    void Sample(double time, T& valueA, T& valueB) const
    {
        double timeA = time, scratch = 0.0;
        if (mTimeMapperA)
            mTimeMapperA->MapTime(timeA, scratch);
        double timeB = time;
        if (mTimeMapperB)
            mTimeMapperB->MapTime(timeB, scratch);
        if (mChannelA)
            mChannelA->GetElement(timeA, valueA);
        if (mChannelB)
            mChannelB->GetElement(timeB, valueB);
    }
};

using McPointMixer = McChannelMixer<McPoint3d, McTimePoint>;
using McQuaternionMixer = McChannelMixer<McQuaternion, McTimeQuaternion>;

MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McPointMixer);
MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McQuaternionMixer);
