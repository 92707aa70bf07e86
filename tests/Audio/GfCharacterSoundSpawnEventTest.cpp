// Animation events of the hero and of creatures become sound-table plays chosen by the surface
// under the character, with the hero's footprints and dust.
#include "tests/Audio/GfAudioFixture.h"

#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfMaterialTable.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Events/GfEventManager.h"
#include "tests/support/GfMotionWorld.h"
#include "tools/formats/MfMaterialTableWriter.h"

#include <string>
#include <vector>

using G = GcStaticSoundsPtrArray;

namespace {

constexpr MtULong kHero = MrFourCC("cnt1"), kGrub = MrFourCC("grb1");

// Stands in for the hero and writes prints and dust into one list, so a test sees which of the two
// was left, for which bone and how often.
class RecordingRuk : public GcRuk {
public:
    void AddFootprint(McIdentifier bone) override
    {
        mCalls.push_back("print " + std::to_string(bone.mIdentifier));
    }
    void AddDust(McIdentifier bone) override { mCalls.push_back("dust " + std::to_string(bone.mIdentifier)); }
    std::vector<std::string> mCalls;
};

// Registers a hero and a creature at different places over the world's floor. Tests set the
// floor's flags, raise an event and compare the table slots that sound.
class CharacterSoundTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        WriteSounds({{"step.wav", Wave(4410)}});
        mRuk = new RecordingRuk;
        mRuk->mMoveInterpreter = new GcCharacterMoveInterpreter(kHero, 0);
        mRuk->mMoveInterpreter->mPosition = McPoint3d(0.0f, 1.0f, 20.0f);
        ASSERT_TRUE(GcModelDirector::Insert(mRuk, kHero));
        GcGame::sRuk = mRuk;
        mGrub = new GcCharacter;
        mGrub->mMoveInterpreter = new GcCharacterMoveInterpreter(kGrub, 0);
        mGrub->mMoveInterpreter->mPosition = McPoint3d(-5.0f, 2.0f, 25.0f);
        ASSERT_TRUE(GcModelDirector::Insert(mGrub, kGrub));
    }
    // The directors, the hero pointer, the material table and the hero type are static, so they
    // are reset here before the sound system goes down.
    void TearDown() override
    {
        GcGame::sRuk = nullptr;
        GcModelDirector::Remove(kHero);
        GcModelDirector::Remove(kGrub);
        GcAreaDirector::sMaterialTable = nullptr;
        G::SetCurrentRuk(kRukUvno);
        AudioTest::TearDown();
    }

    // The floor's material has these flags.
    void FloorFlags(MtULong flags)
    {
        // The table is written and loaded again at each call, so a test can change the surface
        // between two events.
        Write("material.slb", MrMaterialTableImage({{MotionWorld::kFloorMaterial, flags}}));
        GcAreaDirector::sMaterialTable = GcMaterialTable::GetSLKFile("Root/material.slb");
    }

    // A fresh sound in every slot.
    static void FillTable()
    {
        for (MtULong slot = 0; slot < G::kTableSize; ++slot)
            G::AddSoundToTable(Sound("step.wav"), slot);
    }

    // The slots that sound after the event, on their own buffer or on a duplicate.
    std::vector<MtULong> Raise(MtULong object, MtULong kind, MtULong bone = 0)
    {
        // New sounds for each event: the clock stands still during these tests, so sounds of an
        // earlier event would still be playing and be counted again.
        FillTable();
        GcAnimationEvent event(object);
        event.mAnimationEventType = kind;
        event.mVar1 = bone;
        // The event counts as handled even when its kind or object leads to no sound.
        EXPECT_TRUE(mHandler.HandleEvent(&event));
        std::vector<MtULong> playing;
        for (MtULong slot = 0; slot < G::kTableSize; ++slot) {
            Gc3DSound* sound = G::GetTableSoundPtr(slot);
            // Hero sounds use the main buffer, but creature sounds overlap and play on duplicates,
            // which IsPlaying does not see.
            if (sound->IsPlaying() || !sound->GetOverlapBuffers().empty())
                playing.push_back(slot);
        }
        return playing;
    }

    MotionWorld mWorld;
    GcCharacterSoundSpawnEvent mHandler;
    McAutoRefPtr<RecordingRuk> mRuk;
    McAutoRefPtr<GcCharacter> mGrub;
};

