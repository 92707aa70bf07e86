// The creature's own shot: made from the AI table's sprite, thrown across a ravine by the attack
// behaviours, aimed by the ranged attack and fired by the animations' fire events.
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfForceableSlots.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "render/MfDrawableTexture.h"
#include "render/MfRenderNode.h"

#include <string>

namespace {

constexpr McIdentifier kProjectileKind{MrFourCC("proj")};

} // namespace

void GcCharacterAIController::MakeProjectile(const char* table)
{
    const std::string sprite = mSLKInfo->ProjectileSprite();
    // A name of fewer than two characters means no projectile, and RavineThrow then declines
    // because mProjectile is unset.
    if (sprite.size() < 2)
        return;
    const std::size_t slash = sprite.find('/');
    // Without a slash, substr takes the whole string, so "orb" serves as both folder and name;
    // "fx/orb" gives folder "fx" and name "orb".
    const std::string folder = sprite.substr(0, slash);
    const std::string name = slash == std::string::npos ? sprite : sprite.substr(slash + 1);
    const std::string directory = "Root/data/art/spriteanims/" + folder;
    const std::string prefix = directory + "/" + name;
    // Frame 0 stands for the whole animation in this test.
    if (McDrawableTexture::FindFile(GrFrameName(McFixedStringTemplate<128>(prefix.c_str()), 0).c_str())
            .empty()) {
        __MrDebugMessageRelease("%s: the projectile's art %s/%s is not there; the creature fights without it",
                                table, directory.c_str(), name.c_str());
        return;
    }
    McAutoRefPtr<GcBossProjectile> projectile = new GcBossProjectile(
        McIdentifier(GcEventManager::EventKey(mController, kProjectileKind)), kSpriteProj);
    projectile->Setup(directory.c_str(), name.c_str(), 60.0f, 1, 1.0f, 0.5f, 70.0f);
    // Stored after Setup, so the member does not refer to a projectile that is only half prepared.
    mProjectile = projectile;
}

// Needs mProjectile to be set, as it is read without a test. A shot counts as out while its node
// exists and has something to render.
bool GcCharacterAIController::ProjectileOut() const
{
    const McRenderNode* node = GcNoLightDirector::Get(mProjectile->GetID(), kNoIdentifier);
    return node && node->mRenderObject;
}

bool GcCharacterAIController::RavineThrow(_GcAIInfo& info)
{
    // The order matters: the null test guards ProjectileOut, and the ray cast of CheckForRavine is
    // left for last. False leaves info untouched, so the caller can go on with its own move.
    if (!mProjectile || ProjectileOut() || !CheckForRavine())
        return false;
    mProjectile->Launch(mController, 1.0f);
    info.speed = 0.0f;
    // DoAnimation looks at forceID just when keyFlag is 0, so both are needed for the idle pose.
    info.keyFlag = 0;
    info.forceID = kIdleSlot;
    return true;
}
