/*
 * Registers characters with their events, textures and collision, and moves them in and out of the
 * set that may be drawn. Adding only makes a character known; showing it puts it in the holding
 * group sMainGuyNode and its identifier in sCharacterIDs, from which GetNearest picks what is
 * drawn. Hiding undoes both and also clears the character from the drawn and object groups. A
 * character must be registered before it can be shown, because showing and hiding look it up by
 * identifier.
 */
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfSpecTextureLoader.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"

#include <algorithm>

bool GcModelDirector::AddCharacter(const char* name, McIdentifier characterID, McIdentifier areaID,
                                   McIdentifier inputState, McIdentifier& controllerID, const char* path)
{
    // The new identifier is written to the caller's variable at once, so it is changed even when
    // the character is then refused.
    if (controllerID == kNoIdentifier)
        controllerID = GetUniqueIDForType(characterID);
    // Building a character takes over its identifier's input and triggers: a taken one is
    // refused before anything is built.
    if (Get(controllerID)) {
        __MrDebugMessageRelease("Character %s is not added: its identifier is taken",
                                MrAsString(controllerID).c_str());
        return false;
    }
    // This reference keeps the character alive during the call; if it is refused, the registry
    // holds none and the character is released on return.
    const McAutoRefPtr<GcCharacter> character =
        new GcCharacter(name, characterID, areaID, inputState, controllerID, path);
    return AddCharacter(character);
}

bool GcModelDirector::AddCharacter(GcCharacter* character)
{
    // The node identifier must equal the controller's: ShowCharacter compares mID to see whether a
    // character is already held, and GetNearest to see whether it was drawn last time.
    character->mID = character->mControllerID;
    // Refused before anything is tracked or loaded for it: a refused character leaves nothing behind.
    if (Get(character->mControllerID)) {
        __MrDebugMessageRelease("Character %s is not added: its identifier is taken",
                                MrAsString(character->mControllerID).c_str());
        return false;
    }
    // The first character of a kind loads the kind's events, which then serve every one.
    if (TrackUniqueBySlkType(character->mControllerID, character->mCharacterID) == 1)
        InitializeAnimationEvents(nullptr, character, kNoIdentifier);
    // Opened before the character's archive is selected and kept until the return, so that the
    // textures and the collision are both set up within it.
    McCurrentBlockFileScope archive(MrGetCurBlockFile());
    character->LoadCharBlockHeader();
    LoadSpecialTextures(MrAsString(character->mCharacterID).c_str(), character);
    if (!Insert(character, character->mControllerID))
        return false;
    character->InitializeCollisionPhysics(kNoIdentifier, nullptr);
    return true;
}

void GcModelDirector::LoadSpecialTextures(const char* kind, GcCharacter* character)
{
    // The longer path has 21 + 4 + 13 = 38 characters, well within 64, because %.4s cuts the kind
    // to four.
    McFixedStringTemplate<64> directory, table;
    directory.Format("Root/Data/characters/%.4s", kind);
    table.Format("Root/Data/characters/%.4s/textures.slb", kind);
    // The guard's result is dropped: an error while reading the table or its textures ends the
    // loading here, and AddCharacter carries on.
    MrGuard([&] {
        if (const McAutoRefPtr<GcSpecTextureLoader> textures = GcSpecTextureLoader::GetSLKFile(table.c_str()))
            textures->LoadCharacterTextures(directory.c_str(), character);
    });
}

namespace {

// A registered character other than the hero, or null.
GcCharacter* Creature(McIdentifier id)
{
    return id == kCont1 ? nullptr : dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
}

} // namespace

void GcModelDirector::ShowCharacter(McIdentifier id, McIdentifier area)
{
    GcCharacter* character = Creature(id);
    if (!character || !sMainGuyNode)
        return;
    // A character already held returns here, so a repeated show neither attaches it twice nor adds
    // a second target.
    for (McRenderNode* child : *sMainGuyNode)
        if (child->mID == character->mID)
            return;
    GrAttachNode(*sMainGuyNode, character);
    if (std::find(sCharacterIDs.begin(), sCharacterIDs.end(), id) == sCharacterIDs.end()) {
        sCharacterIDs.push_back(id);
        if (character->mCollisionPhysics)
            GcCollisionPhysicsGroup::AddCollisionPhysics(character->mCollisionPhysics, id);
    }
    // Every character but the hero lies on the ground with a sprite shadow.
    character->SetShadowType(GcCharacter::SPRITE_SHADOW);
    GcCandidateTargetsArray::AddTarget(id, area, kTargetTypeCharacter);
}

void GcModelDirector::HideCharacter(McIdentifier id)
{
    GcCharacter* character = Creature(id);
    if (!character)
        return;
    // These two removals come before the test for being held, so they also run for a character
    // that is not shown.
    GcCollisionPhysicsGroup::RemoveCollisionPhysics(id);
    GcBAGroup::RemoveCreature(character);
    if (!sMainGuyNode ||
        std::find(sMainGuyNode->begin(), sMainGuyNode->end(), character) == sMainGuyNode->end())
        return;
    // Detaching drops the groups' references; this one keeps the character valid for the shadow
    // call below.
    const McAutoRefPtr<GcCharacter> keep(character);
    GrDetachNode(*sMainGuyNode, character);
    if (const auto listed = std::find(sCharacterIDs.begin(), sCharacterIDs.end(), id);
        listed != sCharacterIDs.end())
        sCharacterIDs.erase(listed);
    // No longer drawn from this frame on.
    if (sNearestNode)
        GrDetachNode(*sNearestNode, character);
    character->SetShadowType(GcCharacter::NO_SHADOW);
    GcCandidateTargetsArray::RemoveTarget(id);
}
