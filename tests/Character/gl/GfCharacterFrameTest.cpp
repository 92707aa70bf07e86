// Characters posed by their animation pass and drawn by their own drawing under a display: the
// arm model bending at its tip, half-way through its animation, turned and placed by its move
// interpreter; and the sample creature built from its archive, at a fixed time of its walk,
// standing on the ground over its sprite shadow, and on a ramp over its stencil shadow.
// Each is compared with a reference picture (QUARVINE_UPDATE_REFERENCES=1 rewrites them).

#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfShadow.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"
#include "platform/d3d/MfD3DXMath.h"
#include "render/MfDeviceOptions.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfScreen.h"
#include "tests/gl/GLModelFixture.h"
#include "tests/support/MfReferenceImage.h"
#include "tools/anim/MfAnimationWriter.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/sample/MfSampleShadow.h"

#include <cmath>
#include <functional>

namespace {

constexpr UINT kSize = 96;
constexpr McIdentifier kBend{MrFourCC("bend")};

class CharacterFrameTest : public GLModelFixture {
protected:
    void SetUp() override
    {
        SetUpOnGL(kSize);
        if (!mGL)
            return;
        // The arm with its tip bone named as a plain rig's first dummy, so the character's bone
        // tables find both bones.
        McXModelData arm = MrArmModel();
        arm.mFrames[0].mMeshes[0].mSkin[1].mBone = "Dummy01";
        Write("chars/hero/Xs/arm.x", MrXWriteModel(arm, MeXFileForm::kBinary));
        // One second: the tip turns a quarter about z.
        const auto key = [](MtUInt16 time, double angle) {
            return MtAnimQuatKey{time, 0, 0, MtInt16(std::lround(std::sin(angle / 2) * 32767.0)),
                                 MtInt16(std::lround(std::cos(angle / 2) * 32767.0))};
        };
        MtAnimation bend{60, {}};
        bend.mTracks.push_back({1, {key(0, 0.0), key(60, 1.5707963)}, {}, {}});
        Write("chars/hero/Anims/bend.bkd", MrWriteBKD(bend));
        McGraphicsDriver::mpContext = McAutoRefPtr<McDrawableContext>(mContext);
    }
    void TearDown() override
    {
        McGraphicsDriver::mpContext = nullptr;
        McModelHierarchy::FlushCache();
        GLModelFixture::TearDown();
    }

    // Draws the character lit by white ambient light only, seen from eye toward at, after
    // whatever before draws and before whatever after draws, and compares the frame with the
    // reference of that name; lighting is put back as it was.
    void DrawAndCompare(GcCharacter& character, D3DXVECTOR3 eye, D3DXVECTOR3 at, const char* name,
                        const std::function<void()>& after = {}, const std::function<void()>& before = {})
    {
        ASSERT_EQ(mGL->BeginScene(), D3D_OK);
        mGL->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF203040, 1.0f, 0);
        D3DXMATRIX view, projection;
        const D3DXVECTOR3 up{0, 1, 0};
        D3DXMatrixLookAtRH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovRH(&projection, 1.0471976f, 1.0f, 1.0f, 50.0f);
        mGL->SetTransform(D3DTS_VIEW, &view);
        mGL->SetTransform(D3DTS_PROJECTION, &projection);
        mGL->SetRenderState(D3DRS_LIGHTING, FALSE);
        mGL->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
        mGL->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        if (before)
            before();
        EXPECT_EQ(character.Render(), -1);
        DWORD lighting = TRUE;
        mGL->GetRenderState(D3DRS_LIGHTING, &lighting);
        EXPECT_EQ(lighting, DWORD(FALSE));
        if (after)
            after();
        ASSERT_EQ(mGL->EndScene(), D3D_OK);
        const std::vector<BYTE> pixels = mGL->ReadBackBuffer();
        MrExpectLikeReference(
            McTestPicture{kSize, kSize, std::vector<std::uint8_t>(pixels.begin(), pixels.end())},
            std::string(QUARVINE_FIXTURES) + "/gl/" + name + ".png", std::string(name) + ".actual.png");
    }
};

} // namespace

