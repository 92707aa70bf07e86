#pragma once
// Interpolates a channel's value between two keys of different times.

template <class T, class K> class McTimeBasedInterp {
public:
    virtual ~McTimeBasedInterp() = default;

    // fraction = (time - a.time) / (b.time - a.time), in double, then rounded to float.
    virtual T& GetElement(double time, const K& a, const K& b, T& out) const
    {
        const float fraction = float((time - a.mTime) / (b.mTime - a.mTime));
        return Interpolate(fraction, a, b, out);
    }
    virtual T& Interpolate(float fraction, const T& a, const T& b, T& out) const = 0;
};
