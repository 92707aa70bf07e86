/*
 * Prepares a rotation track and evaluates it between two keys. PrepareTrack runs two passes: the
 * first rewrites each key as its predecessor times a measured turn and keeps that turn's angle and
 * axis, the second derives the control quaternions mA and mB from the rewritten keys. InterpValue
 * then hands one segment to squadrev, which picks plain interpolation or a path with extra half
 * turns by the size of the angle. AllocMemory must have placed the arrays before any of this.
 */
#include "render/ZorvAnimation/MfTCBQuatInterpolator.h"

#include <cmath>
#include <new>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kOneOverPi = 0.31830987f;

// The constants of McTCBInterpolator, as weights of the logarithmic differences.
constexpr float kInPrev = 0.3515625f;
constexpr float kInNext = 0.3515625f;
constexpr float kOutPrev = 0.5859375f;
constexpr float kOutNext = 0.2109375f;
constexpr float kAdjust = 0.25f;

McQuat* PlaceQuats(unsigned char* p, MtULong count)
{
    McQuat* first = reinterpret_cast<McQuat*>(p);
    for (MtULong i = 0; i < count; ++i)
        new (first + i) McQuat();
    return first;
}

float Root(float value)
{
    return float(std::sqrt(double(value)));
}

} // namespace

float MrAbs(float value)
{
    return value < 0.0f ? -value : value;
}

unsigned char* McTCBQuatInterpolator::AllocMemory(unsigned char* p)
{
    // The quaternion arrays go first so that each keeps the alignment of p; the floats behind them
    // need less. With 2 keys the offsets are 0, 32, 64, 96, 128 and 136, and the end is 144.
    const MtULong n = mNumKeys;
    mValues = PlaceQuats(p, n);
    mA = PlaceQuats(p + 16 * n, n);
    mB = PlaceQuats(p + 32 * n, n);
    mAxis = PlaceQuats(p + 48 * n, n);
    mTimes = reinterpret_cast<float*>(p + 64 * n);
    mAngle = reinterpret_cast<float*>(p + 68 * n);
    return p + kBytesPerKey * n;
}

float McTCBQuatInterpolator::Ease(float u, float a, float b)
{
    const float s = a + b;
    if (u == 0.0f || u == 1.0f || s == 0.0f)
        return u;
    // Ramps that overlap are scaled to meet exactly. Neither division below can hit zero: u < a
    // needs a positive a, and the last branch needs a positive b. With a = b = 0.25, u = 0.5 gives
    // 2/3 * 0.75 = 0.5.
    if (s > 1.0f) {
        a = a / s;
        b = b / s;
    }
    const float k = 1.0f / (2.0f - a - b);
    if (u < a)
        return (k / a) * u * u;
    if (u < 1.0f - b)
        return k * (2.0f * u - a);
    const float v = 1.0f - u;
    return 1.0f - (k / b) * v * v;
}

// Multiplies p by the quaternion of a half turn about axis: its w is 0, the cosine of 90 degrees.
McQuat McTCBQuatInterpolator::qorthog(const McQuat& p, const McQuat& axis)
{
    McQuat out;
    p.MultiplyQuat(out, McQuat(axis.mX, axis.mY, axis.mZ, 0.0f));
    return out;
}

McQuat McTCBQuatInterpolator::QFromAngAxis(float angle, const McQuat& axis)
{
    const double half = double(angle / 2.0f);
    const float s = float(std::sin(half));
    return McQuat(axis.mX * s, axis.mY * s, axis.mZ * s, float(std::cos(half)));
}

