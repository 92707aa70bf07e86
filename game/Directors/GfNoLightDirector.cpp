/*
 * Keeps unlit sprites and moveable objects in two places: a registry that holds each node by
 * identifier, and a render group that holds the ones being shown. Adding only registers; Show
 * hangs the node in the group and Hide takes it out again while the registry keeps it alive for
 * the next Show. Init has to run before anything can be shown, and the game's own unlit group must
 * exist by then. SortIt rebuilds the group's child list by distance, and scripts reach Remove,
 * Show, Hide and the anim sprites through the registrations at the end.
 */
#include "Directors/GfNoLightDirector.h"

#include "Area/GfGame.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfSprite.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

McAutoRefPtr<McRenderNodeGroup> GcNoLightDirector::sNoLightNode;

namespace {

constexpr MtULong kNodeFlags = 0x11;

GcNodeRegistry sUnlit;

// Exactly a moveable object: it is also a target, a collider and run by the object group.
GcMoveableObj* Moveable(McRenderNode* node)
{
    // The null test comes first because typeid on a dereferenced null pointer throws. A class
    // derived from GcMoveableObj does not match, though KeyPoint accepts it.
    return node && typeid(*node) == typeid(GcMoveableObj) ? static_cast<GcMoveableObj*>(node) : nullptr;
}

// Where a child stands for the sort; false for a child without a place.
bool KeyPoint(McRenderNode* child, McPoint3d& key)
{
    // A moveable object is placed by its interpreter, so one without an interpreter has no place.
    // Other nodes are placed by the sprite they draw. The key is written only when the answer is
    // true.
    if (auto* object = dynamic_cast<GcMoveableObj*>(child)) {
        if (!object->mMoveInterpreter)
            return false;
        key = object->mMoveInterpreter->mPosition;
        return true;
    }
    if (auto* sprite = dynamic_cast<GcAnimSprite*>(static_cast<McRenderObject*>(child->mRenderObject))) {
        key = sprite->mPos;
        return true;
    }
    if (auto* sprite = dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(child->mRenderObject))) {
        key = sprite->GetPosition();
        return true;
    }
    return false;
}

} // namespace

void GcNoLightDirector::Init()
{
    sNoLightNode = new McRenderNodeGroup(nullptr, nullptr, kNoLightDirector, kNodeFlags);
    GrAttachNode(*GcGame::sMainNoLightNode, sNoLightNode);
}

// Two identifiers are in play: the registry files the node under id alone, while the node itself
// carries the key made from id and group. The same id therefore cannot be registered twice, even
// for different groups.
bool GcNoLightDirector::AddAnimSprite(GcAnimSprite& sprite, McIdentifier id, McIdentifier group)
{
    return sUnlit.Insert(
        new McRenderNode(&sprite, nullptr, McIdentifier(GcEventManager::EventKey(id, group)), kNodeFlags),
        id);
}

bool GcNoLightDirector::AddSprite(GcSprite& sprite, McIdentifier id, McIdentifier group)
{
    return sUnlit.Insert(
        new McRenderNode(&sprite, nullptr, McIdentifier(GcEventManager::EventKey(id, group)), kNodeFlags),
        id);
}

bool GcNoLightDirector::AddMoveableObj(const char* name, McIdentifier id, McIdentifier area, const char* dir)
{
    // The area goes to the object only; lookup is by id, in the same registry as the sprites, so
    // an object and a sprite cannot share one.
    return sUnlit.Insert(new GcMoveableObj(name, id, area, dir), id);
}

McRenderNode* GcNoLightDirector::Get(McIdentifier id, McIdentifier)
{
    return sUnlit.Get(id);
}

void GcNoLightDirector::Show(McIdentifier id, McIdentifier area)
{
    // Leaving early for a node already in the group also keeps a moveable object from being added
    // a second time as target, collider and object.
    McRenderNode* node = sUnlit.Get(id);
    if (!node || !sNoLightNode ||
        std::find(sNoLightNode->begin(), sNoLightNode->end(), node) != sNoLightNode->end())
        return;
    GrAttachNode(*sNoLightNode, node);
    if (GcMoveableObj* object = Moveable(node)) {
        GcCandidateTargetsArray::AddTarget(id, area, kTargetTypeNoLightMoveableObj);
        // An object without a collision body is still a target and still run by the object group.
        if (object->mCollisionPhysics)
            GcCollisionPhysicsGroup::AddCollisionPhysics(object->mCollisionPhysics, id);
        GcBAGroup::AddObject(object);
    }
}

