/*
 * Detects when an animation passes an event's time and then reports it to the script and the event
 * manager. IsTriggered and Trigger work as a pair: for a tracked type the first stores a pending
 * firing with each character that is due, and the second consumes those firings. The hero has no
 * such store, so Trigger raises the hero's event whenever it is called with on set.
 */
#include "Object/Events/GfAnimationEvent.h"

#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr MtULong kAnimationEventScriptEvent = 7;

GcAnimationEvent& EventOf(GcEventTrigger& trigger)
{
    // The cast is unchecked; it holds because the trigger's constructor accepts only an animation
    // event.
    return *static_cast<GcAnimationEvent*>(trigger.mEvent);
}

void TellScript(const GcAnimationEvent& event)
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kAnimationEventScriptEvent),
                          CreateVariant(event.mEventObject.mIdentifier),
                          CreateVariant(event.mAnimationID.mIdentifier),
                          CreateVariant(event.mAnimationEventType), CreateVariant(event.mEventTime),
                          CreateVariant(event.mVar1), CreateVariant(event.mVar2), CreateVariant(event.mVar3),
                          CreateVariant(event.mVar4), CreateVariant(event.mVar5));
}

// The tracked characters of the event's type, the header left out; null when not tracked.
std::vector<AnimationMultiTriggerTracker>* Trackers(const GcAnimationEvent& event)
{
    std::vector<AnimationMultiTriggerTracker>* trackers = nullptr;
    return GcModelDirector::GetTrackersOfType(event.mEventObject, &trackers) == 0 ? trackers : nullptr;
}

} // namespace

bool GrAnimationEventDue(const GcAnimationEvent& event, const GcCharacter* character)
{
    if (!character || !character->mMoveInterpreter)
        return false;
    const GcCharacterMoveInterpreter& mover = *character->mMoveInterpreter;
    if (mover.mCurrentEntry.AnimID() != event.mAnimationID || !mover.mZirivuv)
        return false;
    const float now = mover.mZirivuv->GetTime();
    float previous = mover.mZirivuv->GetPrevTime();
    if (previous == 0.0f)
        previous = -1.0f;
    // Open at the start and closed at the end, so adjoining frames do not both claim an event. For
    // time 0.5, the frame from 0.48 to 0.5 fires and the one from 0.5 to 0.52 does not.
    return previous < event.mEventTime && event.mEventTime <= now;
}

bool GcAnimationEventTrigger::IsTriggered()
{
    const GcAnimationEvent& event = EventOf(*this);
    if (event.mEventObject == kCont1)
        return GrAnimationEventDue(event, GcGame::sRuk);
    std::vector<AnimationMultiTriggerTracker>* trackers = Trackers(event);
    if (!trackers)
        return false;
    bool any = false;
    // Element 0 is the header, not a character, so the walk starts at 1 and the list must never be
    // empty.
    for (auto tracker = trackers->begin() + 1; tracker != trackers->end(); ++tracker) {
        const auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(tracker->mID));
        if (character && GrAnimationEventDue(event, character)) {
            // Only the event type is stored, so Trigger finds the firing again by type and not by
            // this particular event.
            tracker->mFirings.push_back({event.mAnimationEventType});
            any = true;
        }
    }
    return any;
}

void GcAnimationEventTrigger::Trigger(bool on)
{
    if (!on)
        return;
    // A copy is used because the object is replaced by each character's identifier below, while
    // the trigger's own event must keep the type for later lookups.
    GcAnimationEvent copy = EventOf(*this);
    if (copy.mEventObject == kCont1) {
        TellScript(copy);
        GcEventManager::HandleEvents(mEvent);
        return;
    }
    std::vector<AnimationMultiTriggerTracker>* trackers = Trackers(copy);
    if (!trackers)
        return;
    // Handlers may change the trackers: walk by index and look the tracker up again each time.
    for (std::size_t i = 1; i < trackers->size(); ++i) {
        AnimationMultiTriggerTracker& tracker = (*trackers)[i];
        _GtEventFireSync* firing = tracker.GetEventPtr(copy.mAnimationEventType);
        if (!firing)
            continue;
        // Removed before the script and handlers run, so a nested call does not find the same
        // firing again. The subtraction turns the pointer into an index for the iterator. One
        // firing per character is consumed in a call.
        tracker.mFirings.erase(tracker.mFirings.begin() + (firing - tracker.mFirings.data()));
        copy.mEventObject = tracker.mID;
        TellScript(copy);
        GcEventManager::HandleEvents(&copy);
        // Looked up through the trigger's own event, since the copy now names a single character.
        // The tracker reference taken above may be stale after the handlers, so it is not used
        // again.
        trackers = Trackers(EventOf(*this));
        if (!trackers)
            return;
    }
}
