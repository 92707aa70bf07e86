// Elementary real functions for scripts; the trigonometric ones work in degrees.
#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfOSILibrary.h"

#include <cmath>

namespace {

// These are floats widened to double where they are used, so their single-precision rounding is
// part of every angle result; more exact constants would change what scripts get.
constexpr float kPi = 3.14159274f;
constexpr float kOneOver180 = 0.00555555569f;
constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr float kHalf = 0.5f;

// Single-precision argument to the double-precision function, result rounded back.
template <class F> McOSIVariant Apply(MtOSIWord word, F function)
{
    double x = MrOSIArgument<float>(word);
    return McOSIVariant::Float(float(function(x)));
}

// 90 degrees gives about 1.5707964, slightly more than half of pi, so Cos of 90 is a tiny negative
// number and not 0.
double ToRadians(double degrees)
{
    return degrees * double(kPi) * double(kOneOver180);
}

// Rounds to float before scaling and again after it: asin(1) becomes 1.5707964 and then exactly
// 90.
float ToDegrees(double radians)
{
    return float(double(float(radians)) * double(kDegreesPerRadian));
}

} // namespace

// Defines and registers one native. Expression becomes the body of a lambda, so it must name its
// argument x.
#define OSI_MATH(Method, Expression)                                                                         \
    OSI_NATIVE(McMLOSIMath, Method)                                                                          \
    {                                                                                                        \
        (void)a1, (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;            \
        return Apply(a0, [](double x) { return Expression; });                                               \
    }                                                                                                        \
    OSI_AUTO_REGISTER(McMLOSIMath, Method, 1, 1, 0x12, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F)

OSI_MATH(Abs, std::fabs(x));
// A negative argument gives NaN, which goes back to the script as it is; ArcSin and ArcCos do the
// same outside -1 to 1.
OSI_MATH(Sqrt, std::sqrt(x));
OSI_MATH(Ceil, std::ceil(x));
OSI_MATH(Floor, std::floor(x));
// Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
OSI_MATH(Round, std::floor(x + double(kHalf)));
OSI_MATH(Sin, std::sin(ToRadians(x)));
OSI_MATH(Cos, std::cos(ToRadians(x)));
OSI_MATH(Tan, std::tan(ToRadians(x)));
OSI_MATH(ArcSin, ToDegrees(std::asin(x)));
OSI_MATH(ArcCos, ToDegrees(std::acos(x)));
OSI_MATH(ArcTan, ToDegrees(std::atan(x)));

// Empty; referring to it links this file in, so that its natives get registered.
void MrOSILinkMath() {}
