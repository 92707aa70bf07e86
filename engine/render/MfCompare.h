#pragma once
// A comparison object: its own greater orders by address, derived ones by what they compare.

#include <cstdint>

template <class T> class McCompare {
public:
    virtual ~McCompare() = default;
    virtual bool greater(const T& a, const T& b) const
    {
        return reinterpret_cast<std::uintptr_t>(&*a) > reinterpret_cast<std::uintptr_t>(&*b);
    }
};
