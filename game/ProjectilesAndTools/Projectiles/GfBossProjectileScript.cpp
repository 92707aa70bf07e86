// The script class "GcBossProjectile". A method called with no projectile does nothing and
// answers 0.
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using P = GcBossProjectile;

// The art type is the low byte of its argument.
P* Create(McIdentifier id, MtULong type)
{
    // Higher bits are dropped: 257 gives type 1.
    return new P(id, _GcEnemyProjectileType(MtUInt8(type)));
}

void Setup(P* p, _McBaseString dir, _McBaseString name, float maxDistance, MtLong frames, float size,
           float homingFraction, float speed)
{
    if (p)
        p->Setup(dir.c_str(), name.c_str(), maxDistance, int(frames), size, homingFraction, speed);
}

void Launch(P* p, McIdentifier launcher, float heightOffset)
{
    if (p)
        p->Launch(launcher, heightOffset);
}

void LaunchFrom(P* p, float x, float y, float z)
{
    if (p)
        p->LaunchFrom(x, y, z);
}

void SetTarget(P* p, McIdentifier target)
{
    // Takes effect from the next step, but the homing distance stays as the last launch worked it
    // out from the earlier target.
    if (p)
        p->mTargetID = target;
}

void SetSpeed(P* p, float speed)
{
    if (p)
        p->SetSpeed(speed);
}

void SetMaxDistance(P* p, float distance)
{
    if (p)
        p->mMaxDistance = distance;
}

void Kill(P* p)
{
    if (p)
        p->Kill();
}

float GetSpeed(P* p)
{
    return p ? p->mSpeed : 0.0f;
}

MtULong GetTarget(P* p)
{
    // Scripts receive the identifier as its plain number.
    return p ? p->mTargetID.mIdentifier : 0;
}

float GetMaxDistance(P* p)
{
    return p ? p->mMaxDistance : 0.0f;
}

MtLong IsAlive(P* p)
{
    return p && p->IsAlive() ? 1 : 0;
}

// The function is a template argument, so each binding is fixed at compile time.
template <auto F> void Add(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcBossProjectile", name, minArgs);
}

// The one static object below runs this constructor during static initialisation, which registers
// the methods without an explicit call.
struct McBossProjectileRegistration {
    McBossProjectileRegistration()
    {
        Add<&Create>("Create");
        Add<&Setup>("Setup");
        // Launch alone sets a minimum argument count; the other methods pass the default of -1.
        Add<&Launch>("Launch", 2);
        Add<&LaunchFrom>("LaunchFrom");
        Add<&SetTarget>("SetTarget");
        Add<&SetSpeed>("SetSpeed");
        Add<&SetMaxDistance>("SetMaxDistance");
        Add<&Kill>("Kill");
        Add<&GetSpeed>("GetSpeed");
        Add<&GetTarget>("GetTarget");
        Add<&GetMaxDistance>("GetMaxDistance");
        Add<&IsAlive>("IsAlive");
    }
} sBossProjectileRegistration;

} // namespace

// Empty on purpose: a call to it from elsewhere makes the linker keep this object file when it
// sits in a static library, and with it the registration above.
void GrLinkBossProjectileScript() {}
