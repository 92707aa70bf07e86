#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/GfCandidateTargetsArray.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"

McIdentifier GcModelDirector::GetUniqueIDForType(McIdentifier kind)
{
    if (!Get(kind))
        return kind;
    // The kind's first two characters stay; the number fills the last two.
    const MtULong prefix = kind.mIdentifier & 0xFFFF0000u;
    McIdentifier candidate = kind;
    for (MtULong n = 1; n <= 99; ++n) {
        candidate = McIdentifier(prefix | MtULong('0' + n / 10) << 8 | MtULong('0' + n % 10));
        if (!Get(candidate))
            break;
    }
    return candidate;
}

bool GcModelDirector::AddCharacter(const char* name, McIdentifier characterID, McIdentifier areaID,
                                   McIdentifier inputState, McIdentifier& controllerID, const char* path)
{
    if (controllerID == kNoIdentifier)
        controllerID = GetUniqueIDForType(characterID);
    // Building a character takes over its identifier's input and triggers: a taken one is
    // refused before anything is built.
    if (Get(controllerID))
        return false;
    const McAutoRefPtr<GcCharacter> character =
        new GcCharacter(name, characterID, areaID, inputState, controllerID, path);
    return AddCharacter(character);
}

bool GcModelDirector::AddCharacter(GcCharacter* character)
{
    if (Get(character->mControllerID))
        return false;
    character->mID = character->mControllerID;
    // The first character of a kind loads the kind's events, which then serve every one.
    if (TrackUniqueBySlkType(character->mControllerID, character->mCharacterID) == 1)
        InitializeAnimationEvents(nullptr, character, kNoIdentifier);
    McCurrentBlockFileScope archive(MrGetCurBlockFile());
    character->LoadCharBlockHeader();
    if (!Insert(character, character->mControllerID))
        return false;
    character->InitializeCollisionPhysics(kNoIdentifier, nullptr);
    return true;
}

namespace {

// A registered character other than the hero, or null.
GcCharacter* Creature(McIdentifier id)
{
    return id == kCont1 ? nullptr : dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
}

} // namespace

void GcModelDirector::ShowCharacter(McIdentifier id)
{
    GcCharacter* character = Creature(id);
    if (!character || (sCharacterNode && character->mParent == sCharacterNode))
        return;
    if (!sCharacterNode) {
        sCharacterNode = new McRenderNodeGroup(nullptr, nullptr, McIdentifier(MrFourCC("none")));
        if (GcGame::sMainNode)
            MrAttachNode(*GcGame::sMainNode, sCharacterNode);
    }
    MrAttachNode(*sCharacterNode, character);
    if (character->mCollisionPhysics)
        GcCollisionPhysicsGroup::AddCollisionPhysics(character->mCollisionPhysics, id);
    // Every character but the hero lies on the ground with a sprite shadow.
    character->SetShadowType(GcCharacter::SPRITE_SHADOW);
    GcCandidateTargetsArray::AddTarget(id, kNoIdentifier, kTargetTypeCharacter);
}

void GcModelDirector::HideCharacter(McIdentifier id)
{
    GcCharacter* character = Creature(id);
    if (!character || !sCharacterNode || character->mParent != sCharacterNode)
        return;
    GcCollisionPhysicsGroup::RemoveCollisionPhysics(id);
    character->SetShadowType(GcCharacter::NO_SHADOW);
    MrDetachNode(*sCharacterNode, character);
    GcCandidateTargetsArray::RemoveTarget(id);
}

void GcModelDirector::ReleaseCharacters()
{
    if (sCharacterNode)
        MrEmptyGroup(*sCharacterNode);
    sCharacterNode = nullptr;
}

namespace {

// The script class "GcModelDirector" as far as scripts fetch a character: the registered
// character, or nothing when the identifier names none or something that is no character. The
// second argument is not read.
McOSIVariant GetCharacter(McIdentifier id, McIdentifier)
{
    return CreateVariant(dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)));
}

struct McModelDirectorRegistration {
    McModelDirectorRegistration()
    {
        MrOSIRegisterMethod<&GetCharacter>(GetGlobalOSISystem(), "GcModelDirector", "GetCharacter", 1);
    }
} sModelDirectorRegistration;

} // namespace
