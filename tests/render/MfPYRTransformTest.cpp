/*
 * Checks how McPYRTransform turns its right, up and forward axes and how it builds matrices from
 * them. Two tables drive most of the checks: each row carries a function that changes a new
 * transform and the values expected afterwards. The rows start from the default frame, right (-1,
 * 0, 0), up (0, 1, 0) and forward (0, 0, 1), and no transform is shared between tests. Two further
 * tests cover rounding over many small turns and a point carried through the finished matrix.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfPYRTransform.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr float kHalfPi = 1.57079633f;

// One row of the axis table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct TurnCase {
    std::string name;
    std::function<void(McPYRTransform&)> turn;
    McVector right, up, forward;
};

class PYRTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PYRTurns, FromTheDefaultFrame)
{
    const TurnCase& c = GetParam();
    McAutoRefPtr<McPYRTransform> t(new McPYRTransform());
    c.turn(*t);
    ExpectVectorNear(t->GetRight(), c.right.mX, c.right.mY, c.right.mZ);
    ExpectVectorNear(t->GetUp(), c.up.mX, c.up.mY, c.up.mZ);
    ExpectVectorNear(t->GetForward(), c.forward.mX, c.forward.mY, c.forward.mZ);
}

// A quarter yaw takes forward from +z to +x and right from -x to +z, while up stays. In the Set
// rows the other two axes follow the rotation that brings the old axis to the new one, and they
// keep unit length even when the passed vector is longer, as in RightLong.
INSTANTIATE_TEST_SUITE_P(
    Transformations, PYRTurns,
    ::testing::Values(
        TurnCase{"YawQuarter", [](McPYRTransform& t) { t.AddYaw(kHalfPi); }, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        TurnCase{"PitchQuarter",
                 [](McPYRTransform& t) { t.AddPitch(kHalfPi); },
                 {-1, 0, 0},
                 {0, 0, -1},
                 {0, 1, 0}},
        TurnCase{
            "RollQuarter", [](McPYRTransform& t) { t.AddRoll(kHalfPi); }, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
        // Opposite vector: the half-turn fallback turns about y.
        TurnCase{"ForwardBackwards",
                 [](McPYRTransform& t) { t.SetForward(McVector(0, 0, -1)); },
                 {1, 0, 0},
                 {0, 1, 0},
                 {0, 0, -1}},
        TurnCase{"UpAlongZ",
                 [](McPYRTransform& t) { t.SetUp(McVector(0, 0, 1)); },
                 {-1, 0, 0},
                 {0, 0, 1},
                 {0, -1, 0}},
        // The named axis is stored as passed, not normalised.
        TurnCase{"RightLong",
                 [](McPYRTransform& t) { t.SetRight(McVector(0, 0, 2)); },
                 {0, 0, 2},
                 {0, 1, 0},
                 {1, 0, 0}},
        TurnCase{"ForwardUnchanged",
                 [](McPYRTransform& t) { t.SetForward(McVector(0, 0, 1)); },
                 {-1, 0, 0},
                 {0, 1, 0},
                 {0, 0, 1}},
        // A zero right axis makes the pitch quaternion (0, 0, 0, cos h); at a half turn the
        // turned axes vanish and fall back to (0, 0, 1).
        TurnCase{"VanishingAxes",
                 [](McPYRTransform& t) {
                     t.SetRight(McVector(0, 0, 0));
                     // Two quarter turns make a half turn, and the cosine of its half angle, 90
                     // degrees, is about 0. With the zero axis the whole quaternion then nearly
                     // vanishes.
                     t.AddPitch(2 * kHalfPi);
                 },
                 {0, 0, 0},
                 {0, 0, 1},
                 {0, 0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(McPYRTransform, TurnsKeepAxesAtUnitLength)
{
    McAutoRefPtr<McPYRTransform> t(new McPYRTransform());
    // The turns add up to 20, 26 and -14 radians in 6000 small steps, enough for rounding errors
    // to build up in axes that were never brought back to unit length.
    for (int i = 0; i < 2000; ++i) {
        t->AddYaw(0.01f);
        t->AddPitch(0.013f);
        t->AddRoll(-0.007f);
    }
    // Taking these addresses compiles only because the getters return references.
    for (const McVector* axis : {&t->GetRight(), &t->GetUp(), &t->GetForward()}) {
        const float s = axis->mX * axis->mX + axis->mY * axis->mY + axis->mZ * axis->mZ;
        EXPECT_NEAR(s, 1.0f, 1e-5f);
    }
}

// One row of the matrix table; local is expected both from GetLocalMatrix and from TransformMatrix
// applied to the identity.
struct MatrixCase {
    std::string name;
    std::function<void(McPYRTransform&)> setUp;
    McMatrix local;
};

class PYRMatrices : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(PYRMatrices, AlignmentTimesFrame)
{
    const MatrixCase& c = GetParam();
    McAutoRefPtr<McPYRTransform> t(new McPYRTransform());
    c.setUp(*t);
    McMatrix local;
    ExpectMatrixNear(t->GetLocalMatrix(local), c.local);
    // Starting from the identity gives the local matrix whichever side it is multiplied on, so
    // this does not pin down the order of the product.
    McMatrix m = kIdentityMatrix;
    ExpectMatrixNear(t->TransformMatrix(m), c.local);
}

INSTANTIATE_TEST_SUITE_P(
    Transformations, PYRMatrices,
    ::testing::Values(MatrixCase{"New", [](McPYRTransform&) {}, kIdentityMatrix},
                      MatrixCase{"YawedAndPlaced",
                                 [](McPYRTransform& t) {
                                     t.mPosition = McPoint3d(1, 2, 3);
                                     // The rows of the result are the negated right axis (0, 0,
                                     // -1), up, forward (1, 0, 0) and the position, which the turn
                                     // leaves alone.
                                     t.AddYaw(kHalfPi);
                                 },
                                 MakeMatrix({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 2, 3, 1}})},
                      MatrixCase{"TinyDefaultShiftDropped",
                                 [](McPYRTransform& t) { t.mDefaultPosition = McPoint3d(0.000005f, 0, 0); },
                                 kIdentityMatrix},
                      MatrixCase{"DefaultShift",
                                 [](McPYRTransform& t) { t.mDefaultPosition = McPoint3d(0.1f, 0, 0); },
                                 Translation(0.1f, 0, 0)},
                      // The shift is taken along the turned frame: along the negated current right axis.
                      MatrixCase{"DefaultShiftYawed",
                                 [](McPYRTransform& t) {
                                     t.mDefaultPosition = McPoint3d(0.1f, 0, 0);
                                     t.mPosition = McPoint3d(1, 2, 3);
                                     // After the yaw the negated right axis is (0, 0, -1), so the
                                     // shift of 0.1 takes z from 3 to 2.9.
                                     t.AddYaw(kHalfPi);
                                 },
                                 MakeMatrix({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 2, 2.9f, 1}})},
                      // A model built facing +x is drawn facing the transformation's forward, +z.
                      MatrixCase{"ModelFacingX",
                                 [](McPYRTransform& t) {
                                     // The model's +x is its forward and maps to (0, 0, 1), the
                                     // first row; its +z is its right and maps to (-1, 0, 0), the
                                     // third row.
                                     t.mDefaultRight = McVector(0, 0, 1);
                                     t.mDefaultForward = McVector(1, 0, 0);
                                 },
                                 MakeMatrix({{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}})}),
    [](const auto& info) { return info.param.name; });

TEST(McPYRTransform, PointLandsAlongTurnedFrame)
{
    McAutoRefPtr<McPYRTransform> t(new McPYRTransform());
    t->mPosition = McPoint3d(1, 2, 3);
    t->AddYaw(kHalfPi);
    McMatrix local;
    // One unit ahead of the origin. The yawed forward is +x, so the point lands at (1, 2, 3) + (1,
    // 0, 0).
    McPoint3d p(0, 0, 1);
    ExpectPointNear(MrPointXMatrix(p, t->GetLocalMatrix(local)), 2, 2, 3);
}

} // namespace
