/*
 * Resolves the interpreter that moves the owner, character kind before object kind, so shared
 * motion code need not ask which it has.
 */
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"

GcObjectMoveInterpreter* GcMotionSystem::ObjMoveInterpreter()
{
    if (mActorType != PHYSICS_OBJECT)
        return nullptr;
    // A lookup that finds nothing stores nothing, so the next call searches again.
    if (!mObjMoveInterpreter)
        if (auto* owner = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(mObjID)))
            mObjMoveInterpreter = owner->mMoveInterpreter;
    return mObjMoveInterpreter;
}

GcMoveInterpreter* GcMotionSystem::MoveInterpreter()
{
    if (GcCharacterMoveInterpreter* mover = CharMoveInterpreter())
        return mover;
    return ObjMoveInterpreter();
}