std::string Bone(MtULong slot)
{
    // The same decimal form that RecordingRuk writes, so the strings can be compared directly.
    return std::to_string(GcCharacter::mBones[slot].mIdentifier);
}

TEST_F(CharacterSoundTest, HeroFootstepsFollowTheSurfaceWithFootprintsOrDust)
{
    G::SetCurrentRuk(kRukDravek);
    // This hero's footsteps begin at slot 88, and the surface adds an offset: 0x00400000 adds 7
    // and gives slot 95.
    const MtULong block = 44 * 2;
    // The low 16 bits do not matter: 0x0004FFFF acts like 0x00040000. Two surface bits together,
    // as in 0x00030000, give the default offset 1 and not that of 0x00010000. Bones 0 and 100
    // leave no print although the step sounds, and 0x08000000 shares offset 5 with 0x00800000 but
    // leaves nothing behind.
    const struct {
        MtULong flags;
        MtULong bone;
        MtULong slot;
        std::vector<std::string> calls;
    } cases[] = {
        {0x00040000, 11, block + 3, {"print " + Bone(11)}},
        {0x00040000, 0, block + 3, {}},
        {0x00040000, 100, block + 3, {}},
        {0x0004FFFF, 10, block + 3, {"print " + Bone(10)}},
        {0x00010000, 10, block + 0, {"dust " + Bone(10)}},
        {0x00400000, 10, block + 7, {"dust " + Bone(10)}},
        {0x00800000, 10, block + 5, {"print " + Bone(10)}},
        {0x02000000, 10, block + 9, {}},
        {0x08000000, 10, block + 5, {}},
        {0, 10, block + 1, {"dust " + Bone(10)}},
        {0x00030000, 10, block + 1, {"dust " + Bone(10)}},
        {0x10000000, 10, block + 1, {"dust " + Bone(10)}},
    };
    for (const auto& c : cases) {
        FloorFlags(c.flags);
        // The same hero serves all cases, so the marks of the previous one have to go first.
        mRuk->mCalls.clear();
        EXPECT_EQ(Raise(kHero, MrFourCC("step"), c.bone), std::vector<MtULong>{c.slot})
            << std::hex << c.flags;
        EXPECT_EQ(mRuk->mCalls, c.calls) << std::hex << c.flags;
    }

    // Over a pit: the default footstep, nothing left behind; a missing table reads as flags 0.
    mRuk->mMoveInterpreter->mPosition = McPoint3d(0.0f, 20.0f, 20.0f);
    mRuk->mCalls.clear();
    EXPECT_EQ(Raise(kHero, MrFourCC("Elst"), 11), std::vector<MtULong>{block + 1});
    EXPECT_TRUE(mRuk->mCalls.empty());
    mRuk->mMoveInterpreter->mPosition = McPoint3d(0.0f, 1.0f, 20.0f);
    GcAreaDirector::sMaterialTable = nullptr;
    EXPECT_EQ(Raise(kHero, MrFourCC("Erst"), 11), std::vector<MtULong>{block + 1});
    EXPECT_EQ(mRuk->mCalls, std::vector<std::string>{"dust " + Bone(11)});

    // Without a hero object the sound still plays.
    GcGame::sRuk = nullptr;
    mRuk->mCalls.clear();
    EXPECT_EQ(Raise(kHero, MrFourCC("Estp"), 11), std::vector<MtULong>{block + 1});
    EXPECT_TRUE(mRuk->mCalls.empty());
}