TEST_F(CharacterFrameTest, AnimatedCharacterMatchesItsReference)
{
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mpModel = McDrawableModel::Create(kArmModel);
    ASSERT_EQ(character->mpModel->Optimize(McAutoRefPtr<McDrawableContext>(mContext)), 0u);
    character->mNumMatrices = 2;
    character->mMatrixList.resize(2);
    character->mMatrixMapTable.assign(GcCharacter::kNumBoneSlots, 0);
    for (MtULong slot = 0; slot < GcCharacter::kNumBoneSlots; ++slot)
        character->mMatrixMapTable[slot] = slot < 2 ? MtLong(slot) : -1;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt9"), 0);
    GcCharacterMoveInterpreter& interpreter = *character->mMoveInterpreter;
    interpreter.mZirivuv = new GcZorvZirivuv("Root/chars/hero/Anims/");
    interpreter.mZirivuv->LoadAnimation(0, kBend);
    interpreter.mZirivuv->SwitchAnimation(kBend, false, true);
    interpreter.mPosition = McPoint3d(0.5f, 0.0f, 0.0f);
    interpreter.mEulerAngles = McPoint3d(0.0f, 0.3f, 0.0f);
    // The first pass poses time 0 and moves on half a second; the second poses that.
    character->Animate(0.0, 0.5);
    character->Animate(0.5, 0.5);
    DrawAndCompare(*character, {1, 3.5f, 1}, {1, 0, -0.5f}, "character_bend");
}

TEST_F(CharacterFrameTest, SampleCreatureWalkMatchesItsReference)
{
    Write("Data/Characters/grub.blk", MrSampleCharacterArchive());
    const McIdentifier kind{kSampleCharacterKind};
    McAutoRefPtr<GcCharacter> grub =
        new GcCharacter("grub", kind, MrFourCC("are1"), kNoInput, MrFourCC("gr09"), nullptr);
    ASSERT_TRUE(grub->mpModel);
    ASSERT_FALSE(grub->mMatrixList.empty());
    GcCharacterMoveInterpreter& interpreter = *grub->mMoveInterpreter;
    interpreter.SwitchAnimation(MrFourCC("walk"), false, true);
    interpreter.mPosition = McPoint3d(0.0f, 0.0f, 0.0f);
    interpreter.mEulerAngles = McPoint3d(0.0f, 0.6f, 0.0f);
    // Two passes of 0.3 s: the second poses the walk at 0.3 s.
    grub->Animate(0.0, 0.3);
    grub->Animate(0.3, 0.3);
    DrawAndCompare(*grub, {0, 2.5f, 6}, {0, 1.5f, 0}, "character_walk");
}

TEST_F(CharacterFrameTest, SampleCreatureCastsItsShadowOnTheGround)
{
    Write("Data/Characters/grub.blk", MrSampleCharacterArchive());
    Write("Data/Art/shadow0000.tga", MrSampleShadowTexture());
    GcGame::sMainNoLightNode = new GcRenderNodeGroup;
    GcNoLightDirector::Init();
    const McIdentifier controller{MrFourCC("gr09")};
    {
        McAutoRefPtr<GcCharacter> grub = new GcCharacter("grub", McIdentifier(kSampleCharacterKind),
                                                         MrFourCC("are1"), kNoInput, controller, nullptr);
        ASSERT_TRUE(grub->mMotionSystem);
        grub->mShadowSpriteDim = 2.4f;
        grub->SetShadowType(GcCharacter::SPRITE_SHADOW);
        // Standing on level ground: the shadow lies just above the ground point below it.
        grub->mMotionSystem->mOnGround = true;
        grub->mMotionSystem->mGroundPointBelow = McPoint3d(0.0f, 0.0f, 0.0f);
        grub->mMoveInterpreter->mEulerAngles = McPoint3d(0.0f, 0.6f, 0.0f);
        grub->Animate(0.0, 0.0);

        McRenderNode* shadow = GcNoLightDirector::Get(controller, kNoIdentifier);
        ASSERT_NE(shadow, nullptr);
        const McAutoRefPtr<McRenderer> renderer = new McRenderer;
        McRendererDirector::sCurrentRenderer = renderer;
        DrawAndCompare(*grub, {0, 3.0f, 6}, {0, 1.0f, 0}, "character_shadow",
                       [&] { renderer->Render(shadow); });
        McRendererDirector::sCurrentRenderer = nullptr;
    }
    GrInitNoLightDirector(true);
    GcGame::sMainNoLightNode = nullptr;
    McDrawableTexture::FlushCache();
}

