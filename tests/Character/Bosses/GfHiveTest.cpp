// The creature hive: one creature at a time every 1.5 s, the creature taken back when its death
// has run its course, hits that alert and calm the creatures and at last destroy the hive, and a
// kind that cannot be built.
#include "Character/Bosses/GfHive.h"

#include "tests/Area/MfScriptCall.h"
#include "tests/Character/AI/AIWorld.h"

#include "Directors/GfAreaDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "foundation/MfRandom.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The frame's step: 12 of them make the 1.5 s spawn period exactly.
constexpr double kStep = 0.125;
// The id the hive is built with, which is also the target of the projectile events and its key
// with the area director.
const McIdentifier kHiveID(MrFourCC("hv01"));
// Differs from (20, 0, 20), where the kill step moves the creature, so a creature found here again
// must have been put back.
const McPoint3d kSpawn(4.0f, 0.0f, 6.0f);

// Fixture that runs one hive and its creatures by hand. Time lives in mTime and carries on from
// one call of Frames to the next within a test, so waits add up across calls.
class HiveTest : public AIWorld {
protected:
    void SetUp() override
    {
        AIWorld::SetUp();
        // A fixed seed makes the draws from channel 0 repeat from run to run.
        MrRandChannelSeed(0, 1);
        MtAIInfo info;
        // The spawn test expects exactly this number again after a creature has been killed and
        // taken back.
        info.mHitPoints = 30;
        WriteKind(info);
    }
    void TearDown() override
    {
        // Dropped before the base class tears the world down, so the fixture's reference does not
        // keep the hive alive past it.
        mHive = nullptr;
        AIWorld::TearDown();
    }

    // An invisible spawner of the kind at the spawn point; a hive with life stands at the origin.
    void MakeHive(const char* kind, MtInt16 life = -1)
    {
        const McIdentifier creature(McMLOSIFoundation::StringToIdentifier(_McBaseString(kind)));
        // The sign of life picks the constructor: negative, the default, builds the spawner
        // without a life. The closing 3 in both calls sizes the creature list.
        mHive = life < 0
                    ? new GcHive("hv01", kHiveID, creature, kSpawn, 3)
                    : new GcHive("hv01", "Root/Data/Levels/lev1/are1", kHiveID, creature, kSpawn, life, 3);
    }
    // Advances in steps of kStep, the hive before the creatures. What a creature does in its own
    // step, such as finishing its death, is therefore met by the hive's Process one frame later.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            mTime += kStep;
            mHive->Process(mTime, kStep);
            for (GcCharacter* creature : GcModelDirector::Characters())
                creature->Process(mTime, kStep);
        }
    }
    // Looks only at the first slot, and does not read it while the count is zero. It is also null
    // if the director holds nothing under that id or something that is not a character, so callers
    // must check it.
    GcCharacter* Creature() const
    {
        return mHive->mNumCreatures ? dynamic_cast<GcCharacter*>(GcModelDirector::Get(mHive->mDroneIDs[0]))
                                    : nullptr;
    }
    // Counts lines, not occurrences: a line with the text twice adds one. A log that cannot be
    // opened gives 0, because the first getline fails.
    static int LogLinesWith(const std::string& text)
    {
        std::ifstream log("ReleaseInform.log", std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }

    McAutoRefPtr<GcHive> mHive;
};

} // namespace

