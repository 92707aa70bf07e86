/*
 * Tests one pass of GcBAGroup, which runs its members phase by phase: hives first, then objects,
 * creatures and the hero. A Recorder plays the part of a member and writes each phase it is called
 * for into gTrace, so a test registers some recorders, calls Process and compares the trace. Time
 * comes from mClock, a millisecond count the tests move by hand, which makes the hero's real-time
 * steps predictable. Registries, flags and the area switcher are static and outlive a test, so
 * BAGroupTest makes a fresh group on construction and puts the shared state back on destruction.
 */
#include <gtest/gtest.h>

#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfProcessManager.h"
#include "platform/clock/MfTimeGetTime.h"
#include "tests/Area/MfScriptCall.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Shared by all recorders, which keeps the order of calls across members; an entry reads
// name:phase, as in obj:col. It has to be cleared before a test reads it.
std::vector<std::string> gTrace;

// A member that writes each phase it runs into the trace, with the collision lock-out as the
// pass set it, and runs a hook from inside a phase when one is set.
class Recorder : public MxReferenceCountable, public GcBAGroupMember {
public:
    Recorder(const char* name, McIdentifier key) : mName(name), mKey(key) {}

    void PreProcessInGroup(double, double) override { Note("pre"); }
    void CheckCollisionsInGroup(double) override
    {
        // The lock-out is part of the entry. A test that expects col, sec and anim thereby demands
        // that the flag is up in both collision phases and down again while members animate.
        Note(GcCollisionPhysicsGroup::sLockOut ? "col" : "col-open");
    }
    void CheckSecondaryCollisionsInGroup(double) override
    {
        Note(GcCollisionPhysicsGroup::sLockOut ? "sec" : "sec-open");
    }
    void ClearTransformedInGroup(bool secondary) override { Note(secondary ? "clr2" : "clr1"); }
    void AnimateInGroup(double, double) override
    {
        Note(GcCollisionPhysicsGroup::sLockOut ? "anim-locked" : "anim");
    }
    McIdentifier GroupKey() const override { return mKey; }
    void SetGroupClock(double current, double delta) override
    {
        mCurrent = current;
        mDelta = delta;
    }

    void Note(const std::string& phase)
    {
        gTrace.push_back(mName + ":" + phase);
        if (mHook && phase == mHookPhase) {
            // Moved into a local before the call, so that a hook may assign mHook anew without
            // destroying the function that is running.
            auto hook = std::move(mHook);
            hook();
        }
    }

    std::string mName;
    McIdentifier mKey;
    std::string mHookPhase;
    std::function<void()> mHook;
    double mCurrent = -1.0;
    double mDelta = -1.0;
};

class BAGroupTest : public ::testing::Test {
protected:
    BAGroupTest()
    {
        gTrace.clear();
        mGroup = new GcBAGroup;
        // The clock is in milliseconds and the hero gets seconds: 5200 becomes 5.2. The lambda
        // captures this, so the destructor has to take the source away before the fixture is gone.
        MrSetTimeSource([this] { return mClock; });
    }
    ~BAGroupTest() override
    {
        // nullptr gives no type to deduce, hence the explicit template argument. The hero is unset
        // in the body, while mHero, destroyed after it, still exists.
        GcBAGroup::SetCharacter<Recorder>(nullptr);
        GcBAGroup::UseRealTimeForRuk(false);
        // Some tests aim the switcher at a lambda that writes to a local vector; left in place, it
        // would be called after that vector is gone.
        GcBAGroup::sAreaSwitcher = &GcAreaDirector::SwitchAreas;
        McProcessManager::sCreaturePause = false;
        GcGame::sCamera = nullptr;
        MrSetTimeSource({});
    }

    static std::vector<std::string> Keys(const std::vector<GcBAGroupMember*>& registry)
    {
        std::vector<std::string> names;
        for (GcBAGroupMember* member : registry)
            names.push_back(static_cast<Recorder*>(member)->mName);
        return names;
    }

    DWORD mClock = 5000;
    McAutoRefPtr<GcBAGroup> mGroup;
    McAutoRefPtr<Recorder> mObject = new Recorder("obj", McIdentifier(MrFourCC("obj1")));
    McAutoRefPtr<Recorder> mHive = new Recorder("hive", McIdentifier(MrFourCC("hiv1")));
    McAutoRefPtr<Recorder> mCreature = new Recorder("crt", McIdentifier(MrFourCC("crt1")));
    McAutoRefPtr<Recorder> mHero = new Recorder("hero", McIdentifier(MrFourCC("cnt1")));
};

