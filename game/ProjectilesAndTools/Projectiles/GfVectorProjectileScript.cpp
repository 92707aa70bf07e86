// The script class "GcVectorProjectile". A method called with no projectile does nothing and
// answers false.
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using P = GcVectorProjectile;

// Arguments left out arrive as 0 and take the constructor's defaults.
P* Create(McIdentifier id, _McBaseString dir, _McBaseString name, float speed, float size, float lifespan,
          float detonateRadius, MtULong frames, MtULong kind)
{
    // The two casts keep only the low 16 bits of frames and the low 8 of kind: 65537 frames become
    // 1, and kind 257 becomes 1.
    return new P(id, dir.c_str(), name.c_str(), speed, size, lifespan, detonateRadius, MtUInt16(frames),
                 _GcEnemyProjectileType(MtUInt8(kind)));
}

bool Process(P* p, float time, float step)
{
    if (p)
        p->Process(time, step);
    return true;
}

void Launch(P* p, float x1, float y1, float z1, float x2, float y2, float z2)
{
    if (p)
        p->Launch(x1, y1, z1, x2, y2, z2);
}

void Detonate(P* p)
{
    if (p)
        p->Detonate();
}

bool HasDied(P* p)
{
    return p && p->HasDied();
}

void SetPosition(P* p, float x, float y, float z)
{
    if (p)
        p->SetPosition(x, y, z);
}

// The bound function is a template argument, so every script method gets a registration instance
// of its own.
template <auto F> void Add(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcVectorProjectile", name, minArgs);
}

// Registers the methods from the constructor of a static object, during static initialisation,
// without any explicit call.
struct McVectorProjectileRegistration {
    McVectorProjectileRegistration()
    {
        // Identifier, directory and name must be given; the six numbers after them may be left
        // out.
        Add<&Create>("Create", 3);
        Add<&Process>("Process");
        Add<&Launch>("Launch");
        Add<&Detonate>("Detonate");
        Add<&HasDied>("HasDied");
        Add<&SetPosition>("SetPosition");
    }
} sVectorProjectileRegistration;

} // namespace

// Empty on purpose: a call from another source file makes the linker keep this one, and with it
// the static registration object.
void GrLinkVectorProjectileScript() {}