// Unlit triangles in one colour, placed as given.
void DrawTriangles(IDirect3DDevice8& device, const std::vector<D3DXVECTOR3>& corners, D3DCOLOR colour)
{
    struct MtVertex {
        D3DXVECTOR3 at;
        D3DCOLOR colour;
    };
    std::vector<MtVertex> vertices;
    for (const D3DXVECTOR3& corner : corners)
        vertices.push_back({corner, colour});
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    device.SetTransform(D3DTS_WORLD, &identity);
    device.SetTexture(0, nullptr);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device.SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    EXPECT_EQ(device.DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(vertices.size() / 3), vertices.data(),
                                     sizeof(MtVertex)),
              D3D_OK);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
}

TEST_F(CharacterFrameTest, SampleCreatureCastsItsStencilShadowOnARamp)
{
    Write("Data/Characters/grub.blk", MrSampleCharacterArchive());
    // The darkening quad covers the screen's resolution.
    MrInitScreenManager(false);
    McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(float(kSize), float(kSize));
    McDeviceOptions::sStencilCaps = true;
    GcShadow::Init();
    ASSERT_TRUE(GcShadow::IsCapable());
    const McAutoRefPtr<GcRuk> hero = new GcRuk;
    GcGame::sRuk = hero;
    const McIdentifier controller{MrFourCC("gr09")};
    {
        McAutoRefPtr<GcCharacter> grub = new GcCharacter("grub", McIdentifier(kSampleCharacterKind),
                                                         MrFourCC("are1"), kNoInput, controller, nullptr);
        ASSERT_TRUE(GcModelDirector::Insert(grub, controller));
        // Without a shadow model of its own the body casts the shadow.
        ASSERT_EQ(grub->mpShadowModel, grub->mpModel);
        grub->SetShadowType(GcCharacter::MODEL_SHADOW);
        ASSERT_EQ(grub->mShadowType, GcCharacter::MODEL_SHADOW);
        grub->mMoveInterpreter->mEulerAngles = McPoint3d(0.0f, 0.6f, 0.0f);
        grub->Animate(0.0, 0.0);
        // Its drawing queues its shadow for the next frame, drawn before the characters.
        ASSERT_EQ(mGL->BeginScene(), D3D_OK);
        EXPECT_EQ(grub->Render(), -1);
        ASSERT_EQ(mGL->EndScene(), D3D_OK);
        ASSERT_EQ(GcShadow::sCount, 1u);

        // Level ground, and a ramp rising from just beside the creature's feet: the shadow,
        // flattened onto the level through its feet along the light, darkens the ground and the
        // foot of the ramp.
        const auto ground = [&] {
            DrawTriangles(*mGL,
                          {{-6, 0, -6},
                           {0.4f, 0, -6},
                           {0.4f, 0, 6},
                           {-6, 0, -6},
                           {0.4f, 0, 6},
                           {-6, 0, 6},
                           {0.4f, 0, -6},
                           {6, 2.8f, -6},
                           {6, 2.8f, 6},
                           {0.4f, 0, -6},
                           {6, 2.8f, 6},
                           {0.4f, 0, 6}},
                          0xFFB0A080);
            GcShadow::Render();
        };
        DrawAndCompare(*grub, {0, 6.0f, 7}, {0.5f, 0.5f, 0}, "character_stencil_shadow", {}, ground);
        GcShadow::Reset();
        GcModelDirector::Remove(controller);
    }
    GcGame::sRuk = nullptr;
    GcShadow::Exit();
    GcShadow::sCapable = false;
    McDeviceOptions::sStencilCaps = false;
    MrInitScreenManager(true);
}

TEST_F(CharacterFrameTest, SampleCreatureMorphHalfWayMatchesItsReference)
{
    Write("Data/Characters/grub.blk", MrSampleCharacterArchive());
    const McIdentifier kind{kSampleCharacterKind};
    McAutoRefPtr<GcCharacter> grub =
        new GcCharacter("grub", kind, MrFourCC("are1"), kNoInput, MrFourCC("gr09"), nullptr);
    ASSERT_TRUE(grub->mHasTargetMorph);
    grub->mMoveInterpreter->mEulerAngles = McPoint3d(0.0f, 0.6f, 0.0f);
    // Half-way from the low pyramid to the tall one.
    grub->MorphCharacter(0, 1, 1.0f, false);
    grub->ProcessMorph(0.5);
    grub->Animate(0.0, 0.5);
    DrawAndCompare(*grub, {0, 2.5f, 6}, {0, 1.0f, 0}, "character_morph");
}
