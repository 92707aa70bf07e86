#pragma once
// Combines a blender's two channel values into out, with the two parameters the blender
// passes on unchanged.

#include "base/MfTypes.h"

template <class T> class McBlendFunctor {
public:
    virtual ~McBlendFunctor() = default;
    virtual void Blend(MtLong parameterA, MtLong parameterB, const T& valueA, const T& valueB, T& out) = 0;
};
