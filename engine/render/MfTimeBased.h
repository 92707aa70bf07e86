#pragma once
// The timing part of every animation key. The rates travel with the keys; no channel or
// interpolator reads them.

struct MxTimeBased {
    double mTime = 0.0; // in the unit of the sampling time (game seconds for transformations)
    float mInRate = 1.0f;
    float mOutRate = 1.0f;

    MxTimeBased() = default;
    explicit MxTimeBased(double time) : mTime(time) {}
};
