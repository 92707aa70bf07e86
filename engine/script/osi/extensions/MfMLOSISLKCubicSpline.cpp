/*
 * Lets scripts load a spline table by name and evaluate its curves. Create returns a new object
 * that holds the table by reference; the other natives take that object as their first argument,
 * then a curve number and a time where needed, and forward to the method of the same name. Those
 * methods pick the curve from the table and let it do the calculation.
 */
#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"

#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfOSILibrary.h"

// The table is loaded in the initializer, so when loading raises, no object comes into being and
// the methods can rely on mSplineList.
McMLOSISLKCubicSpline::McMLOSISLKCubicSpline(const _McBaseString& name)
    : mSplineList(McSLKCubicSpline::GetSLKFile(name.c_str()))
{
}

MtUInt8 McMLOSISLKCubicSpline::GetCount() const
{
    // Any index below this count fits the byte that the other methods take as a curve number.
    return MtUInt8(mSplineList->GetCount());
}

float McMLOSISLKCubicSpline::Interpolate(MtUInt8 spline, float time) const
{
    // GetSpline checks the number first, so a bad one raises before any curve is evaluated; the
    // three methods below work the same way.
    return mSplineList->GetSpline(spline).Interpolate(time);
}

float McMLOSISLKCubicSpline::GetMinTime(MtUInt8 spline) const
{
    return mSplineList->GetSpline(spline).GetMinTime();
}

float McMLOSISLKCubicSpline::GetMaxTime(MtUInt8 spline) const
{
    return mSplineList->GetSpline(spline).GetMaxTime();
}

float McMLOSISLKCubicSpline::GetFirstDerivative(MtUInt8 spline, float time) const
{
    return mSplineList->GetSpline(spline).GetFirstDerivative(time);
}

// These three shorthands work only inside a native's body, where a0 to a2 exist.
#define OSI_SPLINE MrOSIArgument<McMLOSISLKCubicSpline*>(a0)
// Keeps the low byte alone, so -1 from a script becomes curve 255.
#define OSI_NUMBER MtUInt8(MtULong(a1))
#define OSI_TIME MrOSIArgument<float>(a2)
// Casts all ten arguments, used or not, so that one macro serves natives with any number of them;
// Call is evaluated in the return statement.
#define OSI_SPLINE_NATIVE(Method, Call)                                                                      \
    OSI_NATIVE(McMLOSISLKCubicSpline, Method)                                                                \
    {                                                                                                        \
        (void)a0, (void)a1, (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;  \
        return CreateVariant(Call);                                                                          \
    }
// Puts the class's own type in front as the type of a0, which is why the lists passed to it have
// nine entries and not ten.
#define OSI_SPLINE_TYPES(...) theOSIType<McMLOSISLKCubicSpline>(), __VA_ARGS__

// Registered without OSI_SPLINE_TYPES because there is no object yet: a0 is the table's name here.
OSI_SPLINE_NATIVE(Create, new McMLOSISLKCubicSpline(MrOSIArgument<_McBaseString>(a0)))
OSI_AUTO_REGISTER(McMLOSISLKCubicSpline, Create, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);
// Widened to MtLong so that the variant is made from an ordinary integer and not from a byte type.
OSI_SPLINE_NATIVE(GetCount, MtLong(OSI_SPLINE->GetCount()))
OSI_AUTO_REGISTER(McMLOSISLKCubicSpline, GetCount, 1, 1,
                  OSI_SPLINE_TYPES(0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F));
OSI_SPLINE_NATIVE(Interpolate, OSI_SPLINE->Interpolate(OSI_NUMBER, OSI_TIME))
OSI_AUTO_REGISTER(McMLOSISLKCubicSpline, Interpolate, 3, 3,
                  OSI_SPLINE_TYPES(0x10, 0x12, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F));
OSI_SPLINE_NATIVE(GetMinTime, OSI_SPLINE->GetMinTime(OSI_NUMBER))
OSI_AUTO_REGISTER(McMLOSISLKCubicSpline, GetMinTime, 2, 2,
                  OSI_SPLINE_TYPES(0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F));
OSI_SPLINE_NATIVE(GetMaxTime, OSI_SPLINE->GetMaxTime(OSI_NUMBER))
OSI_AUTO_REGISTER(McMLOSISLKCubicSpline, GetMaxTime, 2, 2,
                  OSI_SPLINE_TYPES(0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F));
OSI_SPLINE_NATIVE(GetFirstDerivative, OSI_SPLINE->GetFirstDerivative(OSI_NUMBER, OSI_TIME))
OSI_AUTO_REGISTER(McMLOSISLKCubicSpline, GetFirstDerivative, 3, 3,
                  OSI_SPLINE_TYPES(0x10, 0x12, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F));

// Empty; a reference to it links this file in and with it the registrations above.
void MrOSILinkSLKCubicSpline() {}
