// Arithmetic on vectors held in data words.
#include "foundation/MfMatrix.h"
#include "overlay/Particles/GfEmitterFuncArgs.h"

namespace {

// The sum is complete before a[0] is written, so the destination may also be one of the operands.
bool AddVectors(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], GrArgVector(a[1]) + GrArgVector(a[2]));
    return true;
}

// Takes the third argument from the second, the reverse of SetVectorDifference: (4, 0, 0) and (1,
// 0, 0) store (3, 0, 0).
bool SubtractVectors(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], GrArgVector(a[1]) - GrArgVector(a[2]));
    return true;
}

bool NegateVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d v = GrArgVector(a[0]);
    GrSetArgVector(a[0], {-v.mX, -v.mY, -v.mZ});
    return true;
}

// The fraction in a[3] is handed on as it stands, with no clamping to 0 to 1 here.
bool InterpolateVectors(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d from = GrArgVector(a[1]);
    const McPoint3d to = GrArgVector(a[2]);
    McVector out;
    MrInterpolateVectorLinear({from.mX, from.mY, from.mZ}, {to.mX, to.mY, to.mZ}, out, GrArgFloat(a[3]));
    GrSetArgVector(a[0], {out.mX, out.mY, out.mZ});
    return true;
}

// Builds a rotation from the angles in a[1] and writes the turned vector back over a[0], so
// repeated calls add up.
bool RotateVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    McMatrix rotation;
    rotation.MakeRotation(GrArgVector(a[1]));
    McPoint3d v = GrArgVector(a[0]);
    GrSetArgVector(a[0], MrPointXMatrix(v, rotation));
    return true;
}

bool ScaleVectorAxes(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d s = GrArgVector(a[1]);
    // Only the diagonal carries the factors and the last row moves nothing, so each axis is scaled
    // alone: (1, 2, 3) with factors (2, 1, 0) becomes (2, 2, 0).
    const McMatrix scale(s.mX, 0, 0, 0, 0, s.mY, 0, 0, 0, 0, s.mZ, 0, 0, 0, 0, 1);
    McPoint3d v = GrArgVector(a[0]);
    GrSetArgVector(a[0], MrPointXMatrix(v, scale));
    return true;
}

// Applies one factor to all three axes in place; a negative factor also reverses the vector.
bool ScaleVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d v = GrArgVector(a[0]);
    const float s = GrArgFloat(a[1]);
    GrSetArgVector(a[0], {v.mX * s, v.mY * s, v.mZ * s});
    return true;
}

} // namespace

void GrAddEmitterVectorFuncs(GtEmitterFuncEntry* table)
{
    GrAddEmitterFunc(table, 110, GrBatchEntry<AddVectors, 3>("vvv", 1));
    GrAddEmitterFunc(table, 112, GrBatchEntry<SubtractVectors, 3>("vvv", 1));
    // Functions that work in place name their vector once, as both source and destination, so
    // their strings are shorter.
    GrAddEmitterFunc(table, 113, GrBatchEntry<NegateVector, 1>("v", 1));
    GrAddEmitterFunc(table, 114, GrBatchEntry<InterpolateVectors, 4>("vvvw", 1));
    GrAddEmitterFunc(table, 115, GrBatchEntry<RotateVector, 2>("vv", 1));
    GrAddEmitterFunc(table, 116, GrBatchEntry<ScaleVectorAxes, 2>("vv", 1));
    GrAddEmitterFunc(table, 117, GrBatchEntry<ScaleVector, 2>("vw", 1));
}