TEST_F(BAGroupTest, PassRunsEachPhaseOverAllMembersInKindOrder)
{
    // Registered as object, creature, hive, hero but run as hive, object, creature, hero: the
    // order comes from the kind, not from the calls.
    GcBAGroup::AddObject(mObject);
    GcBAGroup::AddCreature(mCreature);
    GcBAGroup::AddHive(mHive);
    GcBAGroup::SetCharacter(mHero.operator->());
    EXPECT_TRUE(mGroup->Process(1.0, 0.01));
    const std::vector<std::string> expected = {
        "hive:pre",  "obj:pre",  "crt:pre",   "hero:pre",  // every member moves
        "hive:col",  "obj:col",  "crt:col",   "hero:col",  // then is tested
        "hive:clr1", "obj:clr1", "crt:clr1",  "hero:clr1", //
        "hive:anim", "obj:anim", "crt:anim",  "hero:anim", // then animates
        "obj:sec",   "crt:sec",  "hero:sec",               // hives skip these
        "obj:clr2",  "crt:clr2", "hero:clr2",
    };
    EXPECT_EQ(gTrace, expected);
    EXPECT_FALSE(GcBAGroup::sLock);
    EXPECT_FALSE(GcCollisionPhysicsGroup::sLockOut);

    // Paused creatures take no part; hives only skip their pre-process.
    gTrace.clear();
    McProcessManager::sCreaturePause = true;
    mGroup->Process(1.0, 0.01);
    const std::vector<std::string> paused = {"obj:pre",   "hero:pre", "hive:col",  "obj:col",   "hero:col",
                                             "hive:clr1", "obj:clr1", "hero:clr1", "hive:anim", "obj:anim",
                                             "hero:anim", "obj:sec",  "hero:sec",  "obj:clr2",  "hero:clr2"};
    EXPECT_EQ(gTrace, paused);
}

TEST_F(BAGroupTest, ChangesDuringThePassWaitForItsEndInRequestOrder)
{
    McAutoRefPtr<Recorder> late = new Recorder("late", McIdentifier(MrFourCC("lat1")));
    McAutoRefPtr<Recorder> twin = new Recorder("twin", McIdentifier(MrFourCC("obj1")));
    McAutoRefPtr<Recorder> passing = new Recorder("passing", McIdentifier(MrFourCC("pas1")));
    GcBAGroup::AddObject(mObject);
    GcBAGroup::AddObject(twin); // the same key: removal takes the first
    mObject->mHookPhase = "col";
    // Runs inside the collision phase, with obj and twin registered. Replayed after the pass, the
    // requests give obj, twin, late; then twin, late; then twin, late, obj; passing is added and
    // taken out again.
    mObject->mHook = [&] {
        GcBAGroup::AddObject(late);
        GcBAGroup::RemoveObject(mObject);
        GcBAGroup::AddObject(mObject);
        GcBAGroup::AddObject(passing);
        GcBAGroup::RemoveObject(passing);
    };
    mGroup->Process(1.0, 0.01);
    // The removed object still ran every later phase; the added one ran none.
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "obj:clr2"), 1);
    EXPECT_EQ(std::count_if(gTrace.begin(), gTrace.end(),
                            [](const std::string& s) { return s.starts_with("late"); }),
              0);
    EXPECT_EQ(Keys(*GcBAGroup::Objects()), (std::vector<std::string>{"twin", "late", "obj"}));

    // Outside a pass the removal acts at once. It goes by key, so handing in mObject takes twin,
    // the first entry with key obj1, and leaves obj itself registered.
    GcBAGroup::RemoveObject(mObject);
    EXPECT_EQ(Keys(*GcBAGroup::Objects()), (std::vector<std::string>{"late", "obj"}));
    McAutoRefPtr<Recorder> stranger = new Recorder("stranger", McIdentifier(MrFourCC("none")));
    GcBAGroup::RemoveObject(stranger);
    EXPECT_EQ(GcBAGroup::Objects()->size(), 2u);
}

