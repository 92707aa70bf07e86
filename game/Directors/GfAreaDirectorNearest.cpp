// The area director's shown objects: the candidates (moveable objects and hives with life) and
// the plain nodes of the area group, the per-frame choice of the nearest candidates, ray casts
// against that choice and the candidates' fades.
#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Character/Bosses/GfHive.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "render/MfDrawableModel.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace {

// Keeps the list of shown candidates and, on each GetNearest call, rebuilds from it the small set
// that is drawn, collided with and ray-tested. Show and Hide maintain the list together with the
// target array and the collision group, while objects that are no candidates hang in the area
// group instead. The list holds identifiers, not references, so each use looks the object up again
// and skips those that no longer qualify. Removals queued in sSafeRemoveIDs are carried out at the
// start of a selection, before the list is walked.
constexpr MtULong kCharacterCollision = 0x80;

// A moveable object or a hive with life, told by exact type; null for anything else.
GcMoveableObj* Candidate(MxReferenceCountable* object)
{
    // Needed before the type test: typeid on a dereferenced null pointer throws.
    if (!object)
        return nullptr;
    if (typeid(*object) == typeid(GcMoveableObj))
        return static_cast<GcMoveableObj*>(object);
    // A life of 0 still counts; only a negative one sends the hive to the area group.
    if (GcHive* hive = GcHive::Exactly(object); hive && hive->mLife >= 0)
        return hive;
    return nullptr;
}

bool Listed(McIdentifier id)
{
    const auto& ids = GcAreaDirector::sObjIDs;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsNear(McIdentifier nodeID)
{
    McRenderNodeGroup* group = GcAreaDirector::sNearestNode;
    return group && std::any_of(group->begin(), group->end(),
                                [nodeID](McRenderNode* child) { return child->mID == nodeID; });
}

// The model is made transparent at once as well, so that it does not show at its old opacity
// before the fade first advances.
void StartFadeIn(GcMoveableObj& object)
{
    object.mTrans = 0.0f;
    object.mFadeSpeed = 1.0f;
    if (object.mpModel)
        object.mpModel->SetTransparency(0.0f);
}

// An object without a move interpreter is measured from a default point.
McPoint3d PositionOf(const GcMoveableObj& object)
{
    return object.mMoveInterpreter ? object.mMoveInterpreter->mPosition : McPoint3d();
}

bool InCutScene()
{
    return GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() == GcZorvCamera::kScriptMode;
}

} // namespace

void GcAreaDirector::Show(McIdentifier id, McIdentifier area)
{
    MxReferenceCountable* object = Get(id);
    if (GcMoveableObj* candidate = Candidate(object)) {
        // A second entry would let the object take two places in the nearest set.
        if (Listed(id))
            return;
        sObjIDs.push_back(id);
        GcCandidateTargetsArray::AddTarget(
            id, area, GcHive::Exactly(candidate) ? kTargetTypeHive : kTargetTypeMoveableObj);
        if (candidate->mCollisionPhysics)
            GcCollisionPhysicsGroup::AddCollisionPhysics(candidate->mCollisionPhysics, id);
        return;
    }
    if (auto* node = dynamic_cast<McRenderNode*>(object); node && sAreaNode)
        GrAttachNodeByID(*sAreaNode, node);
}

void GcAreaDirector::Hide(McIdentifier id, McIdentifier)
{
    MxReferenceCountable* object = Get(id);
    if (GcMoveableObj* candidate = Candidate(object)) {
        const auto listed = std::find(sObjIDs.begin(), sObjIDs.end(), id);
        // Not listed means already hidden, so there is nothing to undo.
        if (listed == sObjIDs.end())
            return;
        sObjIDs.erase(listed);
        if (GcHive::Exactly(candidate))
            GcBAGroup::RemoveHive(candidate);
        else
            GcBAGroup::RemoveObject(candidate);
        GcCandidateTargetsArray::RemoveTarget(id);
        GcCollisionPhysicsGroup::RemoveCollisionPhysics(id);
        // Neither drawn nor ray-tested from now on, not only from the next selection.
        if (sNearestNode) {
            // Holds the object while the group gives up its reference.
            const McAutoRefPtr<GcMoveableObj> keep(candidate);
            GrDetachNode(*sNearestNode, candidate);
        }
        return;
    }
    if (auto* node = dynamic_cast<McRenderNode*>(object); node && sAreaNode)
        GrDetachNode(*sAreaNode, node);
    // A hidden area takes the collision with it, water included: the next area builds its own.
    if (object && typeid(*object) == typeid(GcArea)) {
        auto* area = static_cast<GcArea*>(object);
        // Cleared on the first hide, so hiding the same area again cannot destroy octrees that
        // another area has built since.
        if (area->mOctree) {
            area->mOctree = nullptr;
            GcOctreeDirector::DestroyOctrees();
        }
    }
}

void GcAreaDirector::Remove(McIdentifier id, McIdentifier area)
{
    if (!sAreaNode)
        return;
    // Hide finds the object through the registry, so it has to run before the identifier is
    // erased.
    Hide(id, area);
    MxReferenceCountable* object = Get(id);
    if (object && typeid(*object) == typeid(GcMoveableObj)) {
        auto* moveable = static_cast<GcMoveableObj*>(object);
        GcModelDirector::UnTrackUniqueBySlkType(id, moveable->mBaseObjID);
        moveable->CleanUp();
    } else if (GcHive* hive = GcHive::Exactly(object)) {
        hive->CleanUp();
    }
    // Comes last because the pointers above are plain ones and the registry's reference keeps the
    // object alive through its clean-up.
    Remove(id);
}

