// World sprites: their turns and placement, and what their drawing sends to the device.
#include "overlay/Hud/GfSprite.h"
#include "render/MfDrawableSwitches.h"
#include "tests/overlay/Hud/FlatPictureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds world sprites, renders them through a node and checks their matrices, the state writes in
// the order they reach the device, and the number of draws. As with HUD sprites, Render answers -1
// when done and 100 to be called again in that bucket, so tests set the priority before rendering.
// TakeStateWrites hands over the writes logged since it was last called, so it is also called just
// to empty the log before the Render under test. Turns are compared as matrices, with a tolerance.
class SpriteTest : public FlatPictureTest {
protected:
    SpriteTest() { Write("art/pic.tga", MakeTga(4, 4, 32)); }

    McAutoRefPtr<GcSprite> Make(float w = 2, float h = 4, float x = 1, float y = 2, float z = 3)
    {
        return new GcSprite(w, h, x, y, z, McFixedStringTemplate<255>("Root/art/pic"));
    }
    // A running total for the whole test, not the draws of the last Render.
    std::uint32_t Draws() const { return Count(MeDeviceCall::kDrawIndexedPrimitive); }
};

// The point is a row vector, so a matrix product applies its left factor first.
McPoint3d Apply(const McMatrix& m, McPoint3d p)
{
    return MrPointXMatrix(p, m);
}

void ExpectNear(const McMatrix& a, const McMatrix& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a[r][c], b[r][c], 1e-5f) << r << "," << c;
}

TEST_F(SpriteTest, ABuiltSpriteHoldsItsSizeCentreAndDefaults)
{
    const auto sprite = Make();
    EXPECT_EQ(sprite->GetWidth(), 2.0f);
    EXPECT_EQ(sprite->GetHeight(), 4.0f);
    EXPECT_EQ(sprite->mScale[0][0], 2.0f);
    EXPECT_EQ(sprite->mScale[1][1], 4.0f);
    EXPECT_TRUE(sprite->faceCamera);
    EXPECT_FALSE(sprite->tile);
    EXPECT_TRUE(sprite->linear);
    // Positions are given and returned relative to the middle: with (1, 1, 1) as the middle, a
    // centre at (4, 5, 6) reads back as (3, 4, 5).
    sprite->SetMiddle(1, 1, 1);
    sprite->SetPosition(McPoint3d(4, 5, 6));
    const McPoint3d p = sprite->GetPosition();
    EXPECT_EQ(p.mX, 3.0f);
    EXPECT_EQ(p.mY, 4.0f);
    EXPECT_EQ(p.mZ, 5.0f);
    sprite->SetTransparency(128);
    EXPECT_FLOAT_EQ(sprite->mTransparentValue, 128.0f / 255.0f);
    sprite->SetTransparency(510);
    EXPECT_EQ(sprite->mTransparentValue, 2.0f) << "not clamped";
    // Setting a strength does not switch transparency on; the flag has to be set separately.
    EXPECT_FALSE(sprite->mDoTransparency);
}

TEST_F(SpriteTest, TurnsAccumulateAfterEarlierOnesAndSetRotateReplacesThem)
{
    const auto a = Make();
    // Angles are in degrees, and a quarter roll takes +x to +y.
    a->Roll(90);
    const McPoint3d x = Apply(a->myRotations, McPoint3d(1, 0, 0));
    EXPECT_NEAR(x.mX, 0.0f, 1e-6f);
    EXPECT_NEAR(x.mY, 1.0f, 1e-6f);

    const auto twice = Make(), once = Make();
    twice->Roll(30);
    twice->Roll(30);
    once->Roll(60);
    ExpectNear(twice->myRotations, once->myRotations);

    const auto pitchYaw = Make(), yawPitch = Make();
    pitchYaw->Pitch(90);
    pitchYaw->Yaw(90);
    yawPitch->Yaw(90);
    yawPitch->Pitch(90);
    // Products of quarter turns hold only 0, 1 and -1, so a real difference in order is at least 1
    // and rounding cannot reach 0.5.
    EXPECT_GT(std::fabs(pitchYaw->myRotations[1][0] - yawPitch->myRotations[1][0]) +
                  std::fabs(pitchYaw->myRotations[2][1] - yawPitch->myRotations[2][1]),
              0.5f);

    const auto set = Make(), steps = Make();
    // This earlier roll must vanish: SetRotate starts afresh and then turns by pitch, yaw and
    // roll, in that order.
    set->Roll(45);
    set->SetRotate(20, 30, 40);
    steps->Pitch(20);
    steps->Yaw(30);
    steps->Roll(40);
    ExpectNear(set->myRotations, steps->myRotations);
}