// Each row may do something to the hive or its creature, then runs its frames and compares. The
// rows share one hive and depend on their order: 12 frames reach 1.5 s, and the 13th, at 1.625 s,
// brings the creature.
TEST_F(HiveTest, SpawnsOneCreatureAtATimeAndRecyclesItWhenItsDeathIsOver)
{
    MakeHive("crea");
    const struct {
        int frames;
        const char* before; // what happens first: "kill", "reset", "long frame" or nothing
        MtUInt8 spawned;
        // False means that the creature is not inspected, not that there is none: in the 24-frame
        // row it exists and has had time to move.
        bool creatureAtSpawn;
    } steps[] = {
        {12, "", 0, false},     // 1.5 s counted: not yet past the period
        {1, "", 1, true},       // past it: the first creature, at the spawn point
        {24, "", 1, false},     // one at a time, whatever the count asked for
        {1, "kill", 1, false},  // dying, still the hive's
        {21, "", 1, true},      // its death over: back at the spawn point in its slot
        {1, "reset", 0, false}, // the hive starts over without creatures
        {4, "long frame", 0, false},
        {11, "", 0, false}, // long frames count nothing toward the period
        {1, "", 1, true},
    };
    McIdentifier first = kNoIdentifier;
    for (const auto& s : steps) {
        const std::string before = s.before;
        // Fetched before the action because a kill needs the living creature, and again after the
        // frames because a reset or a new spawn changes what the slot holds.
        GcCharacter* creature = Creature();
        if (before == "kill") {
            ASSERT_NE(creature, nullptr);
            // Emptied hit points and a far position make the later checks meaningful: 30 hit
            // points at the spawn point can then come only from the hive restoring the creature.
            // The rows after this run 1 + 21 frames, 2.75 s, for the death.
            creature->mAIController->mSLKInfo->SetHitPoints(0);
            creature->mMoveInterpreter->SetPosition({20, 0, 20}, false);
            creature->Kill();
        } else if (before == "reset") {
            mHive->Reset();
        } else if (before == "long frame") {
            // Calls the hive directly because Frames would cut the time into short steps. Four
            // steps of 0.5 s make 2 s, more than a whole period, so a creature would come too
            // early in the next row if they counted.
            for (int i = 0; i < s.frames; ++i)
                mHive->Process(mTime += 0.5, 0.5);
            // Goes straight to the next row, whose 11 short frames show the result: with the one
            // after the reset they make 12, still not past the period.
            continue;
        }
        Frames(s.frames);
        EXPECT_EQ(mHive->mNumCreatures, s.spawned) << "after " << mTime << " s";
        creature = Creature();
        if (!s.creatureAtSpawn)
            continue;
        ASSERT_NE(creature, nullptr) << "after " << mTime << " s";
        const McPoint3d at = creature->mMoveInterpreter->mPosition;
        EXPECT_FLOAT_EQ(at.mX, kSpawn.mX) << "after " << mTime << " s";
        EXPECT_FLOAT_EQ(at.mZ, kSpawn.mZ) << "after " << mTime << " s";
        // The controller's link back to its hive must hold for a new creature and for one taken
        // back.
        EXPECT_EQ(creature->mAIController->mHive, static_cast<GcHive*>(mHive));
        EXPECT_EQ(creature->mAIController->mSLKInfo->HitPoints(), 30) << "full hit points again";
        EXPECT_EQ(creature->mPainfullySlowDeath, 0.0f);
        if (first == kNoIdentifier)
            first = creature->mControllerID;
    }
    // One creature at a time was used, yet the list keeps the size given to the constructor.
    EXPECT_EQ(mHive->mDroneIDs.size(), 3u) << "the slots the list was sized to stay";
}

TEST_F(HiveTest, HitsAlertAndCalmTheCreaturesUntilTheHiveDiesAndLetsThemGoAsKamikazes)
{
    // Set before the hive is built, because the constructor consults the level: 7 is passed in and
    // 15 comes out.
    GcAreaDirector::sLevelID = McIdentifier(MrFourCC("lev1"));
    MakeHive("crea", 7);
    EXPECT_EQ(mHive->mLife, 15) << "level 1 decides the life";
    // 13 frames are 1.625 s, just past the spawn period, so there is a creature to alert.
    Frames(13);
    GcCharacter* creature = Creature();
    ASSERT_NE(creature, nullptr);
    // Reads the flag at each call, so it shows the state after the latest hit.
    const auto alerted = [&] { return (creature->mAIController->mFlags & Ai::kAlerted) != 0; };
    // A counted hit costs 5: 15, 10, then 5, then 0. The second comes 0.25 s after the first and
    // is ignored, the third 0.5 s after the first and counts. An ignored hit leaves the alert as
    // it was.
    const struct {
        double wait; // seconds before the hit
        MtInt16 life;
        GcHive::GeHiveState state;
        bool alerted;
    } hits[] = {
        {0.0, 10, GcHive::kHiveAttacking, true},
        {0.25, 10, GcHive::kHiveAttacking, true}, // still flashing: no damage
        {0.25, 5, GcHive::kHiveNormal, false},    // the alert is a toggle
        {0.5, 0, GcHive::kHiveAttacking, true},
    };
    for (const auto& h : hits) {
        // The waits are exact multiples of the step, 0.25 / 0.125 = 2 and 0.5 / 0.125 = 4, so the
        // cast to int loses nothing.
        Frames(int(h.wait / kStep));
        GcEvent shot(kProjectileHitEventType, kHiveID);
        mHive->HandleEvent(&shot);
        EXPECT_EQ(mHive->mLife, h.life) << "at " << mTime << " s";
        EXPECT_EQ(mHive->mState, h.state) << "at " << mTime << " s";
        EXPECT_EQ(alerted(), h.alerted) << "at " << mTime << " s";
    }
    // At zero life the hive still reports attacking; its next Process turns it dead and lets the
    // creature go.
    Frames(1);
    EXPECT_EQ(mHive->mState, GcHive::kHiveDead);
    EXPECT_EQ(creature->mAIController->mHive, nullptr);
    EXPECT_EQ(creature->mAIController->mSLKInfo->AttackType(), Ai::kAttack_Kamikaze);
    GcAreaDirector::sLevelID = kNoIdentifier;
}

