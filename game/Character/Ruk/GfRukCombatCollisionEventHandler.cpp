/*
 * Turns a combat hit or a collision into one reaction of the hero, with force and source taken
 * from the event. Events that arrive while the hero cannot flinch are used up without effect.
 */
#include "Character/Ruk/GfRukCombatCollisionEventHandler.h"

#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"
#include "Character/Ruk/GfShield.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "foundation/MfSharedConstants.h"

bool GcRukCombatCollisionEventHandler::HandleEvent(GcEvent* event)
{
    MtUInt16 force = 1;
    McIdentifier source;
    if (event->mEventType == kCombatHitEventType) {
        const auto* hit = static_cast<GcCombatHitEvent*>(event);
        if (hit->mObjectCollided != kCont1)
            return true;
        force = hit->mForce;
        source = hit->mEventObject;
    } else {
        // Whatever is not a combat hit is cast to a collision event unchecked, so register this
        // handler for no other kind.
        source = static_cast<GcCollisionEvent*>(event)->mObjectCollided;
    }
    GcRuk* hero = GcGame::sRuk;
    if (!hero || hero->IsReacting() || GcShield::IsShieldActive())
        return true;
    const bool underWater = hero->mMotionSystem && hero->mMotionSystem->IsHeadUnderWater();
    hero->React(underWater ? 1 : 0, force, source, 1.2f);
    return true;
}
