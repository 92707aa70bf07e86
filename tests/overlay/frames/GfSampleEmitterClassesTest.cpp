// The sample's class table as the game reads it: whole, with every class the game starts by
// number in the sample level, whose one-off bursts end by themselves.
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

} // namespace
