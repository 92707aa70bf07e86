/*
 * Turns the keys of a vector track into Hermite tangents and blends between two neighbouring keys.
 * AllocMemory comes first, since it points the arrays into the caller's block; PrepareTrack then
 * derives the tangents from times and values, using CompMiddleDeriv for the inner keys, and
 * InterpValue only reads the result. The tangents are stored, so changed keys need PrepareTrack
 * again.
 */
#include "render/ZorvAnimation/MfTCBInterpolator.h"

#include <initializer_list>

namespace {

// tension, continuity and bias 0.25: (1 - tension) / 2 and the products of the Kochanek-Bartels
// weights 1 -+ continuity and 1 -+ bias with it.
constexpr float kHalfTension = 0.375f;
constexpr float kInPrev = 0.3515625f;  // tm * cm * bp
constexpr float kInNext = 0.3515625f;  // tm * cp * bm
constexpr float kOutPrev = 0.5859375f; // tm * cp * bp
constexpr float kOutNext = 0.2109375f; // tm * cm * bm
constexpr float kAdjust = 0.25f;       // |continuity|

} // namespace

unsigned char* McTCBInterpolator::AllocMemory(unsigned char* p)
{
    // mNumKeys must be set by now, because it spaces the arrays: 3 keys take ten arrays of 12
    // bytes, 120 in all.
    float* at = reinterpret_cast<float*>(p);
    mTimes = at;
    at += mNumKeys;
    for (float** array : {&mInTan[0], &mInTan[1], &mInTan[2], &mOutTan[0], &mOutTan[1], &mOutTan[2],
                          &mValues[0], &mValues[1], &mValues[2]}) {
        *array = at;
        at += mNumKeys;
    }
    return reinterpret_cast<unsigned char*>(at);
}

void McTCBInterpolator::CompMiddleDeriv(MtULong i)
{
    const float half = 0.5f * (mTimes[i + 1] - mTimes[i - 1]);
    // The two shares sum to 2, and uneven spacing is then damped towards 1: times 0, 1, 4 give 0.5
    // and 1.5, which become 0.625 and 1.375.
    float fp = (mTimes[i] - mTimes[i - 1]) / half;
    float fn = (mTimes[i + 1] - mTimes[i]) / half;
    fp = fp + kAdjust - kAdjust * fp;
    fn = fn + kAdjust - kAdjust * fn;

    const float ksm = kInPrev * fp;
    const float ksp = kInNext * fp;
    const float kdm = kOutPrev * fn;
    const float kdp = kOutNext * fn;
    for (int c = 0; c < 3; ++c) {
        const float* v = mValues[c];
        const float dm = v[i] - v[i - 1];
        const float dp = v[i + 1] - v[i];
        mInTan[c][i] = ksm * dm + ksp * dp;
        mOutTan[c][i] = kdm * dm + kdp * dp;
    }
}

void McTCBInterpolator::PrepareTrack()
{
    const MtULong n = mNumKeys;
    if (n < 2)
        return;
    if (n == 2) {
        for (int c = 0; c < 3; ++c) {
            const float d = (1.0f - 0.25f) * (mValues[c][1] - mValues[c][0]);
            mOutTan[c][0] = d;
            mInTan[c][1] = d;
        }
        return;
    }
    for (MtULong i = 1; i + 1 < n; ++i)
        CompMiddleDeriv(i);
    // The end tangents are built from the inner neighbour's, so the loop above must have run; with
    // 3 keys, key 1 feeds both ends.
    for (int c = 0; c < 3; ++c) {
        const float* v = mValues[c];
        mOutTan[c][0] = kHalfTension * (3.0f * (v[1] - v[0]) - mInTan[c][1]);
        mInTan[c][n - 1] = kHalfTension * (3.0f * (v[n - 1] - v[n - 2]) - mOutTan[c][n - 2]);
    }
}

void McTCBInterpolator::InterpValue(MtULong key, MtULong next, float t, float* out) const
{
    // A single key has no tangents to blend with, since PrepareTrack leaves them unfilled.
    if (mNumKeys == 1) {
        for (int c = 0; c < 3; ++c)
            out[c] = mValues[c][0];
        return;
    }
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h1 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h2 = 3.0f * t2 - 2.0f * t3;
    const float h3 = t3 - 2.0f * t2 + t;
    const float h4 = t3 - t2;
    for (int c = 0; c < 3; ++c)
        out[c] = h1 * mValues[c][key] + h2 * mValues[c][next] + h3 * mOutTan[c][key] + h4 * mInTan[c][next];
}
