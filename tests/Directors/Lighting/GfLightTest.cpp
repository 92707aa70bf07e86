// The animated lights: their constructors' intensities and the per-frame steps of each style.
#include "Directors/Lighting/GfLight.h"
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "foundation/MfRandom.h"
#include "overlay/GfRenderNodeGroup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives lights one Process call at a time and checks position, intensity, colour and frame
// counter after each. The helpers build identifiers and point lights; the fixture fixes the random
// seed and supplies a hero at (10, 20, 30), which the circling lights take as their centre once it
// is put in GcGame::sRuk. The hero pointer, the strike point and the light director are static and
// shared by the tests, so each test sets what it needs. The last test also needs the director's
// groups, and takes them down itself.
McIdentifier Id(const char* name)
{
    MtULong code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | MtUInt8(name[i]);
    return McIdentifier(code);
}

McAutoRefPtr<GcLight> PointLight(GeLightStyle style, float intensity = 1.0f)
{
    return new GcLight(kWhiteRGBAFloats, intensity, {1, 2, 3}, style, kAttenuationLinear, 10.0f);
}

void ExpectAt(const GcLight& light, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(light.GetPosition().mX, x, 1e-5) << what;
    EXPECT_NEAR(light.GetPosition().mY, y, 1e-5) << what;
    EXPECT_NEAR(light.GetPosition().mZ, z, 1e-5) << what;
}

class LightStyleTest : public ::testing::Test {
protected:
    LightStyleTest()
    {
        // Flicker and lightning draw random numbers; a fixed seed makes every run see the same
        // sequence.
        MrSetRandomSeed(12345, McIdentifier(0));
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(Id("Cnt1"), 0);
        mHero->mMoveInterpreter->mPosition = McPoint3d(10, 20, 30);
    }
    // The static pointer outlives the fixture, so it is cleared before mHero goes.
    ~LightStyleTest() override { GcGame::sRuk = nullptr; }

    McAutoRefPtr<GcRuk> mHero = new GcRuk;
};

TEST(LightConstruction, IntensitiesByKind)
{
    struct Case {
        McAutoRefPtr<GcLight> light;
        // The constructor does not keep the given intensity in every case. A point light of 1.0
        // shines at 1.2 and the flicker test's 2.0 at 2.4, a factor of 1.2, but 0.9 stays 0.9. A
        // spot light follows another rule, and its 0 stays 0.
        float shines;
        GeLightStyle style;
    };
    const Case cases[] = {
        {PointLight(kLS_Local, 1.0f), 1.2f, kLS_Local},
        {PointLight(kLS_Flicker, 0.9f), 0.9f, kLS_Flicker},
        {new GcLight(kWhiteRGBAFloats, 1.0f, McPoint3d(0, -1, 0)), 1.2f, kLS_Constant},
        {new GcLight(kWhiteRGBAFloats, 1.5f, {}, McVector(0, -1, 0), 10, 20, 5), 1.0f, kLS_Spot},
        {new GcLight(kWhiteRGBAFloats, -0.3f, {}, McVector(0, -1, 0), 10, 20, 5), -1.9f, kLS_Spot},
        {new GcLight(kWhiteRGBAFloats, 0.0f, {}, McVector(0, -1, 0), 10, 20, 5), 0.0f, kLS_Spot},
        {new GcLight(kWhiteRGBAFloats), 1.0f, kLS_Constant},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.light->mIntensity, c.shines);
        EXPECT_EQ(c.light->mStyle, c.style);
        EXPECT_EQ(c.light->mID, kNoIdentifier);
    }
    // A projectile counts its frames up from 0, which the projectile test relies on; a local light
    // starts at 1.
    EXPECT_EQ(PointLight(kLS_Projectile)->mFrameCounter, 0u);
    EXPECT_EQ(PointLight(kLS_Local)->mFrameCounter, 1u);
}