TEST_F(SpriteTest, TransparencyDefersBillboardsHidesFaintOnesAndLeavesFlatOnesInPlace)
{
    const auto sprite = Make();
    sprite->mDoTransparency = true;
    // 12 / 255 is 0.047 and 13 / 255 is 0.051, so the two values stand on either side of the
    // threshold.
    sprite->SetTransparency(12);
    SetPriority(100);
    EXPECT_EQ(sprite->Render(mNode), -1);
    EXPECT_EQ(Draws(), 0u) << "below the threshold nothing is drawn";
    TakeStateWrites();

    sprite->SetTransparency(13);
    // Out of its bucket, the sprite has to return before it touches the device; a state written
    // here would leak into whatever is drawn next.
    SetPriority(0);
    EXPECT_EQ(sprite->Render(mNode), 100);
    EXPECT_TRUE(TakeStateWrites().empty());
    EXPECT_EQ(Draws(), 0u);
    SetPriority(100);
    EXPECT_EQ(sprite->Render(mNode), -1);
    EXPECT_EQ(Draws(), 1u);

    // Transparency is still on; the style alone makes the sprite draw in bucket 0 instead of
    // asking for 100.
    sprite->mStyle = k2D;
    SetPriority(0);
    EXPECT_EQ(sprite->Render(mNode), -1) << "a flat sprite draws where it is reached";
    EXPECT_EQ(Draws(), 2u);
}

TEST_F(SpriteTest, TheStatesOfEachCaseAreSetAndThePartsPutBack)
{
    const auto sprite = Make();
    sprite->FaceCamera(false);
    SetPriority(100);
    struct Case {
        bool t, a;
        MeAlphaStyle style;
        std::vector<std::string> writes;
    };
    // R27 blending, R19/R20 its factors, R15 alpha test, R25 its function, R24 its reference,
    // R60 the texture factor; stage 0: 4 alpha operation, 5 and 6 its arguments.
    const std::vector<std::string> watched = {
        "R27=", "R19=", "R20=", "R15=", "R25=", "R24=", "R60=", "T0.4=", "T0.5=", "T0.6="};
    // Each list ends with the writes that put things back: blending off, alpha test off where the
    // alpha channel is used, and argument 2 back to the texture (2) where it was the factor (3).
    // The factor 2147483648 is 128 << 24. With both flags on, operation 4 multiplies the texture's
    // alpha by the factor's.
    const Case cases[] = {
        {false,
         true,
         kBlend,
         {"R27=1", "R19=5", "R20=6", "R15=1", "R25=5", "R24=1", "T0.4=2", "T0.5=2", "R27=0", "R15=0"}},
        {false, true, kNoBlend, {"R27=1", "R19=5", "R20=6", "R15=1", "R25=7", "R24=1", "R27=0", "R15=0"}},
        {true,
         false,
         kBlend,
         {"R27=1", "R19=5", "R20=6", "T0.4=3", "T0.6=3", "R60=2147483648", "R27=0", "T0.6=2"}},
        {true,
         true,
         kBlend,
         {"R27=1", "R19=5", "R20=6", "T0.4=4", "T0.5=2", "T0.6=3", "R60=2147483648", "R27=0", "R15=0",
          "T0.6=2"}},
    };
    for (const Case& c : cases) {
        // 99 is none of the expected values, so a state left by the case before cannot pass for
        // one set by this case.
        for (const D3DRENDERSTATETYPE state :
             {D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_ALPHATESTENABLE, D3DRS_ALPHAFUNC,
              D3DRS_ALPHAREF, D3DRS_TEXTUREFACTOR})
            mDevice->SetRenderState(state, 99);
        for (const D3DTEXTURESTAGESTATETYPE state : {D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2})
            mDevice->SetTextureStageState(0, state, 99);
        sprite->mDoTransparency = c.t;
        sprite->mDoAlphaChannel = c.a;
        sprite->mAlphaStyle = c.style;
        // Set anew for each case, because rendering an alpha-tested sprite changes it to 1.
        sprite->mTransparentValue = 128.0f / 255.0f;
        TakeStateWrites();
        sprite->Render(mNode);
        std::vector<std::string> writes = TakeStateWrites();
        // Keeps the watched writes in their order. The keys end in "=", so a prefix cannot match a
        // longer state number.
        std::erase_if(writes, [&](const std::string& w) {
            return std::none_of(watched.begin(), watched.end(),
                                [&](const std::string& k) { return w.rfind(k, 0) == 0; });
        });
        EXPECT_EQ(writes, c.writes) << c.t << c.a << int(c.style);
        if (c.a && !c.t) {
            EXPECT_EQ(sprite->mTransparentValue, 1.0f) << "an alpha-tested sprite keeps full strength";
        }
    }
}

