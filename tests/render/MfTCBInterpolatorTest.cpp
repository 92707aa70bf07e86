// The key-frame tracks of the skeletal animation: the tangents and values of the vector track,
// the arc-cosine approximation and rebuilt keys of the rotation track, and rotations about one
// axis against the angle that squad of coaxial quaternions gives in closed form.

#include "render/ZorvAnimation/MfTCBInterpolator.h"
#include "render/ZorvAnimation/MfTCBQuatInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct alignas(16) Chunk {
    unsigned char mBytes[16];
};

// A vector track over its own storage with one component filled (x); y and z are zero.
struct VectorTrack {
    VectorTrack(std::vector<float> times, std::vector<float> values)
        : mStorage((times.size() * McTCBInterpolator::kBytesPerKey + 15) / 16)
    {
        mTrack.mNumKeys = MtULong(times.size());
        unsigned char* end = mTrack.AllocMemory(reinterpret_cast<unsigned char*>(mStorage.data()));
        EXPECT_EQ(end - reinterpret_cast<unsigned char*>(mStorage.data()), std::ptrdiff_t(40 * times.size()));
        for (MtULong k = 0; k < mTrack.mNumKeys; ++k) {
            mTrack.mTimes[k] = times[k];
            mTrack.mValues[0][k] = values[k];
            mTrack.mValues[1][k] = 0.0f;
            mTrack.mValues[2][k] = 0.0f;
        }
        mTrack.PrepareTrack();
    }
    float At(MtULong key, MtULong next, float t) const
    {
        float out[3];
        mTrack.InterpValue(key, next, t, out);
        return out[0];
    }
    std::vector<Chunk> mStorage;
    McTCBInterpolator mTrack;
};

struct QuatTrack {
    QuatTrack(std::vector<float> times, std::vector<McQuat> keys)
        : mStorage((times.size() * McTCBQuatInterpolator::kBytesPerKey + 15) / 16)
    {
        mTrack.mNumKeys = MtULong(times.size());
        mTrack.AllocMemory(reinterpret_cast<unsigned char*>(mStorage.data()));
        for (MtULong k = 0; k < mTrack.mNumKeys; ++k) {
            mTrack.mTimes[k] = times[k];
            mTrack.mValues[k] = keys[k];
        }
        mTrack.PrepareTrack();
    }
    std::vector<Chunk> mStorage;
    McTCBQuatInterpolator mTrack;
};

McQuat AboutZ(double angle)
{
    return McQuat(0.0f, 0.0f, float(std::sin(angle / 2)), float(std::cos(angle / 2)));
}

// The angle of a rotation about z.
double AngleAboutZ(const McQuat& q)
{
    return 2.0 * std::atan2(double(q.mZ), double(q.mW));
}

constexpr double kPi = std::numbers::pi;

} // namespace

TEST(TCBInterpolator, TangentsAndValuesOfThreeKeys)
{
    const VectorTrack even({0, 1, 2}, {0, 1, 0});
    const McTCBInterpolator& t = even.mTrack;
    EXPECT_FLOAT_EQ(t.mOutTan[0][0], 1.125f);
    EXPECT_FLOAT_EQ(t.mInTan[0][1], 0.0f);
    EXPECT_FLOAT_EQ(t.mOutTan[0][1], 0.375f);
    EXPECT_FLOAT_EQ(t.mInTan[0][2], -1.265625f);
    EXPECT_FLOAT_EQ(even.At(0, 1, 0.5f), 0.640625f);
    EXPECT_FLOAT_EQ(even.At(1, 2, 0.5f), 0.705078125f);

    // Uneven spacing weighs the tangents by the time factors 0.75 and 1.25.
    const VectorTrack uneven({0, 1, 3}, {0, 1, 0});
    EXPECT_FLOAT_EQ(uneven.mTrack.mInTan[0][1], 0.0f);
    EXPECT_FLOAT_EQ(uneven.mTrack.mOutTan[0][1], 0.46875f);
}

