/*
 * Builds art paths and finds or creates the area object that stands for a projectile, reporting
 * through `made` whether the caller still has to set it up.
 */
#include "ProjectilesAndTools/Projectiles/GfProjectileArt.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"

namespace {

constexpr MtULong kSphereVolume = 0x400;

} // namespace

std::string GrJoinArtPath(const char* dir, const char* name)
{
    // "art" and "orb" give "art/orb", as do "art/" and "orb"; an empty directory gives "/orb".
    std::string path = dir ? dir : "";
    if (path.empty() || path.back() != '/')
        path += '/';
    if (name)
        path += name;
    return path;
}

GcMoveableObj* GrProjectileObject(McIdentifier id, const char* name, const char* dir, bool& made)
{
    // Stays false on each early return, so true always comes with an object.
    made = false;
    // Something else under the identifier (an area's loader, say) is no projectile's art.
    if (MxReferenceCountable* registered = GcAreaDirector::Get(id))
        return dynamic_cast<GcMoveableObj*>(registered);
    McIdentifier used = id;
    if (!GcAreaDirector::AddMoveableObj(name ? name : "", id, id, dir ? dir : "", used))
        return nullptr;
    // The lookup goes by the requested id; the value in `used` is not consulted.
    auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
    if (!object)
        return nullptr;
    object->InitializeCollisionPhysics(McPoint3d(-2.0f, -2.0f, -2.0f), McPoint3d(2.0f, 2.0f, 2.0f), id, id,
                                       kSphereVolume, nullptr);
    made = true;
    return object;
}