// The rows run in order on one hive, and a getter row reads what the setter row above it left.
// Setters are checked on the hive's fields, getters on the returned value.
TEST_F(HiveTest, TheScriptReadsAndChangesCountKindLifeAndSpawnPeriod)
{
    MakeHive("grub", 10);
    GcHive* const hive = mHive;
    const struct {
        const char* method;
        std::vector<std::string> args;
        std::function<void(const McOSIVariant&)> check;
    } rows[] = {
        // The low byte counts; the list gets a slot for each.
        {"SetMaxCreatures",
         {"PushConstanti32 261"},
         [&](const McOSIVariant&) {
             // 261 is 256 + 5, so the low byte leaves 5, and the list grows from 3 slots to 5.
             EXPECT_EQ(hive->mMaxCreatures, 5);
             EXPECT_EQ(hive->mDroneIDs.size(), 5u);
         }},
        {"GetMaxCreatures", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 5); }},
        {"SetCreatureType",
         {"PushConstanti32 1651471219"},
         [&](const McOSIVariant&) { EXPECT_EQ(hive->mCreatureID, McIdentifier(1651471219)); }},
        {"GetCreatureType", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 1651471219); }},
        // The low 16 bits, signed.
        {"SetLife",
         {"PushConstanti32 65535"},
         [&](const McOSIVariant&) {
             // 65535 has all 16 low bits set, which is -1 as a signed number. The maximum follows
             // the life.
             EXPECT_EQ(hive->mLife, -1);
             EXPECT_EQ(hive->mMaxLife, -1);
         }},
        {"SetLife",
         {"PushConstanti32 65561"},
         [&](const McOSIVariant&) {
             // 65561 - 65536 = 25. This second call also leaves the value that the getter below
             // reads.
             EXPECT_EQ(hive->mLife, 25);
             EXPECT_EQ(hive->mMaxLife, 25);
         }},
        {"GetLife", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 25); }},
        {"SetSpawnRate",
         {"PushConstantf32 2.5"},
         [&](const McOSIVariant&) { EXPECT_EQ(hive->mSpawnRate, 2.5); }},
        {"GetSpawnRate", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 2.5f); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        const auto [status, result] = RunScriptOn(hive, "GcHive", row.method, row.args);
        EXPECT_EQ(status.mError, _kNoException);
        row.check(result);
    }
}

TEST_F(HiveTest, AKindThatCannotBeBuiltIsLoggedOnceAndTheHiveStaysEmpty)
{
    gRInformInit = true;
    __MrDebugMessageRelease("Hive with a missing kind");
    MakeHive("gone");
    // 60 frames are 7.5 s, several spawn periods, so one log line shows that later periods do not
    // repeat the message.
    Frames(60);
    EXPECT_EQ(mHive->mNumCreatures, 0);
    EXPECT_EQ(LogLinesWith("Hive hv01 spawns nothing: creature kind gone not built"), 1);
}

