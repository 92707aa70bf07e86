// The hero's aim and shot over the sample creature, seen through the game camera and drawn on
// the GL device as the game's groups draw them: the targeting reticle resting on the creature
// it names, and an elemental shot in flight past it trailing its ring and its sparks. Each is
// compared with a reference picture (QUARVINE_UPDATE_REFERENCES=1 rewrites them).
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfSpriteProjectile.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFunc.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "overlay/Particles/GfParticle.h"
#include "overlay/Particles/GfParticleRender.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfCameraDirector.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableModel.h"
#include "render/MfDrawableTexture.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "tests/Area/EmitterTestSupport.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/gl/GLReference.h"
#include "tests/render/ModelTestSupport.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfEmitterTableWriter.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleCharacter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr UINT kSize = 128;
constexpr DWORD kBackground = 0xFF203040;
constexpr McIdentifier kGrub{MrFourCC("gr09")};
constexpr McIdentifier kShot{MrFourCC("shot")};
constexpr double kStep = 1.0 / 30.0;

// A particle each interval where the emitter stands, of the size, living the life, fading from
// the first colour to the second.
GtEmitterClass Trail(MtULong id, float interval, float size, float life, std::array<float, 4> from,
                     std::array<float, 4> to)
{
    GtEmitterClass c = MrEmitterClass(id, id, 24);
    c.particleSize = 16;
    c.maxParticles = 64;
    c.initList = {{51, {E(4), K(interval)}},
                  {51, {E(5), K(0)}},
                  {52, {E(15), N(from[0]), N(from[1]), N(from[2]), N(from[3])}},
                  {52, {E(16), N(to[0]), N(to[1]), N(to[2]), N(to[3])}}};
    c.processList = {{20, {E(4), E(5), N(0)}}};
    c.particleInitList = {
        {93, {P(0), E(0)}}, {51, {P(3), K(size)}}, {51, {P(5), K(life)}}, {92, {P(4), E(15)}}};
    c.particleProcessList = {{135, {P(5), P(4), E(15), E(16), K(life), K(0)}}, {33, {P(5)}}};
    return c;
}

// The shot's ring: pale blue rings left along the way, fading out in a third of a second.
GtEmitterClass Ring()
{
    return Trail(16, 0.02f, 1.2f, 0.3f, {150, 200, 255, 255}, {40, 80, 255, 0});
}

// The shot's sparks: yellow specks thrown every way from the shot, slowly falling.
GtEmitterClass Sparks()
{
    GtEmitterClass c = Trail(36, 0.01f, 0.35f, 0.4f, {255, 240, 120, 255}, {255, 120, 0, 0});
    c.initList.push_back({57, {E(6), K(-4), K(4), K(-3), K(4), K(-4), K(4)}});
    c.initList.push_back({53, {E(12), K(0), K(-6), K(0)}});
    c.particleInitList.push_back({72, {P(6), E(6)}});
    c.particleProcessList.insert(c.particleProcessList.begin(), {30, {P(0), P(6), E(12)}});
    return c;
}

MtULong Opaque(MtULong rgb, bool on)
{
    return on ? 0xFF000000u | rgb : 0u;
}

// The reticle's halves: the left and right arcs of a red ring; the crosshair: a white cross
// with a gap at its centre; the ring and spark textures; the shot: a white-hot ball.
std::vector<MtUInt8> Half(bool left)
{
    return MrBuildTGAPicture(32, [left](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return Opaque(0xE02020, r > 0.7f && r < 0.95f && (left ? x < -0.2f : x > 0.2f));
    });
}

std::vector<MtUInt8> Cross()
{
    return MrBuildTGAPicture(32, [](float x, float y) {
        const bool bar =
            (std::fabs(x) < 0.07f && std::fabs(y) > 0.25f) || (std::fabs(y) < 0.07f && std::fabs(x) > 0.25f);
        return Opaque(0xFFFFFF, bar && std::fabs(x) < 0.6f && std::fabs(y) < 0.6f);
    });
}