TEST_F(LightStyleTest, OrbitAndSineCircleTheHeroAndRestartAtExactlyZero)
{
    GcGame::sRuk = mHero;
    McAutoRefPtr<GcLight> orbit = PointLight(kLS_Orbit);
    // 6.2 + 0.1 = 6.3 passes a full turn of about 6.283. The angle must then be exactly 0, not the
    // remainder of 0.017, which puts the light at x = 10 + 1.5 and y = 20 + 3.
    orbit->mAngle = 6.2f;
    orbit->mAngleStep = 0.1f;
    orbit->Process(0, 0, nullptr);
    EXPECT_EQ(orbit->mAngle, 0.0f);
    ExpectAt(*orbit, 11.5f, 23.0f, 30.0f, "orbit after the turn: radius 1.5, height 3");

    // A sine light of period 4 frames, radius 2, height 1: a quarter turn in depth, an eighth
    // to the side per frame.
    McAutoRefPtr<GcLight> sine = PointLight(kLS_Sine);
    sine->SetOrbit(4.0f, 2.0f, 1.0f);
    // The angle is now a quarter turn: x is 10 + 2 * cos(45 degrees) and z is 30 + 2 * sin(90
    // degrees). The next frames use 90 and 180 degrees, then 135 and 270.
    sine->Process(0, 0, nullptr);
    ExpectAt(*sine, 10.0f + 1.4142135f, 21.0f, 32.0f, "first frame");
    sine->Process(0, 0, nullptr);
    ExpectAt(*sine, 10.0f, 21.0f, 30.0f, "second frame");
    sine->Process(0, 0, nullptr);
    ExpectAt(*sine, 10.0f - 1.4142135f, 21.0f, 28.0f, "third frame");

    // Periods that are no periods, and lights that do not circle, keep what they have.
    for (float period : {0.0f, INFINITY})
        sine->SetOrbit(period, 9.0f, 9.0f);
    EXPECT_EQ(sine->mRadius, 2.0f);
    McAutoRefPtr<GcLight> plain = PointLight(kLS_Local);
    plain->SetOrbit(10.0f, 9.0f, 9.0f);
    EXPECT_EQ(plain->mRadius, 1.5f);
    orbit->SetOrbit(10.0f, 4.0f, 5.0f);
    EXPECT_FLOAT_EQ(orbit->mAngleStep, 0.62831855f);
    EXPECT_GE(orbit->mAngle, 0.0f);
    EXPECT_LT(orbit->mAngle, GcLight::kTwoPi);

    // Without a hero nothing moves; switched off, nothing animates.
    GcGame::sRuk = nullptr;
    for (GcLight* light : {static_cast<GcLight*>(orbit), static_cast<GcLight*>(sine)})
        light->Process(0, 0, nullptr);
    ExpectAt(*sine, 10.0f - 1.4142135f, 21.0f, 28.0f, "no hero");
    // With the hero back, only the switch can be what holds the light still.
    GcGame::sRuk = mHero;
    sine->SetActive(false);
    sine->Process(0, 0, nullptr);
    ExpectAt(*sine, 10.0f - 1.4142135f, 21.0f, 28.0f, "switched off");
}

TEST_F(LightStyleTest, FlickerStaysWithinItsBoundsAndKeepsFlickering)
{
    McAutoRefPtr<GcLight> light = PointLight(kLS_Flicker, 2.0f);
    EXPECT_FLOAT_EQ(light->mIntensity, 2.4f);
    light->Process(0, 0, nullptr);
    // Exact equality holds because the cap assigns 1.3 itself.
    EXPECT_EQ(light->mIntensity, 1.3f) << "the first step starts from 2.4 and is capped";
    int changes = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const float before = light->mIntensity;
        light->Process(0, 0, nullptr);
        EXPECT_GE(light->mIntensity, 0.4f);
        EXPECT_LE(light->mIntensity, 1.3f);
        changes += light->mIntensity != before;
        EXPECT_LE(light->mFrameCounter, 4u) << "a hold of 0 never wraps to 65,535 frames";
    }
    // The bounds alone would also pass for a light stuck at one value, so the changes are counted
    // too.
    EXPECT_GT(changes, 100);
}

