// A fountain of particles seen from a fixed eye, drawn on the GL device and compared with its
// reference (QUARVINE_UPDATE_REFERENCES=1 rewrites it) early in its life and later, when the
// first particles have risen, fallen and gone.
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFunc.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "overlay/Particles/GfParticle.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfGraphicsDriver.h"
#include "tests/Area/EmitterTestSupport.h"
#include "tests/gl/GLReference.h"
#include "tests/support/GLFrameFixture.h"

#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "tools/formats/MfEmitterTableWriter.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kSize = 128;
constexpr DWORD kBackground = 0xFF203040;

// One particle each 0.1 s from the emitter, thrown up at a random slant, falling under
// gravity, orange fading to clear over its 1.5 s.
GtEmitterClass Fountain()
{
    GtEmitterClass c = MrEmitterClass(1, 1, 24);
    c.particleSize = 16;
    c.maxParticles = 64;
    // E words are the emitter's, P words the particle's. What is stored here is read by the lists
    // below: E(4) and E(5) by processList, E(6) for P(6) at birth, E(12) at every particle step,
    // E(15) and E(16) as the colours a particle starts and ends with.
    c.initList = {{0, {N(0)}},
                  {51, {E(4), K(0.1f)}},
                  {51, {E(5), K(0)}},
                  {57, {E(6), K(-3), K(3), K(8), K(10), K(-1), K(1)}},
                  {53, {E(12), K(0), K(-9.8f), K(0)}},
                  {52, {E(15), N(255), N(140), N(20), N(255)}},
                  {52, {E(16), N(255), N(60), N(0), N(0)}}};
    c.processList = {{20, {E(4), E(5), N(0)}}};
    c.particleInitList = {{93, {P(0), E(0)}},
                          {72, {P(6), E(6)}},
                          {51, {P(3), K(1.2f)}},
                          {51, {P(5), K(1.5f)}},
                          {92, {P(4), E(15)}}};
    // P(5) starts at 1.5 and the colour step runs over the same 1.5 to 0, so the two constants
    // must change together if particles are to be clear by the time they go.
    c.particleProcessList = {
        {30, {P(0), P(6), E(12)}}, {135, {P(5), P(4), E(15), E(16), K(1.5f), K(0)}}, {33, {P(5)}}};
    return c;
}

class ParticleFrameTest : public GLFrameFixture {
protected:
    void SetUp() override
    {
        SetUpOnGL(kSize);
        // With no GL device mGL is null; nothing more is set up then, and TearDown() skips the
        // matching steps.
        if (mGL == nullptr)
            return;
        Write("classes.slb", MrEmitterTable({Fountain()}));
        GcEmitterLoader::GetSLKFile("Root/classes.slb")->LoadClasses();
        GcEmitterFunc::Init();
        GcParticle::create();
        // Seeded last, so that nothing drawn from the channel during set-up can shift the slants
        // the reference shows.
        MrSetRandomSeed(7, kDefaultChannel);
    }
    void TearDown() override
    {
        if (mGL != nullptr) {
            GcEmitter::Exit();
            GcEmitterLoader::UnloadClasses();
            GcEmitterFunc::Exit();
            GcParticle::release();
        }
        GLFrameFixture::TearDown();
    }

    // The eye 30 units in front of the fountain's foot, a 60-degree view.
    std::vector<BYTE> Frame(GcEmitter& emitter)
    {
        EXPECT_EQ(mGL->BeginScene(), D3D_OK);
        mGL->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        mGL->SetRenderState(D3DRS_LIGHTING, FALSE);
        D3DMATRIX view{};
        view._11 = view._22 = view._33 = view._44 = 1.0f;
        // Puts the eye at (0, 8, -30). The scale below is 1 / tan 30 degrees, so at the fountain's
        // depth the picture spans 30 / 1.732 = 17.3 units either way, heights from about -9 to 25.
        view._42 = -8.0f;
        view._43 = 30.0f;
        mGL->SetTransform(D3DTS_VIEW, &view);
        const float n = 1.0f, f = 100.0f, scale = 1.7320508f;
        D3DMATRIX projection{};
        projection._11 = projection._22 = scale;
        projection._33 = f / (f - n);
        projection._34 = 1.0f;
        projection._43 = -n * f / (f - n);
        mGL->SetTransform(D3DTS_PROJECTION, &projection);
        // This only fills the group; the draw comes from GcParticle::Render(), which must follow
        // it within the scene.
        EXPECT_EQ(emitter.Render(nullptr), -1);
        GcParticle::Render();
        EXPECT_EQ(mGL->EndScene(), D3D_OK);
        return mGL->ReadBackBuffer();
    }

    static MtULong DrawnPixels(const std::vector<BYTE>& pixels)
    {
        MtULong drawn = 0;
        // Four bytes a pixel, the fourth ignored. The three values repeat kBackground, so the two
        // must change together.
        for (std::size_t p = 0; p < pixels.size(); p += 4)
            drawn += !(pixels[p] == 0x20 && pixels[p + 1] == 0x30 && pixels[p + 2] == 0x40);
        return drawn;
    }
};

TEST_F(ParticleFrameTest, AFountainEarlyAndLaterMatchesItsReference)
{
    GcEmitter* emitter = GcEmitter::Create(1);
    emitter->Set({0, 0, 0}, true, nullptr);
    double time = 0.0;
    const auto run = [&](int updates) {
        for (int u = 0; u < updates; ++u, time += 0.05)
            emitter->Process(time, 0.05, nullptr);
    };
    run(6);
    const std::vector<BYTE> early = Frame(*emitter);
    EXPECT_GT(DrawnPixels(early), 20u);
    CompareWithReference(early, kSize, "particles_early");

    run(40);
    // 46 updates of 0.05 s make 2.3 s, in which about 23 particles are born. With a life of 1.5 s
    // about 15 are left, so 20 or more would mean they do not die.
    EXPECT_LT(emitter->GetNumParticles(), 20u) << "the oldest have gone";
    const std::vector<BYTE> later = Frame(*emitter);
    EXPECT_GT(DrawnPixels(later), DrawnPixels(early));
    CompareWithReference(later, kSize, "particles_later");
}

} // namespace
