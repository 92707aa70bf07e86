/*
 * Keeps the lists of area objects and registered collision physics as static data, so callers
 * share one set whatever instance they use. The Add functions append without looking for
 * duplicates; removals, lookups and toggles by identifier go through FindFirst, a linear search
 * that settles on the earliest match. Process does nothing with these lists.
 */
#include "Object/GfCollisionPhysicsGroup.h"

#include <algorithm>

namespace {

template <class Entry> auto FindFirst(std::vector<Entry>& list, McIdentifier id)
{
    return std::find_if(list.begin(), list.end(), [id](const Entry& entry) { return entry.mID == id; });
}

template <class Entry> void Toggle(std::vector<Entry>& list, McIdentifier id, bool on)
{
    if (auto found = FindFirst(list, id); found != list.end())
        found->mOn = on;
}

template <class Entry> bool Erase(std::vector<Entry>& list, McIdentifier id)
{
    const auto found = FindFirst(list, id);
    if (found == list.end())
        return false;
    // Later entries keep their order, so removing an identifier that was added twice leaves the
    // second entry as the one found next.
    list.erase(found);
    return true;
}

} // namespace

bool GcCollisionPhysicsGroup::Process(double, double)
{
    return true;
}

void GcCollisionPhysicsGroup::AddTriggerBox(const McPoint3d& max, const McPoint3d& min, McIdentifier id,
                                            bool on, bool entered)
{
    // The maximum corner comes before the minimum, in the arguments and in the struct; both are
    // McPoint3d, so a swap would still compile.
    sTriggerBoxes.push_back({id, max, min, on, entered});
}

void GcCollisionPhysicsGroup::AddTriggerPlane(const McPoint3d& c1, const McPoint3d& c2, const McPoint3d& c3,
                                              const McPoint3d& c4, const McVector& normal, McIdentifier id,
                                              McIdentifier nextArea, McIdentifier startPos,
                                              McIdentifier lookPos, bool on)
{
    // The values follow the struct's member order, which puts the switch before the three
    // identifiers for area and positions although it is the last argument.
    sTriggerPlanes.push_back({id, {c1, c2, c3, c4}, normal, on, nextArea, startPos, lookPos});
}

void GcCollisionPhysicsGroup::AddPickUp(const McPoint3d& pos, McIdentifier id, bool on)
{
    sPickUps.push_back({id, pos, on});
}

void GcCollisionPhysicsGroup::AddStartPosition(McIdentifier id, const McPoint3d& pos, bool on)
{
    sStartPositions.push_back({id, pos, on});
}

void GcCollisionPhysicsGroup::ToggleTriggerBoxOnOff(McIdentifier id, bool on)
{
    Toggle(sTriggerBoxes, id, on);
}

void GcCollisionPhysicsGroup::ToggleTriggerPlaneOnOff(McIdentifier id, bool on)
{
    Toggle(sTriggerPlanes, id, on);
}

void GcCollisionPhysicsGroup::TogglePickUpOnOff(McIdentifier id, bool on)
{
    Toggle(sPickUps, id, on);
}

void GcCollisionPhysicsGroup::RemoveTriggerBox(McIdentifier id)
{
    Erase(sTriggerBoxes, id);
}

void GcCollisionPhysicsGroup::RemoveTriggerPlane(McIdentifier id)
{
    Erase(sTriggerPlanes, id);
}

bool GcCollisionPhysicsGroup::RemovePickUp(McIdentifier id)
{
    return Erase(sPickUps, id);
}

void GcCollisionPhysicsGroup::AddCollisionPhysics(GcCollisionPhysics* physics, McIdentifier id)
{
    sCollisionObjects.push_back({id, physics});
}

void GcCollisionPhysicsGroup::RemoveCollisionPhysics(McIdentifier id)
{
    Erase(sCollisionObjects, id);
}

GcCollisionPhysics* GcCollisionPhysicsGroup::GetCollisionPhysics(McIdentifier id)
{
    const auto found = FindFirst(sCollisionObjects, id);
    // Null when nothing is registered under the identifier, so callers must check.
    return found == sCollisionObjects.end() ? nullptr : found->mPhysics;
}

bool GcCollisionPhysicsGroup::GetPointProjectilePos(McIdentifier, McPoint3d&, McPoint3d&)
{
    // No point projectile registers with the group yet.
    return false;
}

void GcCollisionPhysicsGroup::ToggleStartPositionsOnOff(bool on)
{
    // Switches every start position at once, where the other toggles change one entry by
    // identifier.
    for (_GcStartPositionStruct& position : sStartPositions)
        position.mOn = on;
}

void GcCollisionPhysicsGroup::RemoveStartPositions()
{
    sStartPositions.clear();
}

void GcCollisionPhysicsGroup::ResetNodes()
{
    // sCollisionObjects and sFadeState are left alone: registered physics stay findable after the
    // area's own lists are emptied.
    sTriggerBoxes.clear();
    sTriggerPlanes.clear();
    sPickUps.clear();
    sStartPositions.clear();
}
