// Game events: the key of a pair, delivery through the wildcards, changes made while an
// event is delivered, the dispatch switch and the event trigger.
#include "Object/Events/GfEventManager.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Events/GfEventTrigger.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One list shared by all recorders, so that the order of calls across different handlers can be
// compared.
std::vector<std::string> sCalls;

// Notes its name first and then runs mThen, which lets a test change the handlers in the middle of
// a delivery. It returns false, and the delivery goes on to the next handler all the same. mLast
// is a bare pointer and may be compared only while the event still exists, which is no longer so
// after Raise.
class Recorder : public GcEventHandler {
public:
    explicit Recorder(std::string name) : mName(std::move(name)) {}
    bool HandleEvent(GcEvent* event) override
    {
        sCalls.push_back(mName);
        mLast = event;
        if (mThen)
            mThen();
        return false;
    }
    std::string mName;
    GcEvent* mLast = nullptr;
    std::function<void()> mThen;
};

// The manager and the dispatch switch are static. Both are reset before and after each test, since
// one test turns the switch off.
class Events : public ::testing::Test {
protected:
    void SetUp() override
    {
        GrInitEventManager(false);
        GcEventManager::sHandleEvents = true;
        sCalls.clear();
    }
    void TearDown() override
    {
        GrInitEventManager(true);
        GcEventManager::sHandleEvents = true;
    }
    // The event lives on the stack, which is enough because delivery is finished when HandleEvents
    // returns.
    static void Raise(McIdentifier type, McIdentifier object)
    {
        GcEvent event(type, object);
        GcEventManager::HandleEvents(&event);
    }
};

constexpr McIdentifier kAbcd{MrFourCC("abcd")};

} // namespace

TEST_F(Events, KeysInterleaveTypeAndObjectBytes)
{
    EXPECT_EQ(GcEventManager::EventKey(1, kAbcd), 0xD711CBF5u);
    // Swapping type and object gives another key, so the order of the arguments matters.
    EXPECT_NE(GcEventManager::EventKey(1, kAbcd), GcEventManager::EventKey(kAbcd, 1));
}

TEST_F(Events, EachMatchingHandlerOnceInRegistrationOrder)
{
    // "other" is registered for two near misses, the right object with type 2 and type 1 with an
    // object one letter off, and must not be called. "any" comes first in the result because it
    // was registered first: an exact match has no precedence over a wildcard.
    Recorder exact("exact"), anyType("anyType"), anyObject("anyObject"), any("any"), other("other");
    GcEventManager::RegisterHandler(&any, kAllEventTypes, kAllEventObjects);
    GcEventManager::RegisterHandler(&exact, 1, kAbcd);
    GcEventManager::RegisterHandler(&other, 2, kAbcd);
    GcEventManager::RegisterHandler(&anyType, kAllEventTypes, kAbcd);
    GcEventManager::RegisterHandler(&other, 1, MrFourCC("abce"));
    GcEventManager::RegisterHandler(&anyObject, 1, kAllEventObjects);
    GcCollisionEvent event(kAbcd);
    GcEventManager::HandleEvents(&event);
    EXPECT_EQ(sCalls, (std::vector<std::string>{"any", "exact", "anyType", "anyObject"}));
    // The handler is given the raised event itself and not a copy.
    EXPECT_EQ(exact.mLast, &event);
    EXPECT_EQ(event.mObjectCollided, kNoIdentifier);
    EXPECT_EQ(event.mObjectCollidedType, kNoObjectType);
    EXPECT_EQ(event.mCollisionType, kNoCollision);
}

TEST_F(Events, DuplicatesAndRemoval)
{
    Recorder a("a"), b("b");
    GcEventManager::RegisterHandler(&a, 1, kAbcd);
    // The same registration twice is kept twice, so one event gives two calls. A single
    // RemoveHandler then takes away one of them and leaves the other working.
    GcEventManager::RegisterHandler(&a, 1, kAbcd);
    Raise(1, kAbcd);
    EXPECT_EQ(sCalls.size(), 2u);
    GcEventManager::RemoveHandler(&b, 1, kAbcd); // another handler: nothing goes
    GcEventManager::RemoveHandler(&a, 2, kAbcd); // another pair: nothing goes
    GcEventManager::RemoveHandler(&a, 1, kAbcd);
    sCalls.clear();
    Raise(1, kAbcd);
    EXPECT_EQ(sCalls, std::vector<std::string>{"a"});
}

