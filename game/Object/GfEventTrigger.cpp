/*
 * Fires its held event on Trigger(true) and hands it to mDestroyEvent on destruction.
 */
#include "Object/GfEventTrigger.h"

#include "Object/GfEventManager.h"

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
