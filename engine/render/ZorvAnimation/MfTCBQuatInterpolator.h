#pragma once
// One key-frame track of rotations, evaluated by spherical quadrangle interpolation through two
// control quaternions per key (Kochanek-Bartels in logarithm space, tension, continuity and bias
// 0.25). Preparation first rebuilds the keys as a chain of relative turns of at most half a turn,
// measured with a fast three-piece arc cosine, so neighbours always take the short way. The object
// owns no memory; see McTCBInterpolator for the calling order. Key times must strictly ascend.

#include "base/MfTypes.h"
#include "render/MfQuat.h"

class McTCBQuatInterpolator {
public:
    // Bytes of arrays per key: value, mA, mB and axis quaternions, then time and angle.
    static constexpr MtULong kBytesPerKey = 72;

    // Lays the arrays out from p (16-byte aligned by the caller): values, mA, mB, axes, times,
    // angles. Returns the byte after them.
    unsigned char* AllocMemory(unsigned char* p);
    // Rebuilds the keys, then computes every key's angle, axis and control quaternions.
    void PrepareTrack();
    // The rotation between keys key and next at the fraction t; not normalised.
    void InterpValue(MtULong key, MtULong next, float t, McQuat& out) const;

    static float Ease(float u, float a, float b);
    static McQuat squadrev(float angle, const McQuat& axis, const McQuat& p, const McQuat& a, const McQuat& b,
                           const McQuat& q, float t);
    static McQuat qorthog(const McQuat& p, const McQuat& axis);
    static McQuat QFromAngAxis(float angle, const McQuat& axis);
    static void AngAxisFromQ(const McQuat& q, float& angle, McQuat& axis);
    float& Angle(MtULong i) { return mAngle[i]; }

    McQuat* mValues = nullptr;
    float* mTimes = nullptr;
    MtULong mNumKeys = 0;
    McQuat* mA = nullptr; // used when leaving the key
    McQuat* mB = nullptr; // used when arriving at the key
    float* mAngle = nullptr;
    McQuat* mAxis = nullptr; // x, y, z only
    bool mClosed = false;
    MtULong mLastKeyValue = 0;

protected:
    void CompAB(MtULong i);
    void PrepPhase1(MtULong from, MtULong to);
    void PrepPhase2(MtULong from, MtULong to);
    void MakeAngPositive(MtULong i);
};

float MrAbs(float value);
