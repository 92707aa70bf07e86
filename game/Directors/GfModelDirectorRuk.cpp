// The model director's hero: built, registered under 'cnt1' and given its body; while shown,
// drawn in the hero group, known to the collision group and run by the object group.
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Ruk/GfRuk.h"
#include "Character/Ruk/GfRukCombatCollisionEventHandler.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/Events/GfEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

namespace {

GcRuk* Hero(McIdentifier id)
{
    return id == kCont1 ? dynamic_cast<GcRuk*>(GcModelDirector::Get(id)) : nullptr;
}

} // namespace

GcRukCombatCollisionEventHandler GcModelDirector::sRukCombatCollisionHandler;

bool GcModelDirector::AddRuk(const _McBaseString& name, const char* directory)
{
    // A second hero is refused before it is built: the first keeps its camera, events and sounds.
    if (Get(kCont1)) {
        __MrDebugMessageRelease("Hero %s is not added: there is one already", name.c_str());
        return false;
    }
    const McIdentifier type = McMLOSIFoundation::StringToIdentifier(name);
    const McAutoRefPtr<GcRuk> hero = new GcRuk(name.c_str(), type, directory);
    hero->mID = kCont1;
    McCurrentBlockFileScope archive(MrGetCurBlockFile());
    hero->LoadCharBlockHeader();
    if (GcGame::sCamera)
        GcGame::sCamera->NewRuk(type);
    GcSaver::sSaveRuk = type;
    InitializeAnimationEvents(directory, hero, kCont1);
    LoadSpecialTextures(name.c_str(), hero);
    if (!Insert(hero, kCont1))
        return false;
    // The game cannot run without the hero's body: a missing table ends the set-up.
    MrGuard([&] { hero->InitializeCollisionPhysics(kCont1, directory); },
            [&](const McCatchMessage&) {
                Remove(kCont1);
                return true;
            });
    GcGame::sRuk = hero;
    GcEventManager::RegisterHandler(&sRukCombatCollisionHandler, kCombatHitEventType, kAllEventObjects);
    GcEventManager::RegisterHandler(&sRukCombatCollisionHandler, kProjectileHitEventType, kCont1);
    GcStaticSoundsPtrArray::SetCurrentRuk(GcStaticSoundsPtrArray::RukTypeOf(type));
    return true;
}

void GcModelDirector::ShowRuk(McIdentifier id, McIdentifier area)
{
    GcRuk* hero = Hero(id);
    // A hero shown already keeps its registrations and its candidate target as they are.
    if (!hero || !sRukNode || hero->mParent == sRukNode)
        return;
    GrAttachNode(*sRukNode, hero);
    if (hero->mCollisionPhysics)
        GcCollisionPhysicsGroup::AddCollisionPhysics(hero->mCollisionPhysics, id);
    GcCandidateTargetsArray::AddTarget(id, area, kTargetTypeCharacter);
    GcBAGroup::SetCharacter(hero);
}

void GcModelDirector::HideRuk(McIdentifier id)
{
    GcRuk* hero = Hero(id);
    if (!hero)
        return;
    GcCollisionPhysicsGroup::RemoveCollisionPhysics(id);
    GcBAGroup::SetCharacter<GcRuk>(nullptr);
    // The candidate target belongs to the shown hero; a hero not shown has none to lose.
    if (!sRukNode || hero->mParent != sRukNode)
        return;
    GrDetachNode(*sRukNode, hero);
    GcCandidateTargetsArray::RemoveTarget(id);
}
