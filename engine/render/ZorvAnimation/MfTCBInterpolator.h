#pragma once
// One key-frame track of three-component vectors (a bone's position or scale), evaluated as a
// Kochanek-Bartels Hermite spline with tension, continuity and bias all 0.25 and no easing.
// The object owns no memory: the caller places it, sets mNumKeys, hands it its arrays through
// AllocMemory, fills times and values and prepares it once. Key times must strictly ascend.

#include "base/MfTypes.h"

class McTCBInterpolator {
public:
    // Bytes of arrays per key: time, three in-tangent, three out-tangent and three values.
    static constexpr MtULong kBytesPerKey = 40;

    // Lays the ten arrays out from p, times first, without gaps; returns the byte after them.
    unsigned char* AllocMemory(unsigned char* p);
    // The tangents of every key from the filled times and values.
    void PrepareTrack();
    // Both tangents of an inner key (1 <= i <= n - 2).
    void CompMiddleDeriv(MtULong i);
    // The value between keys key and next at the fraction t, into out[0..2].
    void InterpValue(MtULong key, MtULong next, float t, float* out) const;

    float* mInTan[3] = {};
    float* mOutTan[3] = {};
    float* mValues[3] = {};
    float* mTimes = nullptr;
    MtULong mNumKeys = 0;
    bool mClosed = false;
    // Where the caller's key search found its last key; the track itself never reads it.
    MtULong mLastKeyValue = 0;
};