TEST_F(LightStyleTest, LightningFlashesBlueAtTheSharedPointThenGoesDark)
{
    // The strike point is shared by all lights, so a known start is set before the first flash.
    GcLight::sStrikePoint = kZeroPoint3d;
    McAutoRefPtr<GcLight> light = PointLight(kLS_Lightning);
    light->Process(0, 0, nullptr);
    EXPECT_TRUE(light->mFlashOn);
    EXPECT_EQ(light->mLight.Diffuse.b, 1.0f) << "blue 0.5 at intensity 2";
    EXPECT_EQ(light->mLight.Diffuse.r, 0.0f);
    ExpectAt(*light, 0, 0, 0, "the first flash strikes at the origin");
    int frames = 0;
    // The limit of ten turns makes a flash that never ends fail the next check instead of hanging
    // the test.
    while (light->mFlashOn && frames++ < 10)
        light->Process(0, 0, nullptr);
    EXPECT_FALSE(light->mFlashOn);
    EXPECT_FLOAT_EQ(light->mLight.Diffuse.b, 0.0005f);
    EXPECT_FLOAT_EQ(light->mIntensity, 0.01f);
    // Long pauses move the shared point within the sky's bounds.
    for (int frame = 0; frame < 5000; ++frame)
        light->Process(0, 0, nullptr);
    EXPECT_NE(GcLight::sStrikePoint.mY, 0.0f);
    EXPECT_GE(GcLight::sStrikePoint.mY, 200.0f);
    EXPECT_LE(GcLight::sStrikePoint.mY, 1000.0f);
    EXPECT_LE(std::fabs(GcLight::sStrikePoint.mX), 1000.0f);
}

TEST_F(LightStyleTest, ProjectileChangesOnEightFramesThenHidesItself)
{
    GcGame::sMainStaticLightNode = new GcRenderNodeGroup;
    GcGame::sMainMovingLightNode = new GcRenderNodeGroup;
    // The game's two light nodes must exist first, as Init hangs the director's groups under them.
    GcLightDirector::Init();
    GcLightDirector::AddPointLight(Id("proj"), kWhiteRGBAFloats, 1.0f, {}, kLS_Projectile, kAttenuationLinear,
                                   5);
    GcLightDirector::Show(Id("proj"));
    // Showing the light is followed by a choice of the nearest ones, after which it hangs in the
    // moving group.
    GcLightDirector::GetNearest({});
    ASSERT_EQ(GcLightDirector::sMovingLightNode->size(), 1u);
    GcLight* light = GcLightDirector::GetLight(Id("proj"));
    for (int frame = 1; frame <= 8; ++frame) {
        light->Process(0, 0, nullptr);
        EXPECT_EQ(light->mFrameCounter, frame);
        EXPECT_LE(light->mIntensity, 1.0f + 0.3f);
        EXPECT_GE(light->mIntensity, 1.0f - 0.3f);
    }
    EXPECT_EQ(GcLightDirector::sCurAreaLightIDs.size(), 1u);
    // The ninth step takes the light out of the area list and the drawn group, but its
    // registration stays, so the pointer is still good for the check below.
    light->Process(0, 0, nullptr);
    EXPECT_TRUE(GcLightDirector::sCurAreaLightIDs.empty());
    EXPECT_TRUE(GcLightDirector::sMovingLightNode->empty());
    EXPECT_EQ(GcLightDirector::GetLight(Id("proj")), light) << "hidden, still registered";
    // The director is taken down while the game's nodes still exist; the nodes are let go
    // afterwards.
    GrInitLightDirector(true);
    GcGame::sMainStaticLightNode = nullptr;
    GcGame::sMainMovingLightNode = nullptr;
}

} // namespace
