// The sample's class table as the game reads it: whole, with every class the game starts by
// number in the sample level, whose one-off bursts end by themselves.
#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "tests/overlay/Particles/ParticleTestSupport.h"
#include "tools/sample/MfSampleParticles.h"

namespace {

class SampleEmitterClassesTest : public ParticleTest {
protected:
    McCatchMessage LoadSampleTable()
    {
        const std::vector<MtUInt8> bytes = MrSampleEmitterClasses();
        std::ofstream(mRoot / "emitter.all.slb", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return MrGuard([] { GcEmitterLoader::GetSLKFile("Root/emitter.all.slb")->LoadClasses(); });
    }
};

TEST_F(SampleEmitterClassesTest, TheTableLoadsWholeAndItsBurstsEndWithTheirLastParticle)
{
    ASSERT_EQ(LoadSampleTable().mError, _kNoException);
    // The portal and fountain, a shot's trails and explosion, a token, a hit, the hero's death.
    for (MtULong classId : {6u, 40u, 16u, 36u, 32u, 27u, 33u, 23u})
        EXPECT_NE(GcEmitterLoader::GetClass(classId), nullptr) << "class " << classId;

    for (MtULong classId : {23u, 27u, 32u, 33u}) {
        GcEmitter* burst = Place(classId);
        burst->Process(0, 0.01, nullptr);
        EXPECT_EQ(burst->GetNumParticles(), burst->GetMaxParticles()) << "class " << classId;
        EXPECT_GT(burst->GetNumParticles(), 0u) << "class " << classId;
        for (int update = 0; update < 200 && !burst->IsInPool(); ++update)
            burst->Process(0, 0.01, nullptr);
        EXPECT_TRUE(burst->IsInPool()) << "class " << classId << " still runs after two seconds";
    }
}

// The portal's sparkles and the fountain's sparks, seen from across the court, show as many of
// their particles as the particle detail asks: none at 0.
TEST_F(SampleEmitterClassesTest, ThePortalAndTheFountainFollowTheParticleDetail)
{
    ASSERT_EQ(LoadSampleTable().mError, _kNoException);
    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 10, 300}, {0, 0, 0}, {0, 1, 0}, 45.0f, 1.0f, 0.01f, 1000.0f);
    camera->mCameraPosition = {0, 10, 300};
    GcGame::sCamera = camera;
    for (MtULong classId : {6u, 40u})
        for (MtUInt8 detail : {100, 50, 0}) {
            GcGraphicsOptions::SetParticleDetail(detail);
            GcEmitter* emitter = Place(classId);
            for (int update = 0; update < 100; ++update)
                emitter->Process(0, 0.01, nullptr);
            ASSERT_GT(emitter->GetNumParticles(), 10u) << "class " << classId;
            EXPECT_EQ(emitter->GetVisitedCount(), emitter->GetNumParticles() * detail / 100)
                << "class " << classId << " at " << int(detail);
            GcEmitter::Release(&emitter, true);
        }
    GcGraphicsOptions::SetParticleDetail(100);
    GcGame::sCamera = nullptr;
}

} // namespace