std::vector<MtUInt8> RingTexture()
{
    return MrBuildTGAPicture(16, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return Opaque(0xFFFFFF, r > 0.6f && r < 0.95f);
    });
}

std::vector<MtUInt8> SparkTexture()
{
    return MrBuildTGAPicture(8, [](float x, float y) { return Opaque(0xFFFFFF, x * x + y * y < 0.8f); });
}

std::vector<MtUInt8> Ball()
{
    return MrBuildTGAPicture(16, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return r < 0.5f ? 0xFFFFFFE0u : Opaque(0x60C0FF, r < 0.9f);
    });
}

class ProjectileFrameTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        McGLDevice* gl = McGLDevice::CreateHidden(kSize, kSize);
        if (gl == nullptr)
            GTEST_SKIP() << "no display with OpenGL";
        mGL = gl;
        UseDevice(gl);
        McGraphicsDriver::mpContext = McAutoRefPtr<McDrawableContext>(mContext);
        gProcessManager = &mManager;
        MrInitRenderer(false);
        mRenderer = new McRenderer;
        McRendererDirector::sCurrentRenderer = mRenderer;

        // The creature 25 ahead of the eye, seen through a narrow view.
        Write("Data/Characters/grub.blk", MrSampleCharacterArchive());
        mGrub = new GcCharacter("grub", McIdentifier(kSampleCharacterKind), MrFourCC("are1"), kNoInput, kGrub,
                                nullptr);
        ASSERT_TRUE(mGrub->mpModel);
        mGrub->InitializeCollisionPhysics(McIdentifier(MrFourCC("are1")), nullptr);
        ASSERT_TRUE(mGrub->mCollisionPhysics);
        mGrub->mMoveInterpreter->SwitchAnimation(MrFourCC("idle"), false, true);
        mGrub->Animate(0.0, 0.1);
        mGrub->Animate(0.1, 0.1);
        GcModelDirector::sNearestNode = new McRenderNodeGroup;
        GcModelDirector::sNearestNode->push_back(McAutoRefPtr<McRenderNode>(mGrub));
        mCamera = new GcZorvCamera({4, 3, -25}, {0, 1.2f, 0}, {0, 1, 0}, 20.0f, 1.0f, 1.0f, 100.0f);
        GcGame::sCamera = mCamera;
        mCameraNode = new McRenderNode(mCamera);
        McCameraDirector::sCurrentCamera = mCameraNode;

        // The hero stands well behind the eye, out of the picture.
        mHero = new GcRuk;
        mHero->mCharacterID = McIdentifier(MrFourCC("fenu"));
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        mHero->mMoveInterpreter->mPosition = McPoint3d(0, 0, -60);
        GcGame::sRuk = mHero;

        // The unlit objects, the emitters and the particles as the game groups them.
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcNoLightDirector::Init();
        GcGame::sMainEmitterNode = new McRenderNodeGroup;
        for (const bool left : {true, false})
            Write(std::string("data/art/Particles/") + (left ? "Left" : "Right") + "Reticle.tga", Half(left));
        for (int frame = 0; frame < 16; ++frame) {
            char name[64];
            std::snprintf(name, sizeof name, "data/art/Particles/crsshair%04d.tga", frame);
            Write(name, Cross());
        }
        Write("data/art/shot.tga", Ball());
        McBlockArchiveWriter art;
        art.Add("uvnoring.tga", RingTexture());
        art.Add("uvnosparks.tga", SparkTexture());
        Write("Data/Art/Art.blk", art.Bytes());
        ASSERT_TRUE(mArt.LoadHeader("Root/Data/Art/Art.blk"));
        MrSetArtBlockFile(&mArt);
        GcParticle::create();
        MrSetArtBlockFile(nullptr);
        Write("classes.slb", MrEmitterTable({Ring(), Sparks()}));
        GcEmitterLoader::GetSLKFile("Root/classes.slb")->LoadClasses();
        GcEmitterFunc::Init();
        MrSetRandomSeed(5, kDefaultChannel);
    }
    void TearDown() override
    {
        if (mGL != nullptr) {
            GcCollisionPhysicsGroup::ResetNodes();
            GcEmitter::Exit();
            GcEmitterLoader::UnloadClasses();
            GcEmitterFunc::Exit();
            GcParticle::release();
            GrInitNoLightDirector(true);
            GcGame::sMainNoLightNode = nullptr;
            GcGame::sMainEmitterNode = nullptr;
            GcGame::sRuk = nullptr;
            mHero = nullptr;
            McCameraDirector::sCurrentCamera = nullptr;
            mCameraNode = nullptr;
            GcGame::sCamera = nullptr;
            mCamera = nullptr;
            GcModelDirector::sNearestNode = nullptr;
            mGrub = nullptr;
            McRendererDirector::sCurrentRenderer = nullptr;
            mRenderer = nullptr;
            gProcessManager = nullptr;
            McGraphicsDriver::mpContext = nullptr;
        }
        ModelFixture::TearDown();
    }

    // One frame through the game camera: the creature, the unlit group (the reticle's and the
    // shot's sprites, drawn in the transparent pass), the emitters and their particles.
    std::vector<BYTE> Frame()
    {
        EXPECT_EQ(mGL->BeginScene(), D3D_OK);
        mGL->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        mGL->SetRenderState(D3DRS_LIGHTING, FALSE);
        mGL->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
        mCamera->Render(nullptr);
        McAutoRefPtr<McRenderNodeGroup> scene = new McRenderNodeGroup;
        scene->push_back(McAutoRefPtr<McRenderNode>(mGrub));
        scene->push_back(McAutoRefPtr<McRenderNode>(GcGame::sMainNoLightNode));
        scene->push_back(McAutoRefPtr<McRenderNode>(GcGame::sMainEmitterNode));
        scene->push_back(McAutoRefPtr<McRenderNode>(new GcParticleRender));
        mRenderer->Render(scene);
        mRenderer->Finish();
        EXPECT_EQ(mGL->EndScene(), D3D_OK);
        return mGL->ReadBackBuffer();
    }

    McGLDevice* mGL = nullptr;
    McProcessManager mManager;
    McAutoRefPtr<McRenderer> mRenderer;
    McAutoRefPtr<GcCharacter> mGrub;
    McAutoRefPtr<GcZorvCamera> mCamera;
    McAutoRefPtr<McRenderNode> mCameraNode;
    McAutoRefPtr<GcRuk> mHero;
    McBlockFile mArt;
};

