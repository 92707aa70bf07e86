// HUD sprites: placement in screen pixels and the states of their drawing.
#include "overlay/Hud/GfHudSprite.h"
#include "tests/overlay/Hud/FlatPictureTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds HUD sprites from pixel rectangles, renders them on the test's device and reads back
// matrices, states and draw counts. The constructor writes the picture first, since Make builds a
// sprite that looks it up by path. SetPriority chooses the bucket Render finds itself in: a result
// of -1 means the sprite is done with, 100 that it has drawn nothing yet and waits for bucket 100.
class HudSpriteTest : public FlatPictureTest {
protected:
    HudSpriteTest() { Write("art/hud.tga", MakeTga(4, 4, 32)); }

    McAutoRefPtr<GcHudSprite> Make(float x1, float y1, float x2, float y2)
    {
        return new GcHudSprite(x1, y1, x2, y2, McFixedStringTemplate<255>("Root/art/hud"));
    }
    DWORD State(D3DRENDERSTATETYPE state) const
    {
        DWORD value = 0;
        mDevice->GetRenderState(state, &value);
        return value;
    }
    DWORD Stage(D3DTEXTURESTAGESTATETYPE type) const
    {
        DWORD value = 0;
        mDevice->GetTextureStageState(0, type, &value);
        return value;
    }
};

// Where the world matrix takes a corner of the unit quad.
void ExpectCorner(const D3DMATRIX& w, float u, float v, float x, float y)
{
    // A row vector (u, v, 0, 1) times the matrix, so the third row drops out. For the left edge
    // below, -0.5 * 672 + 323 = -13.
    EXPECT_NEAR(u * w._11 + v * w._21 + w._41, x, 1e-3f);
    EXPECT_NEAR(u * w._12 + v * w._22 + w._42, y, 1e-3f);
}

TEST_F(HudSpriteTest, ItsPictureCoversTheRectangleFromTopLeftToBottomRight)
{
    // The width is 659 + 13 = 672, the height 502 + 10 = 512 and the centre (323, 246).
    const auto sprite = Make(-13, -10, 659, 502);
    EXPECT_EQ(sprite->mScale._11, 672.0f);
    EXPECT_EQ(sprite->mScale._22, 512.0f);
    EXPECT_EQ(sprite->mTranslate._41, 323.0f);
    EXPECT_EQ(sprite->mTranslate._42, 246.0f);
    EXPECT_EQ(sprite->mTranslate._43, -7499.0f);
    EXPECT_EQ(sprite->mHalfWidth, 336.0f);
    SetPriority(0);
    EXPECT_EQ(sprite->Render(mNode), -1);
    EXPECT_EQ(Count(MeDeviceCall::kDrawIndexedPrimitive), 1u);
    // The top edge is v = 0.5, so the world matrix has to turn y over: 0.5 * -512 + 246 = -10,
    // although mScale._22 is +512.
    ExpectCorner(World(), -0.5f, 0.5f, -13, -10);
    ExpectCorner(World(), 0.5f, -0.5f, 659, 502);

    sprite->SetZDepth(0.2f);
    sprite->SetPosition(0, 0, 64, 32);
    EXPECT_EQ(sprite->mTranslate._41, 32.0f);
    EXPECT_EQ(sprite->mTranslate._42, 16.0f);
    EXPECT_EQ(sprite->mTranslate._43, -7499.0f) << "the depth placed is fixed";
    EXPECT_EQ(sprite->mHalfHeight, 16.0f);
}

TEST_F(HudSpriteTest, TransparencyAndAlphaChannelWaitForTheTransparentBucket)
{
    const auto sprite = Make(0, 0, 8, 8);
    sprite->mDoTransparency = true;
    sprite->SetTransparency(128);
    SetPriority(0);
    EXPECT_EQ(sprite->Render(mNode), 100);
    EXPECT_EQ(Count(MeDeviceCall::kDrawIndexedPrimitive), 0u);
    SetPriority(100);
    EXPECT_EQ(sprite->Render(mNode), -1);
    EXPECT_EQ(State(D3DRS_TEXTUREFACTOR), 128u << 24);
    EXPECT_EQ(Stage(D3DTSS_ALPHAOP), DWORD(D3DTOP_SELECTARG2));
    EXPECT_EQ(Stage(D3DTSS_ALPHAARG2), DWORD(D3DTA_TEXTURE)) << "put back after the draw";

    sprite->mDoTransparency = false;
    sprite->mDoAlphaChannel = true;
    // At 255 the alpha reference is 1, at 254 already 0. With the greater-than test, 0 rejects
    // only wholly clear pixels.
    sprite->SetTransparency(255);
    sprite->Render(mNode);
    EXPECT_EQ(State(D3DRS_ALPHAREF), 1u);
    sprite->SetTransparency(254);
    sprite->Render(mNode);
    EXPECT_EQ(State(D3DRS_ALPHAREF), 0u);
    EXPECT_EQ(State(D3DRS_ALPHAFUNC), DWORD(D3DCMP_GREATER));
}

TEST_F(HudSpriteTest, ATintAndPointFilteringReachTheDevice)
{
    const auto sprite = Make(0, 0, 8, 8);
    sprite->McSprite::SetColor(1.5f, 0.0f, 0.0f, 1.0f);
    sprite->SetLinear(false);
    // Differs from the stage's default, so putting back a constant instead of the saved argument
    // would show.
    mDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    SetPriority(0);
    sprite->Render(mNode);
    // 1.5 * 255 is cut to 382, whose low byte is 126 or 0x7E: the tint wraps instead of stopping
    // at 255.
    EXPECT_EQ(State(D3DRS_TEXTUREFACTOR), 0xFF7E0000u);
    EXPECT_EQ(Stage(D3DTSS_COLORARG2), DWORD(D3DTA_DIFFUSE)) << "the tint's argument is put back";
    EXPECT_EQ(Stage(D3DTSS_MINFILTER), DWORD(D3DTEXF_POINT));
    EXPECT_EQ(Stage(D3DTSS_MAGFILTER), DWORD(D3DTEXF_POINT));
}

TEST_F(HudSpriteTest, AMissingPictureIsLoggedAndNotDrawn)
{
    // Counted before construction, because the constructor is what logs; Render then adds no draw.
    const int before = LogLines("Sprite picture not found: Root/art/gone");
    const McAutoRefPtr<GcHudSprite> sprite =
        new GcHudSprite(0, 0, 8, 8, McFixedStringTemplate<255>("Root/art/gone"));
    EXPECT_EQ(LogLines("Sprite picture not found: Root/art/gone"), before + 1);
    EXPECT_EQ(sprite->Render(mNode), -1);
    EXPECT_EQ(Count(MeDeviceCall::kDrawIndexedPrimitive), 0u);
}

} // namespace
