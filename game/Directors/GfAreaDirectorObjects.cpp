// The area director's moveable objects: made under an identifier no other object holds,
// shown (colliding and run by the object group) and hidden, and handed to scripts.
#include "Character/Bosses/GfHive.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/GfCandidateTargetsArray.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <algorithm>

bool GcAreaDirector::AddMoveableObj(const char* name, McIdentifier id, McIdentifier area, const char* dir,
                                    McIdentifier& newID)
{
    newID = id;
    const McFixedStringTemplate<255> text = McMLOSIFoundation::IdentifierToString(id);
    // Two characters and a two-digit count: at most a hundred objects of one kind.
    for (MtULong n = 0; Get(newID) && n < 100; ++n) {
        McFixedStringTemplate<8> renamed;
        renamed.Format("%.2s%02u", text.c_str(), unsigned(n));
        newID = McMLOSIFoundation::StringToIdentifier(renamed);
    }
    McAutoRefPtr<GcMoveableObj> object;
    {
        const McCurrentBlockFileScope areaArchive(&sAreaBlock);
        object = new GcMoveableObj(name, newID, area, dir);
    }
    object->mID = newID;
    return Insert(object, newID);
}

bool GcAreaDirector::AddHive(GcHive* hive)
{
    return Insert(hive, hive->mID);
}

bool GcAreaDirector::ShowMoveable(GcMoveableObj& object, McIdentifier area)
{
    if (!sNearestNode ||
        std::find(sNearestNode->begin(), sNearestNode->end(), &object) != sNearestNode->end())
        return false;
    // Until the camera picks the nearest objects each frame, every shown object is drawn and run.
    MrAttachNode(*sNearestNode, &object);
    GcBAGroup::AddObject(&object);
    const bool hive = dynamic_cast<const GcHive*>(&object) != nullptr;
    GcCandidateTargetsArray::AddTarget(object.mObjID, area, hive ? kTargetTypeHive : kTargetTypeMoveableObj);
    if (object.mCollisionPhysics)
        GcCollisionPhysicsGroup::AddCollisionPhysics(object.mCollisionPhysics, object.mObjID);
    return true;
}

void GcAreaDirector::HideMoveable(GcMoveableObj& object)
{
    if (!sNearestNode ||
        std::find(sNearestNode->begin(), sNearestNode->end(), &object) == sNearestNode->end())
        return;
    GcBAGroup::RemoveObject(&object);
    GcCandidateTargetsArray::RemoveTarget(object.mObjID);
    if (object.mCollisionPhysics)
        GcCollisionPhysicsGroup::RemoveCollisionPhysics(object.mObjID);
    const McAutoRefPtr<GcMoveableObj> keep(&object);
    MrDetachNode(*sNearestNode, &object);
}

namespace {

// The script class "GcAreaDirector" as far as scripts fetch a moveable object: the registered
// object, or nothing when the identifier names none or something that is no moveable object.
// The second argument is not read.
GcMoveableObj* GetMoveableObj(McIdentifier id, McIdentifier)
{
    return dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
}

const bool theMoveableLookup = [] {
    MrOSIRegisterMethod<&GetMoveableObj>(GetGlobalOSISystem(), "GcAreaDirector", "GetMoveableObj");
    return true;
}();

} // namespace