TEST_F(HiveTest, AfterItsDeathItsCreaturesDieForGoodAndTheHiveWaitsForTheLast)
{
    MakeHive("crea");
    Frames(13);
    GcCharacter* creature = Creature();
    ASSERT_NE(creature, nullptr);
    // Kept because the creature may be deleted by the time of the lookup, when its pointer could
    // no longer be read.
    const McIdentifier id = creature->mControllerID;
    // Zero life written directly brings the death in the next frame without any hits.
    mHive->mLife = 0;
    mHive->mMaxLife = 0;
    Frames(1);
    ASSERT_EQ(mHive->mState, GcHive::kHiveDead);
    creature->Kill();
    // 22 frames, 2.75 s, the same time the spawn test allows for a death to run its course.
    Frames(22);
    GcModelDirector::GetNearest(McPoint3d());
    EXPECT_EQ(GcModelDirector::Get(id), nullptr) << "no hive to go back to: removed";
    // The hive steps before its creatures, so it has not yet seen the last one go; one more frame
    // lets it notice.
    EXPECT_TRUE(mHive->mNeedToTellScripts);
    Frames(1);
    EXPECT_FALSE(mHive->mNeedToTellScripts) << "its last creature is gone";
}

// The area director starts over the hives that are exactly hives, among its objects and in its
// area group; a hive of a derived kind, or a node registered as something else, is left alone.
TEST_F(HiveTest, TheAreaDirectorStartsItsHivesOver)
{
    // Adds nothing to its base, so only its dynamic type can make the director pass it over.
    struct DerivedHive : GcHive {};
    const McIdentifier kSpawnerID(MrFourCC("hv02")), kDerivedID(MrFourCC("hv03"));
    MakeHive("crea", 30);
    McAutoRefPtr<GcHive> spawner = new GcHive("hv02", kSpawnerID, McIdentifier(kKind), kSpawn, 3);
    McAutoRefPtr<GcHive> derived = new DerivedHive;
    McAutoRefPtr<GcHive> unregistered =
        new GcHive("hv04", McIdentifier(MrFourCC("hv04")), McIdentifier(kKind), kSpawn, 3);
    for (GcHive* hive : {static_cast<GcHive*>(mHive), static_cast<GcHive*>(spawner),
                         static_cast<GcHive*>(derived), static_cast<GcHive*>(unregistered)}) {
        // Both values differ from what a reset leaves, normal and 0, so an untouched hive can be
        // told from one started over.
        hive->mState = GcHive::kHiveAttacking;
        hive->mSpawnTimer = 1.0;
    }
    mHive->mLife = 5;
    ASSERT_TRUE(GcAreaDirector::Add(mHive, kHiveID));
    ASSERT_TRUE(GcAreaDirector::Add(spawner, kSpawnerID));
    ASSERT_TRUE(GcAreaDirector::Add(derived, kDerivedID));
    // The spawner is missing here on purpose of the case: it can be reached only through the area
    // group, and the derived hive only through this list.
    GcAreaDirector::sObjIDs = {kHiveID, kDerivedID};
    GcAreaDirector::sAreaNode = new McRenderNodeGroup;
    GrAttachNode(*GcAreaDirector::sAreaNode, spawner);
    GrAttachNode(*GcAreaDirector::sAreaNode, unregistered);

    GcAreaDirector::ResetHives();
    const struct {
        const char* name;
        GcHive* hive;
        bool startedOver;
    } cases[] = {{"a hive among the objects", mHive, true},
                 {"a spawner in the area group", spawner, true},
                 {"a derived hive", derived, false},
                 {"a hive node not registered", unregistered, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.hive->mState, c.startedOver ? GcHive::kHiveNormal : GcHive::kHiveAttacking) << c.name;
        EXPECT_EQ(c.hive->mSpawnTimer, c.startedOver ? 0.0 : 1.0) << c.name;
    }
    EXPECT_EQ(mHive->mLife, 30) << "full life again";

    // The director's registrations and lists are static and would reach into later tests. The
    // fourth hive was never added, so it has nothing to remove.
    for (const McIdentifier id : {kHiveID, kSpawnerID, kDerivedID})
        GcAreaDirector::Remove(id);
    GcAreaDirector::sObjIDs.clear();
    GcAreaDirector::sAreaNode = nullptr;
}