TEST_F(BAGroupTest, CutScenesAndConversationsHoldThePassAndThePendingSwitch)
{
    std::vector<McIdentifier> switched;
    // A function pointer carries no capture, so the lambda reaches the local vector through a
    // static pointer that is set anew on each run.
    static std::vector<McIdentifier>* sSwitched;
    sSwitched = &switched;
    GcBAGroup::sAreaSwitcher = [](McIdentifier area, McIdentifier start, McIdentifier look) {
        sSwitched->insert(sSwitched->end(), {area, start, look});
    };
    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 100.0f);
    GcGame::sCamera = camera;
    GcBAGroup::AddObject(mObject);
    GcBAGroup::SetCharacter(mHero.operator->());
    GcBAGroup::UseRealTimeForRuk(true);
    GcBAGroup::SetSwitchAreas(McIdentifier(1), McIdentifier(2), McIdentifier(3));
    // The second request replaces the first while it waits: the switch made later is 4, 5, 6, and
    // 1, 2, 3 is dropped.
    GcBAGroup::SetSwitchAreas(McIdentifier(4), McIdentifier(5), McIdentifier(6));

    for (MtUInt8 mode : {GcZorvCamera::kScriptMode, GcZorvCamera::kConversationMode}) {
        camera->SetCameraAIMode(mode);
        mClock += 100;
        mGroup->Process(1.0, 0.01);
    }
    EXPECT_TRUE(gTrace.empty());
    EXPECT_TRUE(switched.empty());
    // The hero's clock still advanced: first step 1/30 s, then the measured one.
    EXPECT_DOUBLE_EQ(mHero->mCurrent, 5.2);
    EXPECT_NEAR(mHero->mDelta, 0.1, 1e-9);

    camera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    mClock += 250;
    mGroup->Process(1.0, 0.01);
    EXPECT_NEAR(mHero->mDelta, 0.25, 1e-9);
    EXPECT_EQ(switched, (std::vector<McIdentifier>{McIdentifier(4), McIdentifier(5), McIdentifier(6)}));
    EXPECT_FALSE(GcBAGroup::sSwitchAreas);
    EXPECT_EQ(GcBAGroup::sWhichArea, kNoIdentifier);

    GcBAGroup::UseRealTimeForRuk(false);
    EXPECT_EQ(mHero->mCurrent, 0.0);
    EXPECT_EQ(mHero->mDelta, 0.0);
    GcBAGroup::UseRealTimeForRuk(true);
    mGroup->Process(1.0, 0.01);
    // Switching real time off forgot the last reading, so this is a first step again.
    // EXPECT_DOUBLE_EQ allows 4 units in the last place; 1.0 / 30, some 3e-13 larger than this
    // literal, would not pass.
    EXPECT_DOUBLE_EQ(mHero->mDelta, 0.033333333333);
}

} // namespace

// The script's set-up may show objects and creatures before the game makes its group.
// The hero's real time stands while the game stands, paused or held while the window is in the
// background, and goes on from there without a jump.
TEST_F(BAGroupTest, TheHerosRealTimeStandsWithTheGame)
{
    GcBAGroup::SetCharacter(mHero.operator->());
    GcBAGroup::UseRealTimeForRuk(true);
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "held");
        mGroup->Process(1.0, 0.01);
        const double before = mHero->mCurrent;
        GcGame::sPauseGame = paused;
        GcGame::HoldForFocus(!paused);
        mClock += 3000;
        mGroup->Process(1.0, 0.0);
        EXPECT_EQ(mHero->mDelta, 0.0);
        EXPECT_EQ(mHero->mCurrent, before);
        GcGame::sPauseGame = false;
        GcGame::HoldForFocus(false);
        // 3100 ms have gone by since the reading at the top of the loop, yet the step is 0.1 s:
        // the standing pass has to move the reading on without moving the hero.
        mClock += 100;
        mGroup->Process(1.0, 0.01);
        EXPECT_NEAR(mHero->mDelta, 0.1, 1e-9);
        EXPECT_NEAR(mHero->mCurrent, before + 0.1, 1e-9);
    }
}

