/*
 * Precomputes the square-root mantissas, two table halves in one pass.
 */
#include "foundation/MfFastMath.h"

#include <bit>
#include <cmath>

MtULong gFastSqrtTable[kFastSqrtTableSize];

namespace {

MtULong SqrtMantissa(MtULong bits)
{
    const float root = float(std::sqrt(double(std::bit_cast<float>(bits))));
    return std::bit_cast<MtULong>(root) & 0x007FFFFF;
}

} // namespace

void MrInitFastMath(bool shutdown)
{
    if (shutdown) {
        return;
    }
    constexpr MtULong kOne = 0x3F800000;
    constexpr MtULong kTwo = 0x40000000;
    constexpr MtULong kHalf = kFastSqrtTableSize / 2;
    for (MtULong i = 0; i < kHalf; ++i) {
        // Bit 23 is set in the pattern of 1.0 and clear in that of 2.0, hence the halves. For 2.25
        // (0x40100000), entry 0x1000 holds 0x400000, the mantissa of 1.5.
        gFastSqrtTable[kHalf + i] = SqrtMantissa(kOne | (i << 8));
        gFastSqrtTable[i] = SqrtMantissa(kTwo | (i << 8));
    }
}