TEST(TCBInterpolator, EndpointsTwoKeysAndOneKey)
{
    const VectorTrack two({0, 4}, {2, 6});
    EXPECT_FLOAT_EQ(two.mTrack.mOutTan[0][0], 3.0f);
    EXPECT_FLOAT_EQ(two.mTrack.mInTan[0][1], 3.0f);
    EXPECT_FLOAT_EQ(two.At(0, 1, 0.5f), 4.0f);
    EXPECT_FLOAT_EQ(two.At(0, 1, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(two.At(0, 1, 1.0f), 6.0f);

    const VectorTrack one({5}, {7});
    EXPECT_FLOAT_EQ(one.At(0, 1, 0.3f), 7.0f);
    EXPECT_FLOAT_EQ(one.At(3, 9, 0.9f), 7.0f);
}

TEST(TCBQuatInterpolator, ArcCosineApproximation)
{
    struct Case {
        McQuat q;
        float angle;
        float axisZ;
    };
    const Case cases[] = {
        {AboutZ(kPi / 2), float(kPi / 2), 1.0f}, // exact at cos(pi/4)
        {McQuat(0, 0, 0, 1), 0.0f, 0.0f},        // no turn: no axis
        {McQuat(0, 0, 0, 0), 0.0f, 0.0f},        // zero quaternion reads as no turn
        {McQuat(0, 0, 1, 0), float(kPi), 1.0f},  // half turn, exact at w = 0
        // w = 0.58 exactly takes the formula of the positive side.
        {McQuat(0.0f, 0.0f, std::sqrt(1.0f - 0.58f * 0.58f), 0.58f), 2.0f * 1.4512266f * std::sqrt(0.42f),
         1.0f},
        // Unnormalised input is normalised first; w = -0.5 is an exact point.
        {McQuat(0.0f, 0.0f, 2.0f * std::sqrt(0.75f), -1.0f), float(4 * kPi / 3), 1.0f},
    };
    for (const Case& c : cases) {
        float angle = -1.0f;
        McQuat axis(9, 9, 9, 9);
        McTCBQuatInterpolator::AngAxisFromQ(c.q, angle, axis);
        EXPECT_NEAR(angle, c.angle, 2e-6f) << c.q.mZ << " " << c.q.mW;
        EXPECT_NEAR(axis.mZ, c.axisZ, 1e-5f);
        EXPECT_EQ(axis.mX, 0.0f);
        EXPECT_EQ(axis.mW, 9.0f); // never written
    }

    // Rounding that leaves w just above 1 must not produce a NaN.
    float angle;
    McQuat axis;
    McTCBQuatInterpolator::AngAxisFromQ(McQuat(1e-8f, 0.0f, 0.0f, 1.0f), angle, axis);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_FALSE(std::isnan(axis.mX));
}

TEST(TCBQuatInterpolator, PreparationRebuildsKeysTheShortWay)
{
    // The second key is the first negated (the same rotation); the third lies more than half a
    // turn away from the second and is replaced by its negation.
    const McQuat quarter = AboutZ(kPi / 2);
    McQuat negated = quarter;
    negated.Negate();
    const McQuat far = AboutZ(kPi / 2 + 1.2 * kPi); // w < 0 relative to the quarter turn
    QuatTrack track({0, 1, 2, 3}, {McQuat(0, 0, 0, 1), quarter, negated, far});
    const McTCBQuatInterpolator& t = track.mTrack;

    EXPECT_NEAR(t.mAngle[1], kPi / 2, 1e-6);
    EXPECT_NEAR(t.mAxis[1].mZ, 1.0f, 1e-6);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(t.mValues[1].m[c], quarter.m[c], 1e-6) << c;

    EXPECT_FLOAT_EQ(t.mAngle[2], 0.0f);
    EXPECT_EQ(t.mAxis[2].mX, 1.0f);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(t.mValues[2].m[c], quarter.m[c], 1e-6) << c;

    // 1.2 turns of pi become 0.8 pi the other way round; the rebuilt key is the stored one
    // negated, up to the approximation's error.
    EXPECT_NEAR(t.mAngle[3], 0.8 * kPi, 0.025);
    EXPECT_NEAR(t.mAxis[3].mZ, -1.0f, 1e-6);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(t.mValues[3].m[c], -far.m[c], 0.02) << c;
    for (MtULong k = 0; k < 4; ++k)
        EXPECT_TRUE(t.mAngle[k] >= 0.0f && t.mAngle[k] <= float(kPi)) << k;
}

// Squad of quaternions about one axis stays on that axis, with the angle
// (1 - u) * slerp angle of the keys + u * slerp angle of the controls, u = 2t(1 - t). The control
// angles follow from the preparation's weights applied to half-angle logarithms.
TEST(TCBQuatInterpolator, CoaxialKeysFollowTheClosedForm)
{
    const double theta[] = {0.0, kPi / 2, kPi};
    const float times[] = {0.0f, 1.0f, 3.0f};
    QuatTrack track({times[0], times[1], times[2]}, {AboutZ(theta[0]), AboutZ(theta[1]), AboutZ(theta[2])});

    // Half-angle logarithms of the steps, and the time factors of the inner key.
    const double l1 = (theta[1] - theta[0]) / 2, l2 = (theta[2] - theta[1]) / 2;
    const double fp = 0.75, fn = 1.25;
    const double tm = 0.375, cm = 0.75, cp = 1.25, bm = 0.75, bp = 1.25;
    const auto outgoing = [&](double qm, double qp, double f) {
        return (tm * cp * bp * f * qm + (tm * cm * bm * f - 1) * qp);
    };
    const auto incoming = [&](double qm, double qp, double f) {
        return ((1 - tm * cm * bp * f) * qm - tm * cp * bm * f * qp);
    };
    // A control quaternion's angle: the key's angle plus twice its half-angle exponent.
    const double a[] = {theta[0] + outgoing(l1, l1, 1.0), theta[1] + outgoing(l1, l2, fn)};
    const double b[] = {0.0, theta[1] + incoming(l1, l2, fp), theta[2] + incoming(l2, l2, 1.0)};

    for (MtULong key = 0; key < 2; ++key) {
        for (double t : {0.0, 0.25, 0.5, 0.8, 1.0}) {
            const double u = 2 * t * (1 - t);
            const double keys = theta[key] + t * (theta[key + 1] - theta[key]);
            const double controls = a[key] + t * (b[key + 1] - a[key]);
            const double expected = (1 - u) * keys + u * controls;
            McQuat q;
            track.mTrack.InterpValue(key, key + 1, float(t), q);
            q.Normalize();
            EXPECT_NEAR(AngleAboutZ(q), expected, 2e-5) << key << " " << t;
            EXPECT_NEAR(q.mX, 0.0f, 1e-6f);
        }
    }
}

TEST(TCBQuatInterpolator, OneKeyEaseAndEnd)
{
    QuatTrack one({2.0f}, {McQuat(0, 0, 3, 4)});
    McQuat out;
    one.mTrack.InterpValue(0, 1, 0.4f, out);
    EXPECT_EQ(out.mZ, 3.0f); // as stored, not normalised
    EXPECT_EQ(out.mW, 4.0f);

    QuatTrack two({0.0f, 1.0f}, {McQuat(0, 0, 0, 1), AboutZ(kPi / 2)});
    two.mTrack.InterpValue(0, 2, 0.4f, out); // next past the end: the key itself
    EXPECT_FLOAT_EQ(out.mW, 1.0f);

    EXPECT_FLOAT_EQ(McTCBQuatInterpolator::Ease(0.37f, 0.0f, 0.0f), 0.37f);
    EXPECT_FLOAT_EQ(McTCBQuatInterpolator::Ease(0.25f, 0.5f, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(McTCBQuatInterpolator::Ease(0.5f, 0.5f, 0.5f), 0.5f);
}
