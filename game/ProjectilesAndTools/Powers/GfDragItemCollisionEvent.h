#pragma once
// The drag tool's handler: while the hero's tool is out, the object it met goes to the script
// (event 18) and to the tool.

#include "Object/Events/GfEventHandler.h"
#include "foundation/MfIdentifier.h"

class GcDragItemCollisionEvent : public GcEventHandler {
public:
    GcDragItemCollisionEvent() = default;

    void SetDraggedCharacter(McIdentifier id) { mDraggedCharacterID = id; }
    // Events about the hero itself, and any event while the hero's tool is in, change nothing;
    // the type of the event and the dragged character are not looked at. Always true.
    bool HandleEvent(GcEvent* event) override;

    McIdentifier mDraggedCharacterID = kNoIdentifier;
};
