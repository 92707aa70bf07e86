#pragma once
// A game event: the event type and the object it concerns. Records of particular events
// derive from it and append their fields; handlers tell them apart by mEventType. Copied by
// value, no virtual operations.

#include "foundation/MfIdentifier.h"

class GcEvent {
public:
    GcEvent() = default;
    GcEvent(McIdentifier type, McIdentifier object) : mEventType(type), mEventObject(object) {}

    McIdentifier mEventType{kNoIdentifier};
    McIdentifier mEventObject{kNoIdentifier};
};

// The event types in use.
inline constexpr McIdentifier kCombatHitEventType{0};
inline constexpr McIdentifier kCollisionEventType{1};
inline constexpr McIdentifier kTimerEventType{2};
inline constexpr McIdentifier kAnimationEventType{3};
inline constexpr McIdentifier kProjectileHitEventType{6};
inline constexpr McIdentifier kMorphEventType{7};
