#include "Area/GfGameUtils.h"

#include <cmath>
#include <cstdint>
#include <cstring>

const McFixedStringTemplate<5> MrAsString(McIdentifier id)
{
    char text[5];
    id.GetText(text);
    return McFixedStringTemplate<5>(text);
}

MtUInt8 GrLevelNumber(const char* level)
{
    return MtUInt8(MtUInt8(std::strlen(level) > 3 ? level[3] : 0) - MtUInt8('0'));
}

namespace {

// The x86 truncating conversion into a 16-bit turn count: out-of-range products give the
// integer-indefinite value's low half (0) instead of undefined behaviour.
std::int16_t TurnCount(float turns)
{
    const std::int32_t whole = (std::isfinite(turns) && std::fabs(turns) < 2147483648.0f)
                                   ? static_cast<std::int32_t>(turns)
                                   : INT32_MIN;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(whole)));
}

} // namespace

void GrLimitAngle(float* angle)
{
    const float a = *angle;
    if ((a > -180.0f && a < 180.0f) || std::isnan(a))
        return;
    float r = a;
    if (a > 360.0f || a < -360.0f) {
        // The single-precision reciprocal of a turn (bits 0x3B360B61), not a division by 360.
        const std::int16_t turns = TurnCount(a * 0.0027777778f);
        r = float(a - float(turns) * 360.0f);
    }
    if (r > 180.0f)
        r -= 360.0f;
    else if (r < -180.0f)
        r += 360.0f;
    *angle = r;
}

void GrLimitAngles(McPoint3d* angles)
{
    GrLimitAngle(&angles->mX);
    GrLimitAngle(&angles->mY);
    GrLimitAngle(&angles->mZ);
}
