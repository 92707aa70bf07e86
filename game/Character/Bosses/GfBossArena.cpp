/*
 * Looks up arena objects for the boss fights and moves them. The position query goes through the
 * object lookup, so both report a lacking object through the same list of misses.
 */
#include "Character/Bosses/GfBossArena.h"

#include "Area/GfGameUtils.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "foundation/MfReleaseLog.h"

#include <algorithm>
#include <vector>

namespace {

// Shared by all bosses and kept between fights until GrBossArenaForgetMisses empties it.
std::vector<McIdentifier> sMissed;

} // namespace

GcMoveableObj* GrBossArenaObject(McIdentifier id)
{
    auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
    // An object without a move interpreter counts as lacking, which is why the functions below use
    // the interpreter untested.
    if (object && object->mMoveInterpreter)
        return object;
    if (std::find(sMissed.begin(), sMissed.end(), id) == sMissed.end()) {
        sMissed.push_back(id);
        __MrDebugMessageRelease("Boss arena: no object %.4s in the current area", MrAsString(id).c_str());
    }
    return nullptr;
}

bool GrBossArenaPosition(McIdentifier id, McPoint3d& at)
{
    GcMoveableObj* object = GrBossArenaObject(id);
    if (!object)
        return false;
    at = object->mMoveInterpreter->mPosition;
    return true;
}

void GrBossArenaPlace(GcMoveableObj& object, const McPoint3d& at)
{
    object.mMoveInterpreter->SetPosition(at, false);
    if (object.mMotionSystem)
        object.mMotionSystem->SetObjLoc(at);
}

void GrBossArenaForgetMisses()
{
    sMissed.clear();
}