void McTCBQuatInterpolator::AngAxisFromQ(const McQuat& q, float& angle, McQuat& axis)
{
    McQuat u(q);
    const float length = u.Magnitude();
    if (length == 0.0f)
        u = McQuat(0.0f, 0.0f, 0.0f, 1.0f);
    else
        u = McQuat(u.mX / length, u.mY / length, u.mZ / length, u.mW / length);

    // Rounding may leave |w| a hair above 1; the roots below must stay real.
    const float w = u.mW > 1.0f ? 1.0f : (u.mW < -1.0f ? -1.0f : u.mW);
    // The three pieces approximate the arc cosine of w: w = 1 gives 0, w = 0 a quarter turn, w =
    // -1 pi. The angle is twice that, so it lies between 0 and about two pi.
    float half;
    if (MrAbs(w) < 0.58f)
        half = 1.5707964f - 1.0471976f * w;
    else if (w >= 0.58f)
        half = 1.4512266f * Root(1.0f - w);
    else
        half = kPi - 1.4512266f * Root(1.0f + w);
    angle = 2.0f * half;

    const float s = Root(1.0f - w * w);
    // Next to no turn leaves the axis undefined; it becomes zero here and PrepPhase1 puts the x
    // axis in its place.
    if (MrAbs(s) > 9.99999997e-7f)
        axis = McQuat(u.mX / s, u.mY / s, u.mZ / s, axis.mW);
    else
        axis = McQuat(0.0f, 0.0f, 0.0f, axis.mW);
}

// Negating both angle and axis keeps the same rotation.
void McTCBQuatInterpolator::MakeAngPositive(MtULong i)
{
    if (mAngle[i] < 0.0f) {
        mAngle[i] = -mAngle[i];
        mAxis[i].mX = -mAxis[i].mX;
        mAxis[i].mY = -mAxis[i].mY;
        mAxis[i].mZ = -mAxis[i].mZ;
    }
}

void McTCBQuatInterpolator::PrepPhase1(MtULong from, MtULong to)
{
    // The order must ascend: each turn is measured from the already rewritten key before it, so
    // the error of the approximate angle is not passed on along the chain. Key 0 is measured from
    // no rotation.
    for (MtULong i = from; i < to; ++i) {
        mValues[i].Normalize();
        McQuat turn(mValues[i]);
        if (i > 0)
            mValues[i].DivideQuat(turn, mValues[i - 1]);
        AngAxisFromQ(turn, mAngle[i], mAxis[i]);

        McQuat& axis = mAxis[i];
        const float length = Root(axis.mX * axis.mX + axis.mY * axis.mY + axis.mZ * axis.mZ);
        if (length == 0.0f) {
            axis.mX = 1.0f;
            axis.mY = 0.0f;
            axis.mZ = 0.0f;
        } else {
            axis.mX /= length;
            axis.mY /= length;
            axis.mZ /= length;
        }

        MakeAngPositive(i);
        float a = mAngle[i];
        // Brings the turn to at most pi: 4.712 (270 degrees) becomes -1.571, which MakeAngPositive
        // turns into 1.571 about the opposite axis.
        while (a > kTwoPi)
            a -= kTwoPi;
        if (MrAbs(a) > kPi)
            a -= kTwoPi;
        mAngle[i] = a;
        MakeAngPositive(i);

        const McQuat step = QFromAngAxis(mAngle[i], mAxis[i]);
        if (i > 0)
            mValues[i - 1].MultiplyQuat(mValues[i], step);
        else
            mValues[0] = step;
    }
}

