// Values changed by the step or over a countdown, bounds that end a particle, and colour
// choices.
#include "Character/GfCharacter.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFuncArgs.h"
#include "overlay/Particles/GfEmitterWorld.h"

#include <cmath>

namespace {

// The angle is in radians and turns from +z towards +x: 0 gives (0, 0, radius) and a quarter turn
// gives (radius, 0, 0). The y component is written as 0.
bool SetCirclePoint(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const double angle = GrArgFloat(a[1]);
    const float radius = GrArgFloat(a[2]);
    GrSetArgVector(a[0], {float(std::sin(angle) * radius), 0.0f, float(std::cos(angle) * radius)});
    return true;
}

// The sign of each bound component picks the side that is tested, and 0 leaves that axis open.
// False stops the list and, in a particle process list, ends the particle. For a non-relative
// emitter at x = 10, a bound of -2 puts the limit at 8, so a point at x = 7.5 fails.
bool CheckBound(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d point = GrArgVector(a[0]);
    const McPoint3d bound = GrArgVector(a[1]);
    const McPoint3d limit = (e->mFlags & GcEmitter::kEmitterRelative) ? bound : bound + e->GetPosition();
    const float* p = &point.mX;
    const float* b = &bound.mX;
    const float* l = &limit.mX;
    // The side is read from b, not l, because the emitter's position can turn a negative bound
    // into a positive limit, as in 10 - 2 = 8.
    for (int axis = 0; axis < 3; ++axis)
        if ((b[axis] > 0.0f && p[axis] > l[axis]) || (b[axis] < 0.0f && p[axis] < l[axis]))
            return false;
    return true;
}

bool ChangeFloatAtRate(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    // The sum has a floor of 0 but no ceiling: 1.0 at a rate of -4 over a step of 0.5 would reach
    // -1 and is stored as 0.
    const double value = GrArgFloat(a[0]) + GrArgFloat(a[1]) * step;
    GrSetArgFloat(a[0], value < 0.0 ? 0.0f : float(value));
    return true;
}

bool ChangeColorAtRate(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    MtRGBABytes colour = GrArgColor(a[0]);
    MtRGBABytes rate = GrArgColor(a[1]);
    for (int b = 0; b < 4; ++b) {
        const double value = GrColorBytes(colour)[b] + GrColorBytes(rate)[b] * step;
        // The clamp comes before the cast because converting a double outside the byte's range is
        // undefined: 250 at a rate of 100 over a step of 0.1 gives 260 and is stored as 255.
        GrColorBytes(colour)[b] = MtUInt8(value < 0.0 ? 0.0 : value > 255.0 ? 255.0 : value);
    }
    GrSetArgColor(a[0], colour);
    return true;
}

// Where x stands in the window from A down to B: below 0 before it (nothing changes), 1 at or
// below its end, else the fraction crossed.
template <class T> double FadeFraction(T x, T windowStart, T windowEnd)
{
    // These two tests leave the division only values strictly inside the window, so its divisor
    // stays above 0 even when the window is empty or reversed. For a window from 2 down to 1, x =
    // 1.25 gives 0.75.
    if (x >= windowStart)
        return -1.0;
    if (x <= windowEnd)
        return 1.0;
    return double(windowStart - x) / double(windowStart - windowEnd);
}

// The fades share one layout: a[0] the countdown, a[1] the result, a[2] and a[3] the start and end
// values, a[4] and a[5] the window. From 10 to 20, f = 0.75 writes 17.5; an f of 1 copies the end
// value itself, free of rounding.
void FadeFloatBy(double f, const GtEmitterArg* a)
{
    if (f < 0.0)
        return;
    const float start = GrArgFloat(a[2]), end = GrArgFloat(a[3]);
    GrSetArgFloat(a[1], f >= 1.0 ? end : float(start + (end - start) * f));
}

void FadeColorBy(double f, const GtEmitterArg* a)
{
    if (f < 0.0)
        return;
    MtRGBABytes start = GrArgColor(a[2]), end = GrArgColor(a[3]), out;
    for (int b = 0; b < 4; ++b) {
        // Signed ints let a channel fall as well as rise: from 200 to 100, f = 0.75 gives 125.
        const int s = GrColorBytes(start)[b], t = GrColorBytes(end)[b];
        GrColorBytes(out)[b] = f >= 1.0 ? MtUInt8(t) : MtUInt8(GrTruncToLong(s + (t - s) * f));
    }
    GrSetArgColor(a[1], out);
}

bool FadeFloat(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    FadeFloatBy(FadeFraction(GrArgFloat(a[0]), a[4].AsFloat(), a[5].AsFloat()), a);
    return true;
}

bool FadeColor(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    FadeColorBy(FadeFraction(GrArgFloat(a[0]), a[4].AsFloat(), a[5].AsFloat()), a);
    return true;
}

bool FadeVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const double f = FadeFraction(GrArgFloat(a[0]), a[4].AsFloat(), a[5].AsFloat());
    if (f < 0.0)
        return true;
    const McPoint3d start = GrArgVector(a[2]), end = GrArgVector(a[3]);
    if (f >= 1.0) {
        GrSetArgVector(a[1], end);
        return true;
    }
    GrSetArgVector(a[1],
                   {float(start.mX + (end.mX - start.mX) * f), float(start.mY + (end.mY - start.mY) * f),
                    float(start.mZ + (end.mZ - start.mZ) * f)});
    return true;
}