TEST_F(SpriteTest, ATintWrapsItsBytesAndIsDroppedUnderTransparency)
{
    const auto sprite = Make();
    sprite->FaceCamera(false);
    SetPriority(100);
    sprite->SetColor(1.5f, 0.0f, 0.0f, 1.0f);
    TakeStateWrites();
    sprite->Render(mNode);
    MtULong factor = 0;
    mDevice->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    EXPECT_EQ(factor, 0xFF7E0000u) << "1.5 gives the byte 126";
    const std::vector<std::string> tinted = TakeStateWrites();
    // Colour argument 2 of stage 0 is set to the texture factor; this write is the sign that a
    // tint is in use.
    EXPECT_NE(std::find(tinted.begin(), tinted.end(), "T0.3=3"), tinted.end());

    sprite->mDoTransparency = true;
    sprite->Render(mNode);
    const std::vector<std::string> faded = TakeStateWrites();
    EXPECT_EQ(std::find(faded.begin(), faded.end(), "T0.3=3"), faded.end()) << "no tint while transparent";

    // With the switch on, the special colour fills the whole factor, so its zero alpha byte
    // replaces the fade's strength.
    McDrawableSwitches::sUseSpecialLightColor = true;
    McDrawableSwitches::sSpecialLightColor = 0x00800000u;
    sprite->Render(mNode);
    // The switch is static and would otherwise stay on for later tests.
    McDrawableSwitches::sUseSpecialLightColor = false;
    mDevice->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    EXPECT_EQ(factor, 0x00800000u) << "the special colour replaces the alpha byte too";
}

TEST_F(SpriteTest, BillboardsFaceTheCameraAndTilesKeepTheirPlaceAboutTheMiddle)
{
    // A camera turned a quarter about y: its right axis is world -z.
    mCamera->mViewMatrix = McMatrix(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1);
    // The transpose of the view's rotation, which for a pure turn is its inverse: it takes camera
    // axes to world axes, (1, 0, 0) to (0, 0, -1).
    const McMatrix b(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    SetPriority(100);
    const auto sprite = Make(2, 4, 5, 6, 7);
    // Set to the opposite winding first, so that the value read later must come from Render.
    mDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    sprite->Render(mNode);
    D3DMATRIX w = World();
    // Its width lies along the camera's right axis.
    EXPECT_NEAR(w._11, 0.0f, 1e-6f);
    EXPECT_NEAR(w._13, -2.0f, 1e-6f);
    EXPECT_NEAR(w._22, 4.0f, 1e-6f);
    EXPECT_EQ(w._41, 5.0f);
    EXPECT_EQ(w._43, 7.0f);
    DWORD cull = 0;
    mDevice->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ(cull, DWORD(D3DCULL_CCW)) << "counter-clockwise after any billboard";

    sprite->SetTile(true);
    sprite->SetMiddle(1, 1, 1);
    sprite->Render(mNode);
    w = World();
    // The centre (5, 6, 7) lies (4, 5, 6) from the middle. Turned with the camera that is (6, 5,
    // -4), so the tile stands at (7, 6, -3).
    const McPoint3d offset = Apply(b, McPoint3d(4, 5, 6));
    EXPECT_NEAR(w._41, 1 + offset.mX, 1e-5f);
    EXPECT_NEAR(w._42, 1 + offset.mY, 1e-5f);
    EXPECT_NEAR(w._43, 1 + offset.mZ, 1e-5f);

    sprite->FaceCamera(false);
    sprite->Render(mNode);
    w = World();
    EXPECT_EQ(w._41, 5.0f) << "a tile that does not face the camera stands at its own centre";
    EXPECT_EQ(w._11, 2.0f);
}

TEST_F(SpriteTest, AMissingPictureIsLoggedOnceAndNothingIsDrawn)
{
    const int before = LogLines("Sprite picture not found: Root/art/none");
    const McAutoRefPtr<GcSprite> sprite =
        new GcSprite(1, 1, 0, 0, 0, McFixedStringTemplate<255>("Root/art/none"));
    EXPECT_EQ(LogLines("Sprite picture not found: Root/art/none"), before + 1);
    sprite->FaceCamera(false);
    EXPECT_EQ(sprite->Render(mNode), -1);
    EXPECT_EQ(Draws(), 0u);

    // A sprite built without arguments becomes drawable once it has a texture. The total of 1
    // below also shows that the missing picture added no draw.
    const McAutoRefPtr<GcSprite> bare = new GcSprite;
    bare->SetTexture(McFixedStringTemplate<255>("Root/art/pic"));
    bare->SetDimensions(0, 0);
    bare->FaceCamera(false);
    EXPECT_EQ(bare->Render(mNode), -1);
    EXPECT_EQ(Draws(), 1u) << "a sprite of no size still draws its quad";
}

} // namespace
