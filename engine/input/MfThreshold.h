#pragma once
// A closed value range: minimum <= value <= maximum.

template <class T> class McThreshold {
public:
    McThreshold(T minimum, T maximum) : mMinimum(minimum), mMaximum(maximum) {}
    virtual ~McThreshold() = default;

    virtual bool WithinThreshold(const T& value) const { return mMinimum <= value && value <= mMaximum; }

    T mMinimum;
    T mMaximum;
};
