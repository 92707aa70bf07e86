// Random values from channel 0: ids 70 to 76 set a place, ids 77 to 80 add to one.
#include "overlay/Particles/GfEmitterFuncArgs.h"
#include "overlay/Particles/GfEmitterRandomDirection.h"
#include "overlay/Particles/GfEmitterRanges.h"

namespace {

// Builds the range from the words that start at the place, so the place must span the whole range.
// The letters f, c and r in the table below state that.
template <class Range> Range Read(const GtEmitterArg& place)
{
    return GrReadRange<Range>(place.mpWord);
}

McPoint3d Scaled(const McPoint3d& v, float s)
{
    return {v.mX * s, v.mY * s, v.mZ * s};
}

McPoint3d VectorDraw(const GtEmitterArg& range)
{
    McPoint3d value;
    Read<GcVectorRange>(range).GetValue(&value);
    return value;
}

bool RandomFloatInRange(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    float value;
    Read<GcFloatRange>(a[1]).GetValue(&value);
    GrSetArgFloat(a[0], value);
    return true;
}

bool RandomColorInRange(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    MtRGBABytes value;
    Read<GcRGBARange>(a[1]).GetValue(&value);
    GrSetArgColor(a[0], value);
    return true;
}

bool RandomVectorInRange(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], VectorDraw(a[1]));
    return true;
}

// One draw scales all three parts, so the result keeps the line of the vector: (2, 4, 6) with a
// draw of 0.5 gives (1, 2, 3).
bool RandomScaledVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const float u = GrEmitterDraw(0.0f, 1.0f);
    GrSetArgVector(a[0], Scaled(GrArgVector(a[1]), u));
    return true;
}

// The direction has a y of 0 and a[1] is its length. This takes two draws from the channel, where
// RandomDirection takes three.
bool RandomFlatDirection(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], Scaled(GrRandomDirection(false), GrArgFloat(a[1])));
    return true;
}

bool RandomDirection(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], Scaled(GrRandomDirection(true), GrArgFloat(a[1])));
    return true;
}

// Adds a share of a[1] to what a[0] holds: (1, 1, 1) and (2, 4, 6) with a draw of 0.5 give (2, 3,
// 4).
bool AddRandomScaledVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const float u = GrEmitterDraw(0.0f, 1.0f);
    GrSetArgVector(a[0], GrArgVector(a[0]) + Scaled(GrArgVector(a[1]), u));
    return true;
}

bool AddRandomVectorInRange(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], GrArgVector(a[0]) + VectorDraw(a[1]));
    return true;
}

// The value in a[0] is the centre, and the result lies a[1] away from it at the same height.
bool AddRandomFlatDirection(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], GrArgVector(a[0]) + Scaled(GrRandomDirection(false), GrArgFloat(a[1])));
    return true;
}

bool AddRandomDirection(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], GrArgVector(a[0]) + Scaled(GrRandomDirection(true), GrArgFloat(a[1])));
    return true;
}

} // namespace

void GrAddEmitterRandomFuncs(GtEmitterFuncEntry* table)
{
    // None of these has a batch form: each draw also advances channel 0, so a change in the order
    // of calls would change the values that later calls get.
    GrAddEmitterFunc(table, 70, {RandomFloatInRange, "wf"});
    GrAddEmitterFunc(table, 71, {RandomColorInRange, "wc"});
    GrAddEmitterFunc(table, 72, {RandomVectorInRange, "vr"});
    GrAddEmitterFunc(table, 73, {RandomScaledVector, "vv"});
    // The same function as id 72, so a change to it affects both ids.
    GrAddEmitterFunc(table, 74, {RandomVectorInRange, "vr"});
    GrAddEmitterFunc(table, 75, {RandomFlatDirection, "vw"});
    GrAddEmitterFunc(table, 76, {RandomDirection, "vw"});
    GrAddEmitterFunc(table, 77, {AddRandomScaledVector, "vv"});
    GrAddEmitterFunc(table, 78, {AddRandomVectorInRange, "vr"});
    GrAddEmitterFunc(table, 79, {AddRandomFlatDirection, "vw"});
    GrAddEmitterFunc(table, 80, {AddRandomDirection, "vw"});
    // The same function as id 78, registered apart from the run of ids above.
    GrAddEmitterFunc(table, 111, {AddRandomVectorInRange, "vr"});
}