void GcNoLightDirector::Hide(McIdentifier id, McIdentifier)
{
    McRenderNode* node = sUnlit.Get(id);
    if (!node)
        return;
    // The group's reference goes here, but the registry still holds the node, so the pointer stays
    // good for the steps below.
    if (sNoLightNode)
        GrDetachNode(*sNoLightNode, node);
    if (GcMoveableObj* object = Moveable(node)) {
        GcCandidateTargetsArray::RemoveTarget(id);
        GcCollisionPhysicsGroup::RemoveCollisionPhysics(id);
        GcBAGroup::RemoveObject(object);
    }
}

void GcNoLightDirector::Remove(McIdentifier id, McIdentifier group)
{
    if (!sNoLightNode)
        return;
    // Hide must come before Erase: it finds the node through the registry, and after the erase it
    // would find nothing and leave the node in the group and its other lists.
    Hide(id, group);
    sUnlit.Erase(id);
}

void GcNoLightDirector::ResetNodes()
{
    if (sNoLightNode)
        GrEmptyGroup(*sNoLightNode);
}

void GcNoLightDirector::SortIt(const McPoint3d& point)
{
    if (!sNoLightNode || sNoLightNode->size() < 2)
        return;
    // These counted copies keep the children alive while the group's list is emptied and refilled
    // below.
    std::vector<McAutoRefPtr<McRenderNode>> rest(sNoLightNode->begin(), sNoLightNode->end());
    // Each distance once; a child without a place counts as no distance at all.
    std::vector<float> distances;
    // distances runs parallel to rest, so each later erase has to hit the same index in both.
    // Children without a place get 0 and end up behind those with a positive distance.
    for (McRenderNode* child : rest) {
        McPoint3d key;
        distances.push_back(KeyPoint(child, key) ? MrDistanceBetweenPoints(point, key, false) : 0.0f);
    }
    std::vector<McAutoRefPtr<McRenderNode>> sorted;
    while (!rest.empty()) {
        // The farthest (strictly), but one that is not a number whenever it is met; a pass
        // that finds neither takes the first child.
        size_t choice = 0;
        // Starting at 0 with a strict comparison keeps ties in order: distances 3, 9, 0, 9 come
        // out as the second child, the fourth, the first and then the third.
        float greatest = 0.0f;
        for (size_t i = 0; i < rest.size(); ++i) {
            if (distances[i] > greatest) {
                greatest = distances[i];
                choice = i;
            }
            if (std::isnan(distances[i]))
                choice = i;
        }
        sorted.push_back(rest[choice]);
        rest.erase(rest.begin() + std::ptrdiff_t(choice));
        distances.erase(distances.begin() + std::ptrdiff_t(choice));
    }
    sNoLightNode->clear();
    for (McRenderNode* child : sorted) {
        child->SetParentNode(sNoLightNode);
        sNoLightNode->emplace_back(child);
    }
}

void GrInitNoLightDirector(bool stop)
{
    if (!stop)
        return;
    // The group is emptied while it can still be reached, since children point to their parent
    // without a count and must not keep naming a group that is gone.
    GcNoLightDirector::ResetNodes();
    GcNoLightDirector::sNoLightNode = nullptr;
    sUnlit.Clear();
}

namespace {

// The script class "GcNoLightDirector": object and area identifiers as integers.
template <void (*Operation)(McIdentifier, McIdentifier)> void ByIdentifiers(MtULong id, MtULong area)
{
    // Each director function given as the template argument yields its own native function taking
    // plain integers, as the script binding registers functions and not pointers.
    Operation(McIdentifier(id), McIdentifier(area));
}

// The anim sprite of an anim-sprite node; nothing for a sprite node, a moveable object or an
// identifier that names nothing. The area is not read.
GcAnimSprite* GetAnimSprite(MtULong id, MtULong)
{
    McRenderNode* node = GcNoLightDirector::Get(McIdentifier(id), kNoIdentifier);
    if (!node || typeid(*node) != typeid(McRenderNode))
        return nullptr;
    return dynamic_cast<GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject));
}

// The constant exists for its initializer, which registers the methods during static
// initialization.
const bool theNoLightDirectorScriptClass = [] {
    McOSISystem& system = GetGlobalOSISystem();
    MrOSIRegisterMethod<&ByIdentifiers<&GcNoLightDirector::Remove>>(system, "GcNoLightDirector", "Remove");
    MrOSIRegisterMethod<&ByIdentifiers<&GcNoLightDirector::Show>>(system, "GcNoLightDirector", "Show");
    MrOSIRegisterMethod<&ByIdentifiers<&GcNoLightDirector::Hide>>(system, "GcNoLightDirector", "Hide");
    MrOSIRegisterMethod<&GetAnimSprite>(system, "GcNoLightDirector", "GetAnimSprite");
    return true;
}();

} // namespace
