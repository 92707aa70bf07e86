/*
 * Checks the fixed transformation kinds against matrices written out by hand, then the order of
 * appending and the search by identifier. A table row pairs a factory with its expected matrix;
 * the parameterised test compares the local matrix, then the result of multiplying it onto a
 * general start. Points are row vectors, so a move sits in the last row and a matrix on the right
 * acts later.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfHUDTransformation.h"
#include "render/MfMatrixTransform.h"
#include "render/MfRotateTransform.h"
#include "render/MfScaleTransform.h"
#include "render/MfTranslateTransform.h"

#include <functional>
#include <string>

namespace {

// Sine and cosine of 45 degrees. A quaternion holds half the angle, so this value in both the y
// part and the scalar gives a turn of 90 degrees.
constexpr float kRootHalf = 0.70710678f;

// A matrix with rotation, scale, translation and a projective column, so that any mix-up of
// the product order shows.
const McMatrix kGeneral =
    MakeMatrix({{0.5f, 2, -1, 0.1f}, {3, 0.25f, 1.5f, 0}, {-2, 1, 4, 0.2f}, {7, -3, 2, 1}});

// Holds a factory and not a finished object, so the transformation is created inside its test,
// after the fixture has published its process manager.
struct FixedCase {
    std::string name;
    std::function<McTransformation*()> make;
    McMatrix local;
};

class FixedKinds : public RenderFrameTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedKinds, LocalMatrixAndAppending)
{
    const FixedCase& c = GetParam();
    McAutoRefPtr<McTransformation> t(c.make());
    McMatrix local;
    ExpectMatrixNear(t->GetLocalMatrix(local), c.local);

    McMatrix m = kGeneral;
    // The tolerance is wider because the products grow: HUDOddSize gives 7 - 320.5 = -313.5, where
    // neighbouring floats are already about 3e-5 apart.
    ExpectMatrixNear(t->TransformMatrix(m), Multiply(kGeneral, c.local), 1e-4f);

    EXPECT_TRUE(t->Process(1.0, 0.1));
    EXPECT_FALSE(t->ReplaceChild(kNoIdentifier, nullptr, 5));
    EXPECT_EQ(t->GetChannel(), nullptr);
}

McPoint2d Position(float x, float y)
{
    return McPoint2d(x, y);
}

McHUDTransformation* MakeHUD(MtLong width, MtLong height, McPoint2d position)
{
    auto* t = new McHUDTransformation(width, height);
    t->SetScreenPosition(position);
    return t;
}

// The HUD rows follow x - width / 2 and height / 2 - y, as screen y runs down. The halves are not
// truncated: 641 gives -320.5. RotateLong has z = 2, so 1 - 2 * z * z gives -7.
INSTANTIATE_TEST_SUITE_P(
    Transformations, FixedKinds,
    ::testing::Values(
        FixedCase{"Base", [] { return new McTransformation(); }, kIdentityMatrix},
        FixedCase{"Matrix", [] { return new McMatrixTransform(kGeneral); }, kGeneral},
        FixedCase{"Translate", [] { return new McTranslateTransform(McPoint3d(1, 2, 3)); },
                  Translation(1, 2, 3)},
        // A quarter turn about +y turns +z towards +x.
        FixedCase{"RotateQuarterY",
                  [] { return new McRotateTransform(McQuaternion(McVector(0, kRootHalf, 0), kRootHalf)); },
                  MakeMatrix({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}})},
        // Not normalised: used as it is.
        FixedCase{"RotateLong", [] { return new McRotateTransform(McQuaternion(McVector(0, 0, 2), 0)); },
                  MakeMatrix({{-7, 0, 0, 0}, {0, -7, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
        FixedCase{"Scale", [] { return new McScaleTransform(McPoint3d(2, 3, 4)); },
                  MakeMatrix({{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}})},
        FixedCase{"ScaleZero", [] { return new McScaleTransform(McPoint3d(0, 1, 1)); },
                  MakeMatrix({{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
        FixedCase{"HUDTopLeft", [] { return MakeHUD(640, 480, Position(0, 0)); }, Translation(-320, 240, 0)},
        FixedCase{"HUDCentre", [] { return MakeHUD(640, 480, Position(320, 240)); }, kIdentityMatrix},
        FixedCase{"HUDBottomRight", [] { return MakeHUD(640, 480, Position(640, 480)); },
                  Translation(320, -240, 0)},
        FixedCase{"HUDOddSize", [] { return MakeHUD(641, 481, Position(0, 0)); },
                  Translation(-320.5f, 240.5f, 0)},
        FixedCase{"HUDNoSize", [] { return MakeHUD(0, 0, Position(10, 20)); }, Translation(10, -20, 0)}),
    [](const auto& info) { return info.param.name; });

TEST_F(RenderFrameTest, TranslationIsAppliedAfterWhatIsAccumulated)
{
    McAutoRefPtr<McTranslateTransform> t(new McTranslateTransform(McPoint3d(1, 2, 3)));
    // A quarter turn about z (+x to +y), then the translation.
    McMatrix m = MakeMatrix({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // The point turns to (0, 1, 0) and then moves to (1, 3, 3); the reverse order would give (-2,
    // 2, 3).
    t->TransformMatrix(m);
    McPoint3d p(1, 0, 0);
    ExpectPointNear(MrPointXMatrix(p, m), 1, 3, 3);
}

TEST_F(RenderFrameTest, BaseSearchMatchesOnlyItself)
{
    const McIdentifier id(MrFourCC("arm1"));
    McAutoRefPtr<McTransformation> t(new McTransformation(id));
    // The second argument makes no difference here, while true as the third leaves the searched
    // transformation itself out.
    EXPECT_EQ(t->FindChild(id, 0, false), t);
    EXPECT_EQ(t->FindChild(id, 9, false), t);
    EXPECT_EQ(t->FindChild(id, 0, true), nullptr);
    EXPECT_EQ(t->FindChild(MrFourCC("leg1"), 9, false), nullptr);

    McAutoRefPtr<McTransformation> unnamed(new McTranslateTransform());
    EXPECT_EQ(unnamed->FindChild(kNoIdentifier, 0, false), unnamed);
}

} // namespace
