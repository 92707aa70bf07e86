#include "Directors/GfModelDirector.h"

#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/GfScriptEvents.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirectorScript.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/Moveables/GfVine.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <map>

namespace {

constexpr MtULong kGroupFlags = 0x11;
constexpr GeScriptEvents kObjectRemovedEvent{43};

// Never destroyed: an object going at program exit (a collision model) still asks it for the
// characters whose slots hold it.
std::map<McIdentifier, McAutoRefPtr<MxReferenceCountable>>& Registry()
{
    static auto* registry = new std::map<McIdentifier, McAutoRefPtr<MxReferenceCountable>>;
    return *registry;
}

McRenderNodeGroup* Group(McIdentifier id)
{
    return new McRenderNodeGroup(nullptr, nullptr, id, kGroupFlags);
}

bool HasChild(const McRenderNodeGroup* group, const MxReferenceCountable* object)
{
    if (!group || !object)
        return false;
    for (McRenderNode* child : *group)
        if (static_cast<const MxReferenceCountable*>(child) == object)
            return true;
    return false;
}

// Wherever the director is linked, its script class is.
const bool theScriptClassLinked = (GrLinkModelDirectorScript(), true);

} // namespace

void GcModelDirector::Init()
{
    sMainGuyNode = Group(kModelDirector);
    sNearestNode = Group(kNoIdentifier);
    sRukNode = Group(kNoIdentifier);
    GrAttachNode(*sNearestNode, sRukNode);
    sVineNode = Group(kNoIdentifier);
    GrAttachNode(*sNearestNode, sVineNode);
    if (GcGame::sMainNode)
        GrAttachNode(*GcGame::sMainNode, sNearestNode);
}

void GrInitModelDirector(bool stop)
{
    if (!stop)
        return;
    // The hero's animation events are filed under its provider, not under a tracked type.
    if (GcModelDirector::Get(kCont1))
        GcModelDirector::UnitializeAnimationEvents(kCont1);
    for (McAutoRefPtr<McRenderNodeGroup>* group :
         {&GcModelDirector::sMainGuyNode, &GcModelDirector::sNearestNode, &GcModelDirector::sRukNode,
          &GcModelDirector::sVineNode}) {
        if (*group)
            GrEmptyGroup(**group);
        *group = nullptr;
    }
    GcGame::sRuk = nullptr;
    GcModelDirector::sCharacterIDs.clear();
    GcModelDirector::ClearTrackers();
    Registry().clear();
    GcBAGroup::ClearCreatures();
    GcBAGroup::SetCharacter<GcRuk>(nullptr);
}

bool GcModelDirector::Insert(MxReferenceCountable* object, McIdentifier id)
{
    return Registry().emplace(id, object).second;
}

MxReferenceCountable* GcModelDirector::Get(McIdentifier id)
{
    const auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : static_cast<MxReferenceCountable*>(found->second);
}

std::vector<GcCharacter*> GcModelDirector::Characters()
{
    std::vector<GcCharacter*> characters;
    for (const auto& [id, object] : Registry())
        if (auto* character = dynamic_cast<GcCharacter*>(static_cast<MxReferenceCountable*>(object)))
            characters.push_back(character);
    return characters;
}

MtULong GcModelDirector::Size()
{
    return MtULong(Registry().size());
}

void GcModelDirector::Remove(McIdentifier id, McIdentifier area)
{
    // Held until the script has been told: the registry's reference may be the last.
    const McAutoRefPtr<MxReferenceCountable> object = Get(id);
    if (!object)
        return;
    if (GetVine(id)) {
        UnTrackUniqueBySlkType(id, kVineType);
        Hide(id, area);
    } else if (auto* character = dynamic_cast<GcCharacter*>(static_cast<MxReferenceCountable*>(object))) {
        if (id == kCont1) {
            UnitializeAnimationEvents(kCont1);
            GcGame::sRuk = nullptr;
        } else {
            UnTrackUniqueBySlkType(id, character->mCharacterID);
        }
        // What it owns outside itself (its AI's timer and event registrations, its motion
        // system's handler) would otherwise outlive it in the managers.
        character->CleanUp();
        Hide(id, area);
        character->RemoveAnimationTriggers();
    }
    Registry().erase(id);
    if (id != kCont1 && GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kObjectRemovedEvent), CreateVariant(id.mIdentifier));
}

void GcModelDirector::RemoveWhenSafe(McIdentifier id)
{
    sSafeRemoveIDs.push_back(id);
}

void GcModelDirector::ResetNodes()
{
    for (McRenderNodeGroup* group :
         {static_cast<McRenderNodeGroup*>(sNearestNode), static_cast<McRenderNodeGroup*>(sVineNode)})
        if (group)
            GrEmptyGroup(*group);
    sSafeRemoveIDs.clear();
    ClearTrackers();
    if (sMainGuyNode)
        GrEmptyGroup(*sMainGuyNode);
    // Emptied with the holding group, so that a character shown again is a candidate once.
    sCharacterIDs.clear();
}

void GcModelDirector::Show(McIdentifier id, McIdentifier area)
{
    if (!Get(id))
        return;
    // Something shown before the game's set-up (a test, a tool) sets the director up.
    if (!sMainGuyNode)
        Init();
    ShowVine(id, area);
    ShowRuk(id, area);
    ShowCharacter(id, area);
}

void GcModelDirector::Hide(McIdentifier id, McIdentifier)
{
    HideVine(id);
    HideRuk(id);
    HideCharacter(id);
}

bool GcModelDirector::IsShown(McIdentifier id)
{
    const MxReferenceCountable* object = Get(id);
    return HasChild(sRukNode, object) || HasChild(sMainGuyNode, object) || HasChild(sVineNode, object);
}

void GcModelDirector::SetInputState(McIdentifier id, McIdentifier, McIdentifier state)
{
    if (auto* character = dynamic_cast<GcCharacter*>(Get(id)))
        character->SetInputState(state);
}
