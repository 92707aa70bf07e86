// Animation events: the window of the animation player's times in which an event fires, the
// hero's events, and events of a tracked type firing once per character that crossed them.
#include "Object/Events/GfAnimationEvent.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfSharedConstants.h"
#include "tests/Character/MoveScriptLog.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr McIdentifier kWalk{MrFourCC("walk")};
constexpr McIdentifier kJump{MrFourCC("jump")};
constexpr McIdentifier kType{MrFourCC("crit")};

// A character playing anim, its player between two times.
class Actor {
public:
    // Builds by hand the chain from character to move interpreter to animation player. The
    // interpreter has to be there before Play, which writes the current entry through it.
    Actor(McIdentifier id, McIdentifier anim)
    {
        mCharacter->mCharacterID = id;
        mCharacter->mMoveInterpreter = new GcCharacterMoveInterpreter(id, kNoIdentifier);
        mCharacter->mMoveInterpreter->mZirivuv = new GcZorvZirivuv("");
        Play(anim);
    }
    // The animation's ID goes into the first four bytes of the entry. The bytes are a member of
    // Actor, so an entry that reads them in place stays good after this call.
    void Play(McIdentifier anim)
    {
        MrStoreLE32(mEntry.data(), anim.mIdentifier);
        mCharacter->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(mEntry.data(), 0);
    }
    void Times(float previous, float now)
    {
        mCharacter->mMoveInterpreter->mZirivuv->mPreviousAnimTime = previous;
        mCharacter->mMoveInterpreter->mZirivuv->mCurrentAnimTime = now;
    }

    McAutoRefPtr<GcRuk> mCharacter = new GcRuk;
    std::array<MtUInt8, GcMoveListBasicEntry::kSize> mEntry{};
};

// The caller takes over the raw pointer: the first test holds it in a unique_ptr, the others hand
// it to a trigger.
GcAnimationEvent* Event(McIdentifier object, double time)
{
    auto* event = new GcAnimationEvent(object);
    event->mAnimationID = kWalk;
    event->mAnimationEventType = MrFourCC("step");
    event->mEventTime = time;
    event->mVar1 = event->mVar2 = event->mVar3 = event->mVar4 = event->mVar5 = 0;
    return event;
}

// Keeps the object of each event rather than the event, because a tracked type fires one event
// with a different object for each character.
class Recorder : public GcEventHandler {
public:
    bool HandleEvent(GcEvent* event) override
    {
        mObjects.push_back(event->mEventObject);
        return true;
    }
    std::vector<McIdentifier> mObjects;
};

TEST(AnimationEvents, FireOnceWhenThePlayerPassesTheirTime)
{
    Actor hero(kCont1, kWalk);
    // An event fires when previous < time <= now, so one that falls on a frame's edge fires in one
    // frame and not again in the next. Time 0 is the exception and fires when the player starts
    // from 0. When the time wraps from 0.9 to 0.1, an event at 0.95 does not fire. The edges at 0
    // and 0.5 are exact as float and as double, so the comparison there is sound.
    const struct {
        const char* name;
        float previous, now;
        double time;
        McIdentifier anim;
        bool fires;
    } cases[] = {
        {"at 0 on the first frame", 0.0f, 0.1f, 0.0, kWalk, true},
        {"at the current time", 0.1f, 0.5f, 0.5, kWalk, true},
        {"at the previous time", 0.5f, 0.9f, 0.5, kWalk, false},
        {"after the current time", 0.1f, 0.5f, 0.50001, kWalk, false},
        {"time wrapped", 0.9f, 0.1f, 0.95, kWalk, false},
        {"another animation", 0.1f, 0.5f, 0.3, kJump, false},
    };
    for (const auto& c : cases) {
        // The anim column is what the hero plays. The event itself always waits for kWalk.
        hero.Play(c.anim);
        hero.Times(c.previous, c.now);
        std::unique_ptr<GcAnimationEvent> event(Event(kCont1, c.time));
        EXPECT_EQ(GrAnimationEventDue(*event, hero.mCharacter), c.fires) << c.name;
    }
}

