// The arm model drawn by the GL device under a display, in its bind pose and bent at the tip,
// compared with reference pictures (QUARVINE_UPDATE_REFERENCES=1 rewrites them).

#include "platform/d3d/MfD3DXMath.h"
#include "tests/gl/GLModelFixture.h"
#include "tests/gl/GLReference.h"

namespace {

using Pixels = std::vector<BYTE>;

// Both the target's side and the row length At reckons with, so the two must stay the same.
constexpr UINT kSize = 96;

class ModelFrameTest : public GLModelFixture {
protected:
    void SetUp() override { SetUpOnGL(kSize); }

    // Draws one frame from a fixed camera and returns its pixels. The bones come by copy, so the
    // caller's pose is untouched.
    Pixels DrawFrame(McDrawableModel& model, std::vector<McFastMatrix> bones)
    {
        EXPECT_EQ(mGL->BeginScene(), D3D_OK);
        mGL->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
        D3DXMATRIX view, projection;
        const D3DXVECTOR3 eye{1, 0.5f, 4}, at{1, 0.5f, 0}, up{0, 1, 0};
        D3DXMatrixLookAtRH(&view, &eye, &at, &up);
        // The angle is 60 degrees. From 4 units away the view spans 2 x 4 x tan 30, about 4.6
        // units, so a unit at z 0 covers about 21 pixels and the picture's centre is at (1, 0.5).
        D3DXMatrixPerspectiveFovRH(&projection, 1.0471976f, 1.0f, 1.0f, 50.0f);
        mGL->SetTransform(D3DTS_VIEW, &view);
        mGL->SetTransform(D3DTS_PROJECTION, &projection);
        // Unlit, so the texture's colours arrive unshaded and can be checked by number.
        mGL->SetRenderState(D3DRS_LIGHTING, FALSE);
        // Faces turned away by the pose are drawn too.
        mGL->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        EXPECT_EQ(
            model.DrawX(McAutoRefPtr<McDrawableContext>(mContext), bones.data(), MtULong(bones.size()), 1.0f),
            0u);
        EXPECT_EQ(mGL->EndScene(), D3D_OK);
        return mGL->ReadBackBuffer();
    }
};

std::array<int, 3> At(const Pixels& pixels, UINT x, UINT y)
{
    const unsigned char* p = &pixels[(std::size_t(y) * kSize + x) * 4];
    return {p[0], p[1], p[2]};
}

} // namespace

TEST_F(ModelFrameTest, BindAndBentPosesMatchTheirReferences)
{
    McAutoRefPtr<McDrawableModel> arm = McDrawableModel::Create(kArmModel);
    ASSERT_EQ(arm->Optimize(McAutoRefPtr<McDrawableContext>(mContext)), 0u);
    std::vector<McFastMatrix> bind(2);
    D3DUtil_SetIdentityMatrix(bind[0].mMatrix);
    // Both bones at identity leave the model in its bind pose.
    bind[1] = bind[0];
    const Pixels straight = DrawFrame(*arm, bind);
    // The skin's orange texture where the first quad lies; the green leaf beyond it.
    const std::array<int, 3> skin = At(straight, 30, 48);
    EXPECT_NEAR(skin[0], 0xC0, 3);
    EXPECT_NEAR(skin[1], 0x80, 3);
    EXPECT_NEAR(skin[2], 0x40, 3);
    CompareWithReference(straight, kSize, "model_bind");

    const Pixels bent = DrawFrame(*arm, BentArm(*arm->GetModelHierarchy()));
    CompareWithReference(bent, kSize, "model_bent");
    // Fails if the bones are ignored, even while the references are being rewritten.
    EXPECT_NE(straight, bent);
}