TEST_F(CharacterSoundTest, EventKindsChooseTheSlots)
{
    FloorFlags(0x00400000);
    // Hero kinds depend on the hero type, while a creature's slot is built from a base and the
    // surface: 960 + 30 + 7 is 997, with the same 7 that this floor adds for a hero's footstep.
    // The two sides know different kinds: "land" sounds for the hero and not for the creature,
    // "E1st" the other way round. An object that is not registered plays nothing.
    const struct {
        _GtSoundTableRukType hero;
        MtULong object;
        MtULong kind;
        std::vector<MtULong> slots;
    } cases[] = {
        {kRukUvno, kHero, MrFourCC("kick"), {1088}},
        {kRukVask, kHero, MrFourCC("Eclw"), {240}},
        {kRukVyra, kHero, MrFourCC("attk"), {54}},
        {kRukFenu, kHero, MrFourCC("jump"), {1096}},
        {kRukFenu, kHero, MrFourCC("Etkf"), {1096}},
        {kRukFenu, kHero, MrFourCC("land"), {1095}},
        {kRukFenu, kHero, MrFourCC("shfl"), {}},
        {kRukFenu, kHero, MrFourCC("E1st"), {}},
        {kRukYselin, kGrub, MrFourCC("Elnd"), {960 + 30 + 7}},
        {kRukYselin, kGrub, MrFourCC("E1st"), {960 + 30 + 7}},
        {kRukYselin, kGrub, MrFourCC("shfl"), {500}},
        {kRukYselin, kGrub, MrFourCC("step"), {}},
        {kRukYselin, kGrub, MrFourCC("land"), {}},
        {kRukYselin, MrFourCC("nobd"), MrFourCC("Elnd"), {}},
    };
    for (const auto& c : cases) {
        G::SetCurrentRuk(c.hero);
        EXPECT_EQ(Raise(c.object, c.kind), c.slots) << std::hex << c.kind << " of hero type " << int(c.hero);
    }
}

TEST_F(CharacterSoundTest, CreatureSoundsPlayAtTheCreatureAndOverlap)
{
    FloorFlags(0x00010000);
    FillTable();
    // On this floor the surface offset is 0, so the creature's "Estp" lands on the first slot of
    // its block.
    Gc3DSound* step = G::GetTableSoundPtr(960);
    GcAnimationEvent event(kGrub);
    event.mAnimationEventType = MrFourCC("Estp");
    mHandler.HandleEvent(&event);
    mHandler.HandleEvent(&event);
    // Both events come at the same moment, and each gets a duplicate, so the second does not cut
    // off the first.
    EXPECT_EQ(step->GetOverlapBuffers().size(), 2u);
    EXPECT_EQ(step->GetPosition().mX, -5.0f);
    EXPECT_EQ(step->GetPosition().mY, 2.0f);
    EXPECT_EQ(step->GetPosition().mZ, 25.0f);

    // An empty slot plays nothing.
    G::RemoveSoundFromTable(500);
    // Drops the calls of the two steps, so an empty record means that the cleared slot was left
    // alone.
    mDevice->Take();
    event.mAnimationEventType = MrFourCC("shfl");
    mHandler.HandleEvent(&event);
    EXPECT_TRUE(mDevice->Take().empty());
}

TEST_F(CharacterSoundTest, TheSoundTableRegistersTheHandlerOnce)
{
    // Init registers the handler with the event manager, so the manager has to be set up first.
    GrInitEventManager(false);
    G::Init(false);
    G::Init(false);
    FillTable();
    FloorFlags(0x00200000);
    GcAnimationEvent event(kHero);
    event.mAnimationEventType = MrFourCC("step");
    GcEventManager::HandleEvents(&event);
    EXPECT_TRUE(G::GetTableSoundPtr(2)->IsPlaying());
    // A handler registered twice would play the slot twice for one event, and the second play
    // would show up as a duplicate over the playing main buffer.
    EXPECT_TRUE(G::GetTableSoundPtr(2)->GetOverlapBuffers().empty());
    GrInitEventManager(true);
}

} // namespace