void McTCBQuatInterpolator::CompAB(MtULong i)
{
    const MtULong n = mNumKeys;
    const McQuat& key = mValues[i];
    McQuat qm, qp;
    if (i > 0) {
        // q and -q are the same rotation, so a copy of the neighbour is flipped to the key's side
        // before the logarithm; the stored key stays as it is.
        McQuat prev(mValues[i - 1]);
        if (prev.Dot(key) < 0.0f)
            prev.Negate();
        qm = prev.LnDif(key);
    }
    if (i + 1 < n) {
        McQuat next(mValues[i + 1]);
        if (next.Dot(key) < 0.0f)
            next.Negate();
        qp = key.LnDif(next);
    }
    // An end key borrows the difference of its only side. PrepareTrack keeps out single keys,
    // which would have neither.
    if (i == 0)
        qm = qp;
    if (i + 1 == n)
        qp = qm;

    float fp = 1.0f;
    float fn = 1.0f;
    if (i > 0 && i + 1 < n) {
        const float inv = 1.0f / (0.5f * (mTimes[i + 1] - mTimes[i - 1]));
        fp = (mTimes[i] - mTimes[i - 1]) * inv;
        fn = (mTimes[i + 1] - mTimes[i]) * inv;
        fp = fp + kAdjust - kAdjust * fp;
        fn = fn + kAdjust - kAdjust * fn;
    }
    const float ksm = 1.0f - kInPrev * fp;
    const float ksp = -kInNext * fp;
    const float kdm = kOutPrev * fn;
    const float kdp = kOutNext * fn - 1.0f;

    McQuat qa, qb;
    // At an end key both differences are equal and both factors 1, so qa is about -0.102 and qb
    // about 0.148 of that difference.
    for (int c = 0; c < 4; ++c) {
        qa.m[c] = 0.5f * (kdm * qm.m[c] + kdp * qp.m[c]);
        qb.m[c] = 0.5f * (ksm * qm.m[c] + ksp * qp.m[c]);
    }
    key.MultiplyQuat(mA[i], qa.Exp());
    key.MultiplyQuat(mB[i], qb.Exp());
}

void McTCBQuatInterpolator::PrepPhase2(MtULong from, MtULong to)
{
    for (MtULong i = from; i < to; ++i)
        CompAB(i);
}

void McTCBQuatInterpolator::PrepareTrack()
{
    if (mNumKeys < 2)
        return;
    // The passes cannot be merged, because CompAB reads the following key in its rewritten form.
    PrepPhase1(0, mNumKeys);
    PrepPhase2(0, mNumKeys);
}

McQuat McTCBQuatInterpolator::squadrev(float angle, const McQuat& axis, const McQuat& p, const McQuat& a,
                                       const McQuat& b, const McQuat& q, float t)
{
    McQuat out;
    float omega = angle / 2.0f;
    // A turn that is not a finite number has no whole half turns to count.
    if (omega < kPi || !std::isfinite(omega) || !std::isfinite(t)) {
        out.InterpolateSquad(p, a, b, q, t);
        return out;
    }
    // The whole half turns above the first, counted without a loop that a huge angle would hang.
    const double turns = std::ceil(double(omega) / double(kPi)) - 1.0;
    omega = float(double(omega) - turns * double(kPi));
    // s counts half turns. For an angle of 5 pi, turns is 2, omega ends at pi / 2 and s runs from
    // 0 to 5: the first half turn leaves p through a, the last reaches q through b.
    float s = t * angle * kOneOverPi;
    if (s < 1.0f) {
        const McQuat pp = qorthog(p, axis);
        out.InterpolateSquad(p, a, pp, pp, s);
        return out;
    }
    // For the 5 pi turn this is s - 4, so the middle stretch covers s from 1 to 4, and v runs from
    // 0 to 1 in the last half turn.
    const float v = s + 1.0f - 2.0f * (float(turns) + omega * kOneOverPi);
    if (v <= 0.0f) {
        s = std::fmod(s, 2.0f);
        out.InterpolateSLERP(p, qorthog(p, axis), s);
        return out;
    }
    // Negating the product makes it q turned back by half a turn, the start of the last stretch.
    McQuat qq = qorthog(q, axis);
    qq.Negate();
    out.InterpolateSquad(qq, qq, b, q, v);
    return out;
}

void McTCBQuatInterpolator::InterpValue(MtULong key, MtULong next, float t, McQuat& out) const
{
    if (mNumKeys == 1) {
        out = mValues[0];
        return;
    }
    // A next index one past the end means the time lies beyond the last key, whose value is held.
    if (next == mNumKeys) {
        out = mValues[key];
        return;
    }
    if (key != next)
        t = Ease(t, 0.0f, 0.0f);
    // Angle and axis are stored with the key a turn arrives at, hence next.
    out = squadrev(mAngle[next], mAxis[next], mValues[key], mA[key], mB[next], mValues[next], t);
}
