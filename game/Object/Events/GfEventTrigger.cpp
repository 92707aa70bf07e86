/*
 * Delivers the owned event before marking itself fired, and frees it on destruction.
 */
#include "Object/Events/GfEventTrigger.h"

#include "Object/Events/GfEventManager.h"

GcEventTrigger::~GcEventTrigger()
{
    mDestroyEvent(mEvent);
}

void GcEventTrigger::Trigger(bool on)
{
    if (!on)
        return;
    GcEventManager::HandleEvents(mEvent);
    mFired = true;
}
