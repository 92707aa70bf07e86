#pragma once
// What the object group runs on each of its members every frame, phase by phase: moveable
// objects, hives, creatures and the hero each carry it.

#include "foundation/MfIdentifier.h"

class GcBAGroupMember {
public:
    virtual void PreProcessInGroup(double time, double step) = 0;
    // The collision checks of the member's collision physics.
    virtual void CheckCollisionsInGroup(double step) = 0;
    virtual void CheckSecondaryCollisionsInGroup(double step) = 0;
    // Clears the placed flag of the primary (or secondary, where there is one) collision system,
    // so that the next collision phase places it anew.
    virtual void ClearTransformedInGroup(bool secondary) = 0;
    virtual void AnimateInGroup(double time, double step) = 0;
    // The key removal matches: an object's identifier, a creature's controller, a hive's node.
    virtual McIdentifier GroupKey() const = 0;
    // The hero's own clock, which the group sets while the hero runs on real time; 0 returns it
    // to the game's time. Only the hero keeps one.
    virtual void SetGroupClock(double, double) {}

protected:
    ~GcBAGroupMember() = default;
};
