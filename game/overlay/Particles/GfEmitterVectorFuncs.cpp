// Arithmetic on vectors held in data words.
#include "foundation/MfMatrix.h"
#include "overlay/Particles/GfEmitterFuncArgs.h"

namespace {

bool AddVectors(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    MrSetArgVector(a[0], MrArgVector(a[1]) + MrArgVector(a[2]));
    return true;
}

bool SubtractVectors(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    MrSetArgVector(a[0], MrArgVector(a[1]) - MrArgVector(a[2]));
    return true;
}

bool NegateVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d v = MrArgVector(a[0]);
    MrSetArgVector(a[0], {-v.mX, -v.mY, -v.mZ});
    return true;
}

bool InterpolateVectors(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d from = MrArgVector(a[1]);
    const McPoint3d to = MrArgVector(a[2]);
    McVector out;
    MrInterpolateVectorLinear({from.mX, from.mY, from.mZ}, {to.mX, to.mY, to.mZ}, out, MrArgFloat(a[3]));
    MrSetArgVector(a[0], {out.mX, out.mY, out.mZ});
    return true;
}

bool RotateVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    McMatrix rotation;
    rotation.MakeRotation(MrArgVector(a[1]));
    McPoint3d v = MrArgVector(a[0]);
    MrSetArgVector(a[0], MrPointXMatrix(v, rotation));
    return true;
}

bool ScaleVectorAxes(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d s = MrArgVector(a[1]);
    const McMatrix scale(s.mX, 0, 0, 0, 0, s.mY, 0, 0, 0, 0, s.mZ, 0, 0, 0, 0, 1);
    McPoint3d v = MrArgVector(a[0]);
    MrSetArgVector(a[0], MrPointXMatrix(v, scale));
    return true;
}

bool ScaleVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d v = MrArgVector(a[0]);
    const float s = MrArgFloat(a[1]);
    MrSetArgVector(a[0], {v.mX * s, v.mY * s, v.mZ * s});
    return true;
}

} // namespace

void MrAddEmitterVectorFuncs(GtEmitterFuncEntry* table)
{
    table[110] = MrBatchEntry<AddVectors, 3>("vvv", 1);
    table[112] = MrBatchEntry<SubtractVectors, 3>("vvv", 1);
    table[113] = MrBatchEntry<NegateVector, 1>("v", 1);
    table[114] = MrBatchEntry<InterpolateVectors, 4>("vvvw", 1);
    table[115] = MrBatchEntry<RotateVector, 2>("vv", 1);
    table[116] = MrBatchEntry<ScaleVectorAxes, 2>("vv", 1);
    table[117] = MrBatchEntry<ScaleVector, 2>("vw", 1);
}