TEST(AnimationEvents, TheHerosEventsReachTheScriptAndTheHandlers)
{
    GrInitEventManager(false);
    MoveScriptLog log;
    Recorder handler;
    GcEventManager::RegisterHandler(&handler, kAnimationEventType, kAllEventObjects);
    Actor hero(kCont1, kWalk);
    McAutoRefPtr<GcAnimationEventTrigger> trigger =
        new GcAnimationEventTrigger(0, kNoIdentifier, Event(kCont1, 0.5));
    // The event at 0.5 lies between these times from the start, so the first Process stays silent
    // purely because GcGame::sRuk is still null.
    hero.Times(0.4f, 0.6f);
    trigger->Process();
    EXPECT_TRUE(MoveScriptLog::Events().empty()) << "no hero yet";
    GcGame::sRuk = hero.mCharacter;
    trigger->Process();
    // The player has now gone past 0.5, so the third Process adds nothing and a single event is
    // expected.
    hero.Times(0.6f, 0.8f);
    trigger->Process();
    // The global reference is dropped before the checks, as a failed ASSERT leaves the test at
    // once and would otherwise leave this hero set for later ones.
    GcGame::sRuk = nullptr;
    ASSERT_EQ(MoveScriptLog::Events().size(), 1u);
    EXPECT_EQ(MoveScriptLog::Events()[0], (std::pair<MtLong, MtLong>{7, MtLong(kCont1.mIdentifier)}));
    EXPECT_EQ(handler.mObjects, std::vector<McIdentifier>{kCont1});
    GcEventManager::RemoveHandler(&handler);
    GrInitEventManager(true);
}

TEST(AnimationEvents, ATrackedTypeFiresForEachCharacterThatCrossedTheTime)
{
    GrInitEventManager(false);
    MoveScriptLog log;
    Recorder handler;
    GcEventManager::RegisterHandler(&handler, kAnimationEventType, kAllEventObjects);
    const McIdentifier ids[] = {MrFourCC("cr01"), MrFourCC("cr02"), MrFourCC("cr03")};
    // All three players cross 0.3, but the second character plays kJump, so two firings are
    // expected.
    Actor a(ids[0], kWalk), b(ids[1], kJump), c(ids[2], kWalk);
    for (Actor* actor : {&a, &b, &c}) {
        actor->Times(0.2f, 0.4f);
        GcModelDirector::Insert(actor->mCharacter, actor->mCharacter->mCharacterID);
    }
    McAutoRefPtr<GcAnimationEventTrigger> trigger =
        new GcAnimationEventTrigger(1, kNoIdentifier, Event(kType, 0.3));
    // The characters are known to the director by now, but that is not enough: they also have to
    // be tracked under the type.
    EXPECT_FALSE(trigger->IsTriggered()) << "a type nobody tracks";
    // Tracked in the reverse of the order in which they were inserted, so that the expected list,
    // third and then first, can come from the trackers' order alone.
    for (McIdentifier id : {ids[2], ids[1], ids[0]})
        GcModelDirector::TrackUniqueBySlkType(id, kType);
    trigger->Process();
    EXPECT_EQ(handler.mObjects, (std::vector<McIdentifier>{ids[2], ids[0]}))
        << "tracker order, not crossed: none";
    ASSERT_EQ(MoveScriptLog::Events().size(), 2u);
    EXPECT_EQ(MoveScriptLog::Events()[1], (std::pair<MtLong, MtLong>{7, MtLong(ids[0].mIdentifier)}));
    // Each firing carries a character's ID as its object. The trigger's own event has to keep the
    // type, or the next Process would look for that one character instead of the type's trackers.
    EXPECT_EQ(trigger->mEvent->mEventObject, kType) << "the trigger's own event keeps the type";
    std::vector<AnimationMultiTriggerTracker>* trackers = nullptr;
    // The result is a status and not a count: 0 when the type has trackers, 1 when it has none, as
    // after the clean-up below.
    ASSERT_EQ(GcModelDirector::GetTrackersOfType(kType, &trackers), 0u);
    for (const AnimationMultiTriggerTracker& tracker : *trackers)
        EXPECT_TRUE(tracker.mFirings.empty()) << "every pending firing consumed";

    // The director's records outlive the test, while the actors end with it, so both the tracking
    // and the entries are taken out by ID.
    for (McIdentifier id : ids) {
        GcModelDirector::UnTrackUniqueBySlkType(id, kType);
        GcModelDirector::Remove(id);
    }
    EXPECT_EQ(GcModelDirector::GetTrackersOfType(kType, &trackers), 1u);
    GcEventManager::RemoveHandler(&handler);
    GrInitEventManager(true);
}

} // namespace
