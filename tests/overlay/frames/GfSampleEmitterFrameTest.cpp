// The sample's particles as the sample data set makes them (its class table, its textures, the
// first area's emitter table and the portal's emitter) seen from beside the gate, drawn on the
// GL device and compared with references (QUARVINE_UPDATE_REFERENCES=1 rewrites them): half a
// second after they start, and a second later.
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFunc.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "overlay/Particles/GfParticle.h"
#include "overlay/Particles/GfParticleGroup.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfGraphicsDriver.h"
#include "tests/gl/GLReference.h"
#include "tests/support/GLFrameFixture.h"
#include "tools/sample/MfSampleParticles.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kSize = 192;
constexpr DWORD kBackground = 0xFF203040;
constexpr McIdentifier kArea{MrFourCC("are1")};
// Where the sample's portal puts its emitter: 2 below its marker.
const McPoint3d kPortal{-14.0f, -392.5f, 1801.0f};

class SampleEmitterFrameTest : public GLFrameFixture {
protected:
    void SetUp() override
    {
        SetUpOnGL(kSize);
        if (mGL == nullptr)
            return;
        // The art archive is written, opened and made current before GcParticle::create(), and the
        // test then expects groups 0 and 1 to have their textures.
        McBlockArchiveWriter art;
        MrAddSampleParticleArt(art);
        Write("Data/Art/Art.blk", art.Bytes());
        Write("Data/Particles/emitter.all.slb", MrSampleEmitterClasses());
        ASSERT_TRUE(mArt.LoadHeader("Root/Data/Art/Art.blk"));
        MrSetArtBlockFile(&mArt);
        GcParticle::create();
        // Reads back the table written above, so the path given to Write() and kClassTable must
        // stay in step.
        GcEmitterLoader::GetSLKFile(GcParticle::kClassTable)->LoadClasses();
        GcEmitterFunc::Init();
        MrSetRandomSeed(3, kDefaultChannel);
    }
    void TearDown() override
    {
        if (mGL != nullptr) {
            // The area's list goes first, then the emitters it named, then their classes. The art
            // file is unset only after the groups are released, and before mArt itself is
            // destroyed.
            GcEmitterLoader::ForgetAreas();
            GcEmitter::Exit();
            GcEmitterLoader::UnloadClasses();
            GcEmitterFunc::Exit();
            GcParticle::release();
            MrSetArtBlockFile(nullptr);
        }
        GLFrameFixture::TearDown();
    }

    // From 30 units before the gate, 10 above the floor, looking back along -z; a quarter
    // turn of view.
    std::vector<BYTE> Frame(const std::vector<GcEmitter*>& emitters)
    {
        EXPECT_EQ(mGL->BeginScene(), D3D_OK);
        mGL->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        mGL->SetRenderState(D3DRS_LIGHTING, FALSE);
        D3DMATRIX view{};
        // A half turn about y: view x is 5 - x and view z is 1832 - z, with the eye at (5, -390,
        // 1832). The portal lands at (19, -2.5, 31) and the fountain at x = -19, z = 29, so they
        // stand right and left of the middle, each within the 90-degree view.
        view._11 = -1.0f, view._22 = 1.0f, view._33 = -1.0f, view._44 = 1.0f;
        view._41 = 5.0f, view._42 = 390.0f, view._43 = 1832.0f;
        mGL->SetTransform(D3DTS_VIEW, &view);
        const float n = 1.0f, f = 200.0f;
        D3DMATRIX projection{};
        projection._11 = projection._22 = 1.0f;
        projection._33 = f / (f - n);
        projection._34 = 1.0f;
        projection._43 = -n * f / (f - n);
        mGL->SetTransform(D3DTS_PROJECTION, &projection);
        // The emitters hand over their particles first; one GcParticle::Render() then draws the
        // groups together.
        for (GcEmitter* emitter : emitters)
            EXPECT_EQ(emitter->Render(nullptr), -1);
        GcParticle::Render();
        EXPECT_EQ(mGL->EndScene(), D3D_OK);
        return mGL->ReadBackBuffer();
    }

    // Registered by address in SetUp(), so it has to live as long as the fixture does.
    McBlockFile mArt;
};

TEST_F(SampleEmitterFrameTest, ThePortalsSparklesAndTheGatesFountainMatchTheirReferences)
{
    // SetUp() writes no such file to the scratch folder itself: the table comes out of the art
    // archive.
    ASSERT_TRUE(MrBlockFileExists("Root/Data/Levels/lev1/are1/are1_emit.slb"));
    GcEmitterLoader::GetSLKFile("Root/Data/Levels/lev1/are1/are1_emit.slb")->Load(kArea);
    GcEmitter* portal = GcEmitter::Create(6);
    portal->Set(kPortal, true, nullptr);
    // Added after the area's own table is loaded, so the fountain stays emitters[0] and the portal
    // is emitters[1]; the position checks below rely on that.
    GcEmitterLoader::Add(kArea, portal);
    std::vector<GcEmitter*> emitters = GcEmitterLoader::Emitters(kArea);
    ASSERT_EQ(emitters.size(), 2u);
    const McPoint3d fountain = emitters[0]->GetPosition();
    EXPECT_EQ(fountain.mX, 24.0f);
    EXPECT_EQ(fountain.mZ, 1803.0f);
    for (GcEmitter* emitter : emitters)
        EXPECT_LT(emitter->mTextureID, GcParticle::kTexturedGroups);
    for (MtULong g : {0, 1})
        EXPECT_TRUE(GcParticle::spGroups[g]->HasTexture()) << g;
    D3DCAPS8 caps{};
    mGL->GetDeviceCaps(&caps);
    EXPECT_GT(caps.MaxPointSize, 1.0f) << "drawn as point sprites";

    double time = 0.0;
    const auto run = [&](int updates) {
        for (int u = 0; u < updates; ++u, time += 1.0 / 30.0)
            for (GcEmitter* emitter : emitters)
                emitter->Process(time, 1.0 / 30.0, nullptr);
    };
    // 15 steps of 1/30 s are the first half second. time is kept between runs, so the 30 steps
    // after it reach 1.5 s.
    run(15);
    CompareWithReference(Frame(emitters), kSize, "sample_emitters_early");
    run(30);
    for (GcEmitter* emitter : emitters)
        EXPECT_GT(emitter->GetNumParticles(), 30u) << "born as fast as they die";
    CompareWithReference(Frame(emitters), kSize, "sample_emitters_later");
}

} // namespace
