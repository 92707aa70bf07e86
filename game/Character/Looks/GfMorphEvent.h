#pragma once
// Sent when a morph model switches morphing on (mMorphDone false) or off (true); its object
// is the morph model's owner.

#include "Object/Events/GfEvent.h"

class GcMorphEvent : public GcEvent {
public:
    explicit GcMorphEvent(McIdentifier object) : GcEvent(kMorphEventType, object) {}

    bool mMorphDone = false;
};
