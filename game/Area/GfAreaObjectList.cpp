// The area's records: each recorded object is removed, shown or hidden through the service
// that holds it. Services not listed here pass a record over.
#include "Area/GfGame.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfBackDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfTransDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "overlay/Particles/GfEmitterLoader.h"

#include <algorithm>

namespace {

using Group = GcCollisionPhysicsGroup;

// Picks the service by the record's director and passes the identifier on. The directors of unlit
// objects, backgrounds and lights are called without the area, the others with it. In the
// collision group the object type decides as well, since boxes, planes and pick-ups have separate
// removal calls. A director or type that matches no branch leaves the record without effect.
void RemoveRecorded(const _GcAreaInfo& record, McIdentifier area)
{
    const McIdentifier id = record.objID;
    if (record.whichDirector == kAreaDirector)
        GcAreaDirector::Remove(id, area);
    else if (record.whichDirector == kTransDirector)
        GcTransDirector::Remove(id, area);
    else if (record.whichDirector == kBackDirector)
        GcBackDirector::Remove(id);
    else if (record.whichDirector == GcModelDirector::kModelDirector)
        GcModelDirector::Remove(id, area);
    else if (record.whichDirector == GcNoLightDirector::kNoLightDirector)
        GcNoLightDirector::Remove(id, kNoIdentifier);
    else if (record.whichDirector == kCollisionPhysicsGroup) {
        if (record.whichObjectType == kTriggerBox)
            Group::RemoveTriggerBox(id);
        else if (record.whichObjectType == kTriggerPlane)
            Group::RemoveTriggerPlane(id);
        else if (record.whichObjectType == kPickUp)
            Group::RemovePickUp(id);
    } else if (record.whichDirector == GcLightDirector::kLightDirector)
        GcLightDirector::Remove(id);
    else if (record.whichDirector == GcStaticSoundsPtrArray::kStaticSounds) {
        GcStaticSoundsPtrArray::HideSound(id, area);
        GcStaticSoundsPtrArray::RemoveSound(id, area);
    }
}

// The counterpart of RemoveRecorded with the same choice of service: on picks between the Show and
// Hide calls, or is handed straight to the collision group's toggles. It changes no record, so an
// area can be hidden and shown again from the same list.
void ShowRecorded(const _GcAreaInfo& record, McIdentifier area, bool on)
{
    const McIdentifier id = record.objID;
    if (record.whichDirector == kAreaDirector)
        on ? GcAreaDirector::Show(id, area) : GcAreaDirector::Hide(id, area);
    else if (record.whichDirector == kTransDirector)
        on ? GcTransDirector::Show(id, area) : GcTransDirector::Hide(id, area);
    else if (record.whichDirector == kBackDirector)
        on ? GcBackDirector::Show(id) : GcBackDirector::Hide(id);
    else if (record.whichDirector == GcModelDirector::kModelDirector)
        on ? GcModelDirector::Show(id, area) : GcModelDirector::Hide(id, area);
    else if (record.whichDirector == GcNoLightDirector::kNoLightDirector)
        on ? GcNoLightDirector::Show(id, area) : GcNoLightDirector::Hide(id, kNoIdentifier);
    else if (record.whichDirector == kCollisionPhysicsGroup) {
        if (record.whichObjectType == kTriggerBox)
            Group::ToggleTriggerBoxOnOff(id, on);
        else if (record.whichObjectType == kTriggerPlane)
            Group::ToggleTriggerPlaneOnOff(id, on);
        else if (record.whichObjectType == kPickUp)
            Group::TogglePickUpOnOff(id, on);
    } else if (record.whichDirector == GcLightDirector::kLightDirector)
        on ? GcLightDirector::Show(id) : GcLightDirector::Hide(id);
    else if (record.whichDirector == GcStaticSoundsPtrArray::kStaticSounds)
        on ? GcStaticSoundsPtrArray::ShowSound(id, area) : GcStaticSoundsPtrArray::HideSound(id, area);
}

} // namespace

// Removes the objects record by record while the list still stands, then ends what is not recorded
// there: emitters, a running drag, sounds, the conversation and the start positions. The list is
// emptied only after the loop that reads it.
void GcAreaLoader::CleanUpArea()
{
    for (const _GcAreaInfo& record : mAreaInfo)
        RemoveRecorded(record, mAreaID);
    GcEmitterLoader::Unload(mAreaID);
    // What the hero drags goes with the area: its weight and its pull sound come back first.
    if (GcGame::sRuk && GcGame::sRuk->mDragger && GcGame::sRuk->mDragger->IsActive())
        GcGame::sRuk->mDragger->DeActivate();
    GcStaticSoundsPtrArray::StopAllPermanently();
    // The conversation engine may not exist, so it is asked for first.
    if (gConversationEngine)
        gConversationEngine->Cleanup();
    Group::RemoveStartPositions();
    mAreaInfo.clear();
    // Clearing keeps the vector's capacity; this asks for the memory back as well.
    mAreaInfo.shrink_to_fit();
    // Comes last, once each recorded object has been taken out by its own identifier.
    GcGame::ResetNodes();
}

// Does its work only on the change from hidden to shown; a second call in a row returns before it
// reaches a record or the start positions.
void GcAreaLoader::ShowArea()
{
    if (mShown)
        return;
    mShown = true;
    for (const _GcAreaInfo& record : mAreaInfo)
        ShowRecorded(record, mAreaID, true);
    Group::ToggleStartPositionsOnOff(true);
}

// Mirrors ShowArea: the records stay in the list, and mShown lets the next ShowArea through.
void GcAreaLoader::HideArea()
{
    if (!mShown)
        return;
    mShown = false;
    for (const _GcAreaInfo& record : mAreaInfo)
        ShowRecorded(record, mAreaID, false);
    Group::ToggleStartPositionsOnOff(false);
}

// Only the first record with the identifier goes. With two records of the same identifier, the
// second stays until another call.
void GcAreaLoader::RemoveObject(McIdentifier id)
{
    const auto found = std::find_if(mAreaInfo.begin(), mAreaInfo.end(),
                                    [id](const _GcAreaInfo& info) { return info.objID == id; });
    if (found == mAreaInfo.end())
        return;
    // The record is passed by reference into the vector, so the removal has to run before the
    // erase destroys it.
    RemoveRecorded(*found, mAreaID);
    mAreaInfo.erase(found);
}

// Shows again the pick-ups that come back, without reading or changing mShown. Unlit records and
// pick-up records are both candidates, and the collision group decides by identifier. For example,
// a trigger box is passed over before that question is asked, while an unlit object is shown only
// if its identifier is that of a pick-up that comes back.
void GcAreaLoader::ShowPickups()
{
    for (const _GcAreaInfo& record : mAreaInfo) {
        const bool unlit = record.whichDirector == GcNoLightDirector::kNoLightDirector;
        const bool pickUp =
            record.whichDirector == kCollisionPhysicsGroup && record.whichObjectType == kPickUp;
        if ((!unlit && !pickUp) || !Group::PickUpComesBack(record.objID))
            continue;
        if (unlit)
            GcNoLightDirector::Show(record.objID, mAreaID);
        else
            Group::TogglePickUpOnOff(record.objID, true);
    }
}