TEST_F(Events, ChangesDuringDelivery)
{
    Recorder first("first"), second("second"), added("added");
    // The list starts as first, second. While it is being called, "first" removes itself and
    // appends "added", which leaves second, added. The walk then steps on to the second place and
    // finds "added", so "second" misses this event. The next event finds both in their places.
    first.mThen = [&] {
        GcEventManager::RemoveHandler(&first, 1, kAbcd);
        GcEventManager::RegisterHandler(&added, 1, kAbcd);
    };
    GcEventManager::RegisterHandler(&first, 1, kAbcd);
    GcEventManager::RegisterHandler(&second, 1, kAbcd);
    Raise(1, kAbcd);
    EXPECT_EQ(sCalls, (std::vector<std::string>{"first", "added"})) << "the removal skips the next entry";
    sCalls.clear();
    Raise(1, kAbcd);
    EXPECT_EQ(sCalls, (std::vector<std::string>{"second", "added"}));
}

// Ending the inner block destroys "gone", whose two registrations, one exact and one by wildcard,
// both have to leave the list. "kept" was registered after them and has to survive their removal.
TEST_F(Events, ADestroyedHandlerIsNeverCalled)
{
    Recorder kept("kept");
    {
        Recorder gone("gone");
        GcEventManager::RegisterHandler(&gone, 1, kAbcd);
        GcEventManager::RegisterHandler(&gone, kAllEventTypes, kAllEventObjects);
        GcEventManager::RegisterHandler(&kept, 1, kAbcd);
    }
    ASSERT_EQ(GcEventManager::sEventHandlers->size(), 1u);
    Raise(1, kAbcd);
    EXPECT_EQ(sCalls, std::vector<std::string>{"kept"});
}

TEST_F(Events, NothingWithoutTheManagerOrWithDispatchOff)
{
    Recorder a("a");
    // Without a manager, registering, raising and removing all do nothing and raise no error.
    GrInitEventManager(true);
    GcEventManager::RegisterHandler(&a, 1, kAbcd);
    Raise(1, kAbcd);
    GcEventManager::RemoveHandler(&a, 1, kAbcd);
    GrInitEventManager(false);
    // The earlier registration was not saved up for the new manager, so the handler has to be
    // registered again.
    GcEventManager::RegisterHandler(&a, 1, kAbcd);

    // The script switch reads the low eight bits of its integer.
    auto script = [](MtLong on) {
        GrLinkEventManager();
        const std::string text = ".function F 0\n PushConstanti32 " + std::to_string(on) +
                                 "\n CallGameFunction \"GcEventManager\" \"DoHandleEvents\" 1\n Return\n";
        MtOSIAssembly assembly = MrOSIAssemble(text);
        ASSERT_EQ(assembly.mError, "");
        McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
        const McCatchMessage status = MrGuard([&] { vm->Call("F"); });
        EXPECT_EQ(status.mError, _kNoException) << MrOSILastErrorText();
    };
    // 256 is not zero, but its low eight bits are, so it turns dispatch off.
    script(256);
    EXPECT_FALSE(GcEventManager::sHandleEvents);
    Raise(1, kAbcd);
    script(1);
    EXPECT_TRUE(GcEventManager::sHandleEvents);
    EXPECT_TRUE(sCalls.empty()) << "dropped, not replayed";
    Raise(1, kAbcd);
    EXPECT_EQ(sCalls, std::vector<std::string>{"a"});
}

namespace {

// Counts its live instances, so the test can see when the trigger destroys the event. The count
// returns to 0 only if a delete through the GcEvent pointer reaches this destructor.
struct CountedEvent : GcEvent {
    CountedEvent() : GcEvent(7, kAbcd) { ++sLive; }
    ~CountedEvent() { --sLive; }
    double mPadding = 0.0;
    static inline int sLive = 0;
};

} // namespace

TEST_F(Events, AnEventTriggerFiresEachTimeAndOwnsItsEvent)
{
    Recorder morph("morph");
    GcEventManager::RegisterHandler(&morph, 7, kAbcd);
    {
        McAutoRefPtr<GcEventTrigger> trigger(new GcEventTrigger(MrFourCC("trig"), new CountedEvent));
        EXPECT_EQ(CountedEvent::sLive, 1);
        EXPECT_TRUE(trigger->Process());
        EXPECT_TRUE(trigger->mFired);
        // mFired is already true, yet Process fires a second time. Trigger(false) delivers
        // nothing, so the total stays at 2.
        trigger->Process();
        trigger->Trigger(false);
        EXPECT_EQ(sCalls.size(), 2u);
        EXPECT_EQ(morph.mLast, trigger->mEvent);
    }
    // The last reference to the trigger went with the block, and the event it was given went with
    // the trigger.
    EXPECT_EQ(CountedEvent::sLive, 0);
}