bool FadeFloatByCounter(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    // The explicit long long widens the 32-bit words, so the window's differences cannot overflow,
    // and counters are compared exactly rather than as rounded floats.
    FadeFloatBy(FadeFraction<long long>(GrArgInt(a[0]), a[4].AsInt(), a[5].AsInt()), a);
    return true;
}

bool FadeColorByCounter(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    FadeColorBy(FadeFraction<long long>(GrArgInt(a[0]), a[4].AsInt(), a[5].AsInt()), a);
    return true;
}

bool PickColor(GcEmitter*, double, double, MtULong count, const GtEmitterArg* a)
{
    // CheckEntry demands the two fixed arguments of "wk+", so count - 2 does not wrap for a
    // checked class. A count of 5 leaves three choices; n = 4 then leaves a[0] as it was.
    const MtLong n = a[1].AsInt();
    // Without a colour to choose, or with fewer than the entry names, nothing is chosen.
    if (n < 1 || MtULong(n) > count - 2)
        return true;
    *a[0].mpWord = *a[2 + GrEmitterPick(n)].mpWord;
    return true;
}

bool PickWeightedColor(GcEmitter*, double, double, MtULong count, const GtEmitterArg* a)
{
    // Colours and weights alternate from a[2] on. A count of 7 holds two whole pairs, so a value
    // of 3 here changes nothing.
    const MtLong groups = a[1].AsInt();
    if (groups < 1 || MtULong(groups) > (count - 2) / 2)
        return true;
    MtLong total = 0;
    for (MtLong g = 0; g < groups; ++g)
        total += a[3 + 2 * g].AsInt() > 0 ? a[3 + 2 * g].AsInt() : 0;
    if (total < 1)
        return true;
    // Weights of 2, 0 and 3 total 5. A draw of 2 passes the first (2 - 2 = 0), is not below the
    // second's 0, and takes the third.
    MtLong chosen = GrEmitterPick(total);
    for (MtLong g = 0; g < groups; ++g) {
        const MtLong weight = a[3 + 2 * g].AsInt() > 0 ? a[3 + 2 * g].AsInt() : 0;
        if (chosen < weight) {
            *a[0].mpWord = *a[2 + 2 * g].mpWord;
            break;
        }
        chosen -= weight;
    }
    return true;
}

bool PickSparkleColor(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const MtLong yellow = GrEmitterPick(2);
    const MtUInt8 alpha = MtUInt8(240 + GrEmitterPick(16));
    GrSetArgColor(a[0], {255, 255, MtUInt8(yellow ? 0 : 255), alpha});
    return true;
}

bool SetHeroColor(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    // Without a hero the word keeps its colour; a hero with none of the four ids gets green.
    const GcCharacter* hero = GrEmitterHero();
    if (!hero)
        return true;
    const MtRGBABytes blue{54, 82, 129, 255}, rose{255, 60, 116, 255}, green{204, 255, 132, 255};
    const McIdentifier id = hero->mCharacterID;
    MtRGBABytes colour = green;
    if (id == McIdentifier(MrFourCC("vyra")) || id == McIdentifier(MrFourCC("ysel")))
        colour = blue;
    else if (id == McIdentifier(MrFourCC("drav")) || id == McIdentifier(MrFourCC("vask")))
        colour = rose;
    GrSetArgColor(a[0], colour);
    return true;
}

// The sum starts from a[1], so it accumulates over updates only when a[0] and a[1] name the same
// word. With a[1] = 2, a[2] = 0.25 and a step of 0.1 it writes 2.075.
bool AddComplementAtRate(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    GrSetArgFloat(a[0], float(GrArgFloat(a[1]) + (1.0f - GrArgFloat(a[2])) * step));
    return true;
}

} // namespace

void GrAddEmitterAnimateFuncs(GtEmitterFuncEntry* table)
{
    // The last number of a batch entry has a bit set for each argument the function writes, bit 0
    // standing for a[0]. CheckBound writes nothing and has 0; the fades write a[1] and have 0b10.
    // Keep it in step with the function body.
    GrAddEmitterFunc(table, 130, GrBatchEntry<SetCirclePoint, 3>("vww", 1));
    GrAddEmitterFunc(table, 131, GrBatchEntry<CheckBound, 2>("vv", 0));
    GrAddEmitterFunc(table, 132, GrBatchEntry<ChangeFloatAtRate, 2>("ww", 1));
    GrAddEmitterFunc(table, 133, GrBatchEntry<ChangeColorAtRate, 2>("ww", 1));
    GrAddEmitterFunc(table, 134, GrBatchEntry<FadeFloat, 6>("wwwwkk", 0b10));
    GrAddEmitterFunc(table, 135, GrBatchEntry<FadeColor, 6>("wwwwkk", 0b10));
    GrAddEmitterFunc(table, 136, GrBatchEntry<FadeVector, 6>("wvvvkk", 0b10));
    GrAddEmitterFunc(table, 137, GrBatchEntry<FadeFloatByCounter, 6>("wwwwkk", 0b10));
    GrAddEmitterFunc(table, 138, GrBatchEntry<FadeColorByCounter, 6>("wwwwkk", 0b10));
    // After the fixed "wk", '+' lets further words follow, while '=' expects a word and a constant
    // in turn, matching the pairs PickWeightedColor reads.
    GrAddEmitterFunc(table, 139, {PickColor, "wk+"});
    GrAddEmitterFunc(table, 140, {PickWeightedColor, "wk="});
    GrAddEmitterFunc(table, 141, {PickSparkleColor, "w"});
    GrAddEmitterFunc(table, 142, {SetHeroColor, "w"});
    GrAddEmitterFunc(table, 143, GrBatchEntry<AddComplementAtRate, 3>("www", 1));
}
