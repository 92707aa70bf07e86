// Emitter tables: the class table's rows with their lists, an area's emitters made at its load
// and given back at its clean-up, damaged tables refused whole, and the pools behind them.
#include "tests/Area/AreaTestSupport.h"
#include "tests/Area/EmitterTestSupport.h"

#include "Area/Loading/GfAreaLoader.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "overlay/Particles/GfParticle.h"

#include <fstream>
#include <set>

namespace {

constexpr McIdentifier kArea{MrFourCC("are1")};

// Class 6 carries two lists, one of them with parameters; class 40 derives from it.
std::vector<GtEmitterClass> TwoClasses()
{
    GtEmitterClass spark = MrEmitterClass(6, 6, 8);
    spark.particleSize = 4;
    spark.maxParticles = 50;
    spark.initList = {{51, {{0, 3.0f}, {2, 1.5f}}}, {191, {}}};
    spark.particleDieList = {{50, {{1, 2.0f}, {3, 2.0f}}}};
    GtEmitterClass glow = MrEmitterClass(40, 6, 8);
    glow.processList = {{33, {{0, 4.0f}}}};
    return {spark, glow};
}

class AreaEmittersTest : public McAreaTestBase {
protected:
    void WriteFile(const char* name, const std::vector<MtUInt8>& bytes) const
    {
        std::ofstream(mRoot / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // The class table under "Root/classes.slb", loaded into the class list.
    static McCatchMessage LoadClasses()
    {
        return MrGuard([] { GcEmitterLoader::GetSLKFile("Root/classes.slb")->LoadClasses(); });
    }

    void LoadArea() { mLoader->LoadArea(_McBaseString("are1"), _McBaseString("lev1"), true); }

    McAutoRefPtr<GcAreaLoader> mLoader = new GcAreaLoader;
};

TEST_F(AreaEmittersTest, TheClassTableGivesEveryRowWithItsListsAndParametersInFileOrder)
{
    WriteFile("classes.slb", MrEmitterTable(TwoClasses()));
    EXPECT_EQ(GcEmitterLoader::GetSLKFile("Root/classes.slb")->GetClasses(), TwoClasses());

    ASSERT_EQ(LoadClasses().mError, _kNoException);
    ASSERT_NE(GcEmitterLoader::GetClass(40), nullptr);
    EXPECT_EQ(*GcEmitterLoader::GetClass(40), TwoClasses()[1]);
    EXPECT_EQ(GcEmitterLoader::GetClass(7), nullptr);

    // The list is not emptied first: the first class of an id is the one found.
    GtEmitterClass other = MrEmitterClass(6, 6, 99);
    WriteFile("classes.slb", MrEmitterTable({other}));
    ASSERT_EQ(LoadClasses().mError, _kNoException);
    EXPECT_EQ(GcEmitterLoader::GetClass(6)->emitterSize, 8u);
}

TEST_F(AreaEmittersTest, ADamagedClassTableIsRefusedWholeAndLoadsNothing)
{
    // Offsets in the image: the first row at 12 (its sizes at 20 and 24, its first list's count
    // at 36), the first list entry at 196 (its parameters' count at 204, their offset at 208).
    const std::vector<MtUInt8> good = MrEmitterTable(TwoClasses());
    const struct {
        const char* what;
        MtULong at;
        MtULong value;
    } cases[] = {
        {"more rows than the image holds", 4, 1000},
        {"a list longer than the image could hold", 36, 0x10000000},
        {"parameters beyond the image", 208, 0x00FFFFF0},
        {"more parameters than the image holds", 204, 5000},
        {"an emitter block of more than 1024 words", 20, 5000},
        {"a particle block of more than 1024 words", 24, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        std::vector<MtUInt8> bytes = good;
        for (int b = 0; b < 4; ++b)
            bytes[c.at + b] = MtUInt8(c.value >> (8 * b));
        WriteFile("classes.slb", bytes);
        EXPECT_EQ(LoadClasses().mError, kFileBad) << c.what;
        EXPECT_EQ(GcEmitterLoader::GetClass(6), nullptr) << c.what;
    }
}

TEST_F(AreaEmittersTest, TheParticleSystemStartsWithTheClassTableOrWithoutClassesWhenItIsDamaged)
{
    std::filesystem::create_directories(mRoot / "Data/Particles");
    std::vector<MtUInt8> bytes = MrEmitterTable(TwoClasses());
    WriteFile("Data/Particles/emitter.all.slb", bytes);
    GcParticle::Exit();
    GcParticle::Init();
    ASSERT_NE(GcEmitterLoader::GetClass(40), nullptr);
    EXPECT_EQ(*GcEmitterLoader::GetClass(40), TwoClasses()[1]);

    const McReleaseLogFolder log;
    bytes[4] = 0xE8;
    bytes[5] = 0x03;
    WriteFile("Data/Particles/emitter.all.slb", bytes);
    GcParticle::Exit();
    GcParticle::Init();
    EXPECT_EQ(GcEmitterLoader::GetClass(6), nullptr);
    EXPECT_NE(log.Log().find("Emitter classes Root/Data/Particles/emitter.all.slb skipped: error 'fbad'"),
              std::string::npos)
        << log.Log();
}

TEST_F(AreaEmittersTest, AnAreaTableMakesOneRunningEmitterPerRowWhichTheCleanUpGivesBack)
{
    WriteFile("classes.slb", MrEmitterTable(TwoClasses()));
    ASSERT_EQ(LoadClasses().mError, _kNoException);
    McBlockArchiveWriter archive;
    archive.Add("are1_emit.slb", MrEmitterTable({MrEmitterClass(100, 6), MrEmitterClass(101, 40, 3)}));
    WriteArea(archive);

    LoadArea();

    const std::vector<GcEmitter*> emitters = GcEmitterLoader::Emitters(kArea);
    ASSERT_EQ(emitters.size(), 2u);
    // Each comes from its row's parent's pool and runs the row; a loaded parent gives its sizes.
    EXPECT_EQ(emitters[0]->mID, 6u);
    EXPECT_EQ(emitters[1]->mID, 40u);
    EXPECT_EQ(emitters[0]->mpClass->classId, 100u);
    EXPECT_EQ(emitters[0]->mpClass->emitterSize, 8u);
    EXPECT_EQ(emitters[0]->mpClass->maxParticles, 50u);
    EXPECT_EQ(emitters[1]->mpClass->emitterSize, 8u) << "class 40's, not the row's";
    EXPECT_EQ(emitters[0]->GetDataWords(), 8u);
    EXPECT_EQ(emitters[0]->GetDataFloat(3), 1.5f) << "the parent's init list ran";
    for (GcEmitter* emitter : emitters) {
        EXPECT_EQ(emitter->mFlags, GcEmitter::kEmitterRunning | GcEmitter::kEmitterVisible);
        EXPECT_EQ(emitter->GetPosition().mY, 0.0f);
        ASSERT_NE(emitter->mpNode, nullptr);
        EXPECT_EQ(emitter->mpNode->mParent, GcGame::sMainEmitterNode);
    }
    EXPECT_EQ(GcGame::sMainEmitterNode->size(), 2u);
    ASSERT_EQ(mLoader->mAreaInfo.size(), 1u) << "the emitters leave no records";

    mLoader->CleanUpArea();
    EXPECT_TRUE(GcEmitterLoader::Emitters(kArea).empty());
    EXPECT_TRUE(GcGame::sMainEmitterNode->empty());
    for (GcEmitter* emitter : emitters)
        EXPECT_EQ(emitter->mpNode, nullptr);
    // Back in their pools, last freed first; a second unload puts nothing back twice.
    GcEmitterLoader::Unload(kArea);
    EXPECT_EQ(GcEmitter::Create(40), emitters[1]);
    EXPECT_NE(GcEmitter::Create(40), emitters[1]);
    EXPECT_EQ(GcEmitter::Create(6), emitters[0]);
}

TEST_F(AreaEmittersTest, ADamagedAreaTableIsLoggedAndSkippedWithNothingMade)
{
    WriteFile("classes.slb", MrEmitterTable(TwoClasses()));
    ASSERT_EQ(LoadClasses().mError, _kNoException);
    const std::vector<MtUInt8> good = MrEmitterTable({MrEmitterClass(100, 6)});
    std::vector<MtUInt8> tooManyRows = good;
    tooManyRows[4] = 0xE8;
    tooManyRows[5] = 0x03;
    // Too many rows, a parent beyond the pools, a parent that is not loaded.
    for (const std::vector<MtUInt8>& table :
         {tooManyRows, MrEmitterTable({MrEmitterClass(100, 6), MrEmitterClass(101, 64)}),
          MrEmitterTable({MrEmitterClass(100, 6), MrEmitterClass(101, 41)})}) {
        const McReleaseLogFolder log;
        McBlockArchiveWriter archive;
        archive.Add("are1_emit.slb", table);
        WriteArea(archive);

        LoadArea();

        EXPECT_NE(log.Log().find("Area table Root/Data/Levels/lev1/are1/are1_emit.slb skipped: error 'fbad'"),
                  std::string::npos)
            << log.Log();
        EXPECT_TRUE(GcEmitterLoader::Emitters(kArea).empty());
        EXPECT_TRUE(GcGame::sMainEmitterNode->empty());
        EXPECT_EQ(GcEmitter::PoolSize(6), 0u);
        mLoader->CleanUpArea();
    }
}

// Without the class table (its own line says why) a whole area table finds no parent: it is passed
// over without blaming it.
TEST_F(AreaEmittersTest, WithoutTheClassTableAWholeAreaTableIsNotBlamed)
{
    GcEmitterLoader::UnloadClasses();
    const McReleaseLogFolder log;
    McBlockArchiveWriter archive;
    archive.Add("are1_emit.slb", MrEmitterTable({MrEmitterClass(100, 6), MrEmitterClass(101, 40)}));
    WriteArea(archive);

    LoadArea();

    EXPECT_EQ(log.Log().find("are1_emit.slb"), std::string::npos) << log.Log();
    EXPECT_TRUE(GcEmitterLoader::Emitters(kArea).empty());
    mLoader->CleanUpArea();
}

TEST_F(AreaEmittersTest, AnEmptyPoolGrowsByTwiceItsBlocksPlusTwo)
{
    std::set<GcEmitter*> taken;
    const MtULong sizes[] = {2, 6, 12};
    for (MtULong size : sizes) {
        while (taken.size() < size)
            EXPECT_TRUE(taken.insert(GcEmitter::Create(9)).second) << "an emitter in use came again";
        EXPECT_EQ(GcEmitter::PoolSize(9), size);
    }
    EXPECT_EQ(MrGuard([] { GcEmitter::Create(GcEmitter::kMaxPools); }).mError, kOutOfRange);

    GcEmitter* emitter = *taken.begin();
    GcEmitter* copy = emitter;
    GcEmitter::Release(&emitter, true);
    EXPECT_EQ(emitter, nullptr);
    GcEmitter::Release(&copy, true);
    EXPECT_NE(GcEmitter::Create(9), GcEmitter::Create(9)) << "released twice, pooled once";
}

} // namespace
