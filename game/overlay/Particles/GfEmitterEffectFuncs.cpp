// Effects with their constants built in: a pulse, directions swinging over the sphere, and
// particles that wander around a drifting base point and flash.
#include "overlay/Particles/GfEmitterFuncArgs.h"

#include <cmath>

namespace {

constexpr float kDegree = 0.0174532924f;
constexpr float kTwoPi = 6.2831855f;

// Swings between 2.4 and 2.6 once per unit of time: a time of 7.25 leaves 0.25, a quarter wave,
// and writes 2.6.
bool PulseFloat(GcEmitter*, double time, double, MtULong, const GtEmitterArg* a)
{
    // Dropping the whole units loses nothing from a wave of period 1, and it keeps the rounding
    // error of kTwoPi from growing with the time.
    const double fraction = time - std::trunc(time);
    const float wave = float(std::sin(kTwoPi * fraction));
    GrSetArgFloat(a[0], 2.5f + 0.1f * wave);
    return true;
}

// (0, 1, 0) turned about x by theta, then about y by phi, times the length.
McPoint3d SphereDirection(float theta, float phi, float length)
{
    // A theta of 0 gives (0, length, 0) whatever phi is; a theta of 90 degrees with a phi of 0
    // gives (0, 0, length).
    const float st = std::sin(theta), ct = std::cos(theta);
    const float sp = std::sin(phi), cp = std::cos(phi);
    return {st * sp * length, ct * length, st * cp * length};
}

// Gives -1 to 1 in steps of 0.02: a pick of 0 gives -1, 50 gives 0 and 100 gives 1.
// TurnSphereDirection adds it to an angle, so it counts radians per unit of time.
float TurnRate()
{
    return float(GrEmitterPick(101) - 50) * 0.02f;
}

bool InitSphereDirection(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    *a[1].mpWord = *a[7].mpWord;
    *a[2].mpWord = *a[8].mpWord;
    // Adding 1 to the pick gives whole degrees from 1 to 359.
    const float theta = float(GrEmitterPick(359) + 1) * kDegree;
    GrSetArgFloat(a[3], theta);
    const float phi = float(GrEmitterPick(359) + 1) * kDegree;
    GrSetArgFloat(a[4], phi);
    GrSetArgFloat(a[5], TurnRate());
    GrSetArgFloat(a[6], TurnRate());
    GrSetArgVector(a[0], SphereDirection(theta, phi, GrArgFloat(a[9])));
    return true;
}

// Arguments 1 to 5 here are the angles, rates and length that InitSphereDirection takes as 3 to 6
// and 9, so a class using both has to name the same words at different places. The angles grow
// without wrapping, which sine and cosine allow.
bool TurnSphereDirection(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    GrSetArgFloat(a[1], float(GrArgFloat(a[1]) + GrArgFloat(a[3]) * step));
    GrSetArgFloat(a[2], float(GrArgFloat(a[2]) + GrArgFloat(a[4]) * step));
    GrSetArgVector(a[0], SphereDirection(GrArgFloat(a[1]), GrArgFloat(a[2]), GrArgFloat(a[5])));
    return true;
}

float StartOffset()
{
    // The factor is 1 / 2^31: a draw of 0 gives -1.5 and a draw of 1073741824 gives 0.
    return float(3.0 * GrEmitterRandom() * (1.0 / 2147483648.0) - 1.5);
}

// A new swing of one axis: a limit of whole degrees up to 360 and a phase up to the limit.
void NewSwing(float* limit, float* phase)
{
    *limit = float(GrEmitterPick(361));
    *phase = float(GrEmitterPick(GrTruncToLong(*limit) + 1));
}

// Position, base and home start at one point and the amplitude at 0, so ProcessWanderFlash sets
// out from here without a jump. The flag and the counter start at 0, ready for a first flash.
bool InitWanderFlash(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    *a[1].mpWord = *a[10].mpWord;
    *a[2].mpWord = *a[11].mpWord;
    const float x = StartOffset();
    const float z = StartOffset();
    const McPoint3d position(x, 0.0f, z);
    GrSetArgVector(a[0], position);
    GrSetArgVector(a[3], position);
    GrSetArgVector(a[4], position);
    McPoint3d limit, phase;
    float* limits = &limit.mX;
    float* phases = &phase.mX;
    // A limit of 0 is possible and forces a phase of 0; the >= test in ProcessWanderFlash then
    // draws a new swing on its first run.
    for (int axis = 0; axis < 3; ++axis)
        NewSwing(&limits[axis], &phases[axis]);
    GrSetArgVector(a[5], limit);
    GrSetArgVector(a[6], phase);
    GrSetArgVector(a[7], kZeroPoint3d);
    *reinterpret_cast<MtUInt8*>(a[8].mpWord) = 0;
    *a[9].mpWord = 0;
    return true;
}

// Counts calls, not time. While idle (both 0), a call has one chance in 21 to set the flag and
// turn the colour white. The lighting call already counts 1, so the 31st call turns it red, clears
// the flag and sets the counter to 60. Sixty calls count that down before another draw.
void Flash(const GtEmitterArg& colour, const GtEmitterArg& flagPlace, const GtEmitterArg& counterPlace)
{
    auto* flag = reinterpret_cast<MtUInt8*>(flagPlace.mpWord);
    MtULong& counter = *counterPlace.mpWord;
    if (counter == 0) {
        if (GrEmitterPick(21) == 3 && *flag == 0) {
            *flag = 1;
            GrSetArgColor(colour, {255, 255, 255, 64});
        }
    } else if (*flag == 0) {
        --counter;
    }
    // The flag is tested first so that the counter rises only during a flash; otherwise this
    // increment would cancel the countdown above.
    if (*flag != 0 && ++counter > 30) {
        counter = 60;
        *flag = 0;
        GrSetArgColor(colour, {255, 0, 0, 128});
    }
}

// From the base point on, the arguments sit one place lower than in InitWanderFlash: base is a[2]
// here and a[3] there, and so on to the counter.
bool ProcessWanderFlash(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    Flash(a[1], a[7], a[8]);
    McPoint3d position = GrArgVector(a[0]);
    McPoint3d base = GrArgVector(a[2]);
    const McPoint3d home = GrArgVector(a[3]);
    McPoint3d limit = GrArgVector(a[4]);
    McPoint3d phase = GrArgVector(a[5]);
    McPoint3d amplitude = GrArgVector(a[6]);
    float* p = &position.mX;
    float* b = &base.mX;
    const float* h = &home.mX;
    float* l = &limit.mX;
    float* ph = &phase.mX;
    float* am = &amplitude.mX;
    for (int axis = 0; axis < 3; ++axis) {
        // The phase advances 90 degrees per unit of time, so a swing with a limit of 180 and a
        // phase of 0 lasts 2 units.
        ph[axis] += float(90.0 * step);
        if (ph[axis] >= l[axis]) {
            NewSwing(&l[axis], &ph[axis]);
            // The new swing starts from where the particle is, with no amplitude, so changing the
            // phase does not make it jump.
            b[axis] = p[axis];
            am[axis] = 0.0f;
        }
    }
    float o[3];
    for (int axis = 0; axis < 3; ++axis) {
        const double angle = double(kDegree * ph[axis]);
        const float wave = float(axis == 1 ? std::cos(angle) : std::sin(angle));
        o[axis] = kDegree * am[axis] * wave;
    }
    for (int axis = 0; axis < 3; ++axis) {
        // When an axis is past home and its offset points further away, the base moves 0.05 back
        // per call, whatever the step.
        if (p[axis] > h[axis] && o[axis] > 0.0f)
            b[axis] -= 0.05f;
        else if (p[axis] < h[axis] && o[axis] < 0.0f)
            b[axis] += 0.05f;
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Closes a thirtieth of the gap to 90 per call, so 0 becomes 3 and then 5.9. The offset
        // was computed before this, so the new amplitude shows in the next call.
        am[axis] = float(am[axis] + (90.0f - am[axis]) * 0.03333333333333333);
        p[axis] = b[axis] + o[axis];
    }
    GrSetArgVector(a[0], position);
    GrSetArgVector(a[2], base);
    GrSetArgVector(a[4], limit);
    GrSetArgVector(a[5], phase);
    GrSetArgVector(a[6], amplitude);
    return true;
}

} // namespace

void GrAddEmitterEffectFuncs(GtEmitterFuncEntry* table)
{
    GrAddEmitterFunc(table, 170, GrBatchEntry<PulseFloat, 1>("w", 1));
    GrAddEmitterFunc(table, 171, {InitSphereDirection, "vwwwwwwwww"});
    GrAddEmitterFunc(table, 172, GrBatchEntry<TurnSphereDirection, 6>("vwwwww", 0b111));
    GrAddEmitterFunc(table, 173, {InitWanderFlash, "vwwvvvvvwwww"});
    GrAddEmitterFunc(table, 174, {ProcessWanderFlash, "vwvvvvvww"});
}
