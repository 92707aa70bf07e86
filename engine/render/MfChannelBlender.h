#pragma once
// A mixer that combines its two channel values through a blend functor (not owned) instead
// of the interpolator; without a functor it gives channel A's value. A missing channel gives
// the default value of T, as in the mixer.

#include "render/MfBlendFunctor.h"
#include "render/MfChannelMixer.h"

template <class T, class K> class McChannelBlender : public McChannelMixer<T, K> {
public:
    MR_DECLARE_TYPE_INFO(McChannelBlender)

    T& GetElement(double time, T& out) const override
    {
        T valueA{}, valueB{};
        this->Sample(time, valueA, valueB);
        if (mBlendFunctor)
            mBlendFunctor->Blend(mBlendParamA, mBlendParamB, valueA, valueB, out);
        else
            out = valueA;
        return out;
    }

    McBlendFunctor<T>* mBlendFunctor = nullptr;
    MtLong mBlendParamA = 0;
    MtLong mBlendParamB = 0;
};

using McPointChannelBlender = McChannelBlender<McPoint3d, McTimePoint>;
using McQuatChannelBlender = McChannelBlender<McQuaternion, McTimeQuaternion>;

MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McPointChannelBlender);
MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McQuatChannelBlender);