void GcAreaDirector::GetNearest(const McPoint3d& point)
{
    // The queue is taken over first, so an identifier added during these removals waits for the
    // next selection instead of changing the list being walked.
    const std::vector<McIdentifier> removals = std::move(sSafeRemoveIDs);
    sSafeRemoveIDs.clear();
    for (McIdentifier id : removals)
        Remove(id, kNoIdentifier);
    if (!sNearestNode)
        return;

    // Counted references to the last set, taken before the group is emptied, to tell newcomers
    // from members further down.
    const std::vector<McAutoRefPtr<McRenderNode>> previous(sNearestNode->begin(), sNearestNode->end());
    GrEmptyGroup(*sNearestNode);
    GcBAGroup::ClearObjectsAndHives();
    const bool cutScene = InCutScene();

    std::vector<float> distances;
    for (McIdentifier id : sObjIDs) {
        GcMoveableObj* object = Candidate(Get(id));
        if (!object)
            continue;
        const float d = MrDistanceBetweenPoints(point, PositionOf(*object), false);
        // The limit itself is outside: at 300 an object is dropped. Written as a negated
        // comparison, the test also rejects a distance that is not a number.
        if (!(d < sMaxObjectDist) && !cutScene)
            continue;
        // The distances run parallel to the group's children, in ascending order. With 10, 20, 20,
        // 40 and a maximum of 4, a new 20 goes to index 3, behind its equals, and the 40 is then
        // pushed out; a new 40 would land at the end and be skipped.
        const auto place = std::upper_bound(distances.begin(), distances.end(), d);
        const bool full = distances.size() >= sMaxObjects;
        if (full && place == distances.end())
            continue;
        const auto at = sNearestNode->begin() + (place - distances.begin());
        object->SetParentNode(sNearestNode);
        sNearestNode->insert(at, McAutoRefPtr<McRenderNode>(object));
        distances.insert(place, d);
        if (full) {
            McRenderNode* farthest = sNearestNode->back();
            // The parent is cleared only if it is still this group, so a node that has since been
            // hung elsewhere keeps its new parent.
            if (farthest->mParent == sNearestNode)
                farthest->SetParentNode(nullptr);
            sNearestNode->pop_back();
            distances.pop_back();
        }
    }

    // The set is built but not handed over. On the next frame its members count as already near,
    // so what stands around at the start of an area does not fade in.
    if (sIsNewArea) {
        sIsNewArea = false;
        return;
    }
    if (cutScene)
        return;
    for (McRenderNode* member : *sNearestNode) {
        // The cast holds because only results of Candidate were inserted above.
        auto* object = static_cast<GcMoveableObj*>(member);
        if (GcHive::Exactly(object))
            GcBAGroup::AddHive(object);
        else
            GcBAGroup::AddObject(object);
        const bool wasNear = std::any_of(previous.begin(), previous.end(),
                                         [object](McRenderNode* old) { return old->mID == object->mID; });
        if (!wasNear && object->mAdFade)
            StartFadeIn(*object);
    }
}

bool GcAreaDirector::CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit, McIdentifier* hitID,
                             bool withHives)
{
    if (!sNearestNode)
        return false;
    // A copy: a hit test may reach scripts that hide objects.
    const std::vector<McAutoRefPtr<McRenderNode>> members(sNearestNode->begin(), sNearestNode->end());
    // The order is by distance from the last selection's point, not from the start of the ray, so
    // the first hit need not be the closest along the segment.
    for (McRenderNode* member : members) {
        auto* object = dynamic_cast<GcMoveableObj*>(member);
        if (!object)
            continue;
        // Left out by the collision flag, not by type; an object without collision physics is
        // still tested.
        if (!withHives && object->mCollisionPhysics &&
            (object->mCollisionPhysics->mFlags & kCharacterCollision))
            continue;
        if (object->CastRay(from, to, hit)) {
            if (hitID)
                *hitID = object->mID;
            return true;
        }
    }
    return false;
}

void GcAreaDirector::SetAllObjectsAlpha(float alpha)
{
    for (McIdentifier id : sObjIDs)
        if (GcMoveableObj* object = Candidate(Get(id))) {
            // With the switch off, GetNearest does not restart a fade and overwrite this alpha.
            object->mAdFade = false;
            object->mFadeSpeed = 0.0f;
            object->mTrans = alpha;
            if (object->mpModel)
                object->mpModel->SetTransparency(alpha);
        }
}

void GcAreaDirector::SetAllObjectsADFade(bool on)
{
    for (McIdentifier id : sObjIDs)
        if (GcMoveableObj* object = Candidate(Get(id))) {
            const bool was = object->mAdFade;
            object->mAdFade = on;
            // Only a change from off to on starts a fade, so repeating the call does not restart
            // one under way. An object that is not near fades in when GetNearest takes it in.
            if (!was && on && IsNear(object->mID))
                StartFadeIn(*object);
        }
}