TEST_F(ProjectileFrameTest, TheReticleRestsOnTheCreatureItNames)
{
    McAutoRefPtr<GcTargetingReticle> reticle = new GcTargetingReticle;
    reticle->Process(0.0, kStep);
    EXPECT_EQ(reticle->mElementTarget, kGrub);
    EXPECT_TRUE(reticle->mIsShown);
    CompareWithReference(Frame(), kSize, "reticle_on_creature");
    reticle->CleanUp();
}

TEST_F(ProjectileFrameTest, AShotFliesPastTheCreatureTrailingItsRingAndSparks)
{
    McAutoRefPtr<GcSpriteProjectile> shot =
        new GcSpriteProjectile(kShot, "Root/data/art/shot", 15.0f, 0.8f, 4.0, 0.0f, 1);
    shot->Launch({-6, 1.5f, -6}, {6, 1.5f, 6}, 0.0);
    ASSERT_TRUE(shot->mpEmitter && shot->mpSparkEmitter);
    double time = 0.0;
    for (int frame = 0; frame < 12; ++frame, time += kStep) {
        shot->Process(time, kStep);
        for (GcEmitter* emitter : {shot->mpEmitter, shot->mpSparkEmitter})
            emitter->Process(time, kStep, nullptr);
    }
    EXPECT_FALSE(shot->HasDetonated());
    EXPECT_GT(shot->mpEmitter->GetNumParticles(), 5u);
    EXPECT_GT(shot->mpSparkEmitter->GetNumParticles(), 10u);
    CompareWithReference(Frame(), kSize, "shot_in_flight");
    shot->Cleanup();
}

} // namespace
