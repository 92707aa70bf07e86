#pragma once
// Animation events: a moment in one animation of a character. When the character's animation
// player passes the event's time while that animation is current, the script hears "OnEvent" 7
// and the event manager gets the event. An event belongs to the hero (object 'cnt1') or to a
// tracked type of character, and then fires once for every tracked character of the type.

#include "Object/Events/GfEvent.h"
#include "Object/Events/GfEventTrigger.h"
#include "base/MfTypes.h"

class GcCharacter;

class GcAnimationEvent : public GcEvent {
public:
    // Type and object none; the other fields are set by the caller.
    GcAnimationEvent() = default;
    // An animation event of the object.
    explicit GcAnimationEvent(McIdentifier object) : GcEvent(kAnimationEventType, object) {}

    McIdentifier mAnimationID{kNoIdentifier};
    MtULong mAnimationEventType = 0;
    double mEventTime = 0.0;
    MtULong mVar1 = 0;
    MtULong mVar2 = 0;
    MtULong mVar3 = 0;
    MtULong mVar4 = 0;
    MtULong mVar5 = 0;
};

// Whether the character's current animation is the event's and its player passed the event's
// time since the previous frame: previous < time <= current, where a previous time of exactly 0
// counts as -1 so that an event at 0 fires on the first frame.
bool GrAnimationEventDue(const GcAnimationEvent& event, const GcCharacter* character);

// A trigger that owns one animation event and fires it when it is due.
class GcAnimationEventTrigger : public GcEventTrigger {
public:
    // The second identifier is not used.
    GcAnimationEventTrigger(McIdentifier triggerID, McIdentifier, GcAnimationEvent* event)
        : GcEventTrigger(triggerID, event)
    {
    }

    // For the hero, whether the event is due; for a tracked type, records a pending firing with
    // every tracked character for which it is due, and whether any was recorded.
    bool IsTriggered() override;
    // Raises the hero's event, or the pending firings of the type, each with its character.
    void Trigger(bool on) override;
};