// A frame that took seconds (the process stopped, the machine stalled) moves the hero on its
// real time by the frame's step, and its clock goes on from there; half a second is still played.
TEST_F(BAGroupTest, AStalledFrameMovesTheHeroOnItsRealTimeByTheFramesStep)
{
    GcBAGroup::SetCharacter(mHero.operator->());
    GcBAGroup::UseRealTimeForRuk(true);
    // 500 ms is still played in full and 600 ms is cut, so the limit lies between them. The
    // differing steps show that the cut uses the step given to Process and not a constant.
    const struct {
        DWORD stallMs;
        double step;
    } rows[] = {{500, 0.01}, {600, 0.016666}, {3000, 0.016666}, {30000, 0.0066}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stallMs);
        mGroup->Process(1.0, 0.01);
        const double before = mHero->mCurrent;
        mClock += row.stallMs;
        mGroup->Process(1.0, row.step);
        const double taken = row.stallMs > 500 ? row.step : row.stallMs * 0.001;
        EXPECT_NEAR(mHero->mDelta, taken, 1e-9);
        EXPECT_NEAR(mHero->mCurrent, before + taken, 1e-9);
        // After the 600 ms row the hero's time has fallen 0.583334 s further behind the clock; the
        // next 20 ms still give 0.02, so the lag is not caught up.
        mClock += 20;
        mGroup->Process(1.0, 0.01);
        EXPECT_NEAR(mHero->mDelta, 0.02, 1e-9);
        EXPECT_NEAR(mHero->mCurrent, before + taken + 0.02, 1e-9);
    }
}

TEST_F(BAGroupTest, ScriptRowsSetTheNearDistanceRequestASwitchAndPutTheHeroOnTheWallClock)
{
    std::vector<McIdentifier> switched;
    static std::vector<McIdentifier>* sSwitched;
    sSwitched = &switched;
    GcBAGroup::sAreaSwitcher = [](McIdentifier area, McIdentifier start, McIdentifier look) {
        sSwitched->insert(sSwitched->end(), {area, start, look});
    };
    GcBAGroup::SetCharacter(mHero.operator->());
    const float near = GcBAGroup::sNearDist;
    const struct {
        const char* method;
        std::vector<std::string> args;
        std::function<void()> check;
    } rows[] = {
        {"SetNearDistance", {"PushConstantf32 25"}, [] { EXPECT_EQ(GcBAGroup::sNearDist, 25.0f); }},
        // The request waits for the pass.
        {"SetSwitchAreas",
         {"PushConstanti32 4", "PushConstanti32 5", "PushConstanti32 6"},
         [&] {
             EXPECT_TRUE(GcBAGroup::sSwitchAreas);
             EXPECT_TRUE(switched.empty());
         }},
        {"UseRealTimeForRuk",
         {"PushConstanti32 1"},
         [] {
             EXPECT_TRUE(GcBAGroup::sUseReal);
             // Zero means that no reading has been taken, which is why the pass below gives 1/30 s
             // although the clock moved 100 ms.
             EXPECT_EQ(GcBAGroup::sLastTime, 0.0);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        EXPECT_EQ(RunScript("GcBAGroup", row.method, row.args).first.mError, _kNoException);
        row.check();
    }
    mClock += 100;
    mGroup->Process(1.0, 0.01);
    EXPECT_EQ(switched, (std::vector<McIdentifier>{McIdentifier(4), McIdentifier(5), McIdentifier(6)}));
    EXPECT_NEAR(mHero->mDelta, 1.0 / 30, 1e-9) << "the wall clock's first step";
    RunScript("GcBAGroup", "UseRealTimeForRuk", {"PushConstanti32 0"});
    EXPECT_FALSE(GcBAGroup::sUseReal);
    EXPECT_EQ(mHero->mCurrent, 0.0) << "the hero's own clock is reset";
    GcBAGroup::SetNearDistance(near);
}

// Uses no fixture, since its constructor would make a group before the members are added.
TEST(BAGroupStartUp, MembersAddedBeforeTheGroupIsMadeAreRunByItsFirstPass)
{
    gTrace.clear();
    const McAutoRefPtr<Recorder> object = new Recorder("obj", McIdentifier(MrFourCC("obj1")));
    const McAutoRefPtr<Recorder> creature = new Recorder("crt", McIdentifier(MrFourCC("crt1")));
    GcBAGroup::AddObject(object);
    GcBAGroup::AddCreature(creature);
    {
        // The block ends the group's last reference, so the check after it sees the registries
        // gone.
        const McAutoRefPtr<GcBAGroup> group = new GcBAGroup;
        group->Process(0.0, 0.01);
        EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "obj:pre"), 1);
        EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "crt:pre"), 1);
    }
    EXPECT_EQ(GcBAGroup::Objects(), nullptr) << "the group's end takes its registries";
}
