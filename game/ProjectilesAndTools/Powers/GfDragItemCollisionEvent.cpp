/*
 * Passes a hit on to the script machine and then to the hero's drag tool, provided the tool is
 * active and the event is not about the hero itself.
 */
#include "ProjectilesAndTools/Powers/GfDragItemCollisionEvent.h"

#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Events/GfEvent.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr GeScriptEvents kDraggerHit{18};

} // namespace

bool GcDragItemCollisionEvent::HandleEvent(GcEvent* event)
{
    if (event->mEventObject == kCont1)
        return true;
    // The cast is unchecked, so whatever the hero keeps in mDragger must be a GcDragItem.
    GcDragItem* dragger = GcGame::sRuk ? static_cast<GcDragItem*>(GcGame::sRuk->mDragger) : nullptr;
    if (!dragger || !dragger->IsActive())
        return true;
    // The script call is optional: without a script machine the tool still learns of the hit.
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kDraggerHit),
                          CreateVariant(event->mEventObject.mIdentifier));
    dragger->SetItemCollided(event->mEventObject);
    return true;
}
