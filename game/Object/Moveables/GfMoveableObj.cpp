/*
 * Implements movable world objects: a render node with a model, a move interpreter, a motion
 * system and optional collision physics. Build creates the interpreter and the motion system and
 * ties them together; InitializeCollisionPhysics needs the interpreter and so must come after it.
 * The methods for collision passes and textures do nothing while the part they act on is absent,
 * which lets an object exist without physics or a model.
 */
#include "Object/Moveables/GfMoveableObj.h"

#include "Character/Looks/GfMorphModel.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfCollisionModel.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "render/MfDrawableModel.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <cstring>

MR_DEFINE_TYPE_INFO(GcMoveableObj, McRenderNodeGroup)

namespace {

// -1.5707982 radians, a hair past a quarter turn: the turn that stands z-up art in the y-up world.
constexpr float kMakeYUpAngle = -1.5707982f;

} // namespace

GcMoveableObj::GcMoveableObj() : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kEnabled | kVisible) {}

GcMoveableObj::~GcMoveableObj() = default;

// Builds an object with no area, animation directory or table. No model is created here.
GcMoveableObj::GcMoveableObj(const char* name, McIdentifier objID)
    : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kEnabled | kVisible)
{
    McFixedStringTemplate<64> noTable;
    Build(name, objID, kNoIdentifier, nullptr, noTable);
}

GcMoveableObj::GcMoveableObj(const char* name, McIdentifier objID, McIdentifier areaID, const char* dir)
    : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kEnabled | kVisible)
{
    const McFixedStringTemplate<255> text = McMLOSIFoundation::IdentifierToString(objID);
    McFixedStringTemplate<64> modelPath;
    McFixedStringTemplate<64> animDir;
    McFixedStringTemplate<64> tablePath;
    modelPath.Format("%s/Xs/%s", dir, name);
    animDir.Format("%s/anim/", dir);
    // The table is named after the identifier, cut to four characters, while the model path uses
    // name.
    tablePath.Format("%s/%.4s.slb", dir, text.c_str());
    Build(name, objID, areaID, animDir.c_str(), tablePath);
    mpModel = McDrawableModel::Create(modelPath.c_str());
    // The node's own identifier combines object and area, while mObjID stays the plain object
    // identifier.
    mID = McIdentifier(GcEventManager::EventKey(objID, areaID));
    // The rolling boulder throws whoever it meets.
    if (objID == McIdentifier(MrFourCC("lbld"))) {
        // Needs the interpreter and motion system that Build made above.
        SetupMoveable(1.5f, 0.8f, true, true, false, 30.0f);
        mMotionSystem->mMS_Flags |= GcMotionSystem::kBounce;
        mMoveInterpreter->mFrontResponse = mMoveInterpreter->mTopResponse =
            mMoveInterpreter->mBottomResponse = kThrowObject;
    }
}

// Registers a separate object with the area director and gives that one collision physics. The
// object under construction never runs Build, so it has no interpreter of its own from here; with
// "dumy" nothing is registered at all.
GcMoveableObj::GcMoveableObj(const char* idText, const char* dir, const char* modelName,
                             MtULong collisionFlags)
    : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kEnabled | kVisible)
{
    if (std::strcmp(idText, "dumy") == 0)
        return;
    const McIdentifier area = GcAreaDirector::sCurAreaID;
    McIdentifier id;
    GcAreaDirector::AddMoveableObj(modelName, McMLOSIFoundation::StringToIdentifier(idText), area, dir, id);
    // The identifier to look up is the one AddMoveableObj filled in. If the lookup gives no
    // moveable object, the physics step is skipped.
    if (auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id)))
        object->InitializeCollisionPhysics(mFlyObjectMin, mFlyObjectMax, id, area, collisionFlags, dir);
}

void GcMoveableObj::Build(const char* name, McIdentifier objID, McIdentifier areaID, const char* animDir,
                          McFixedStringTemplate<64>& tablePath)
{
    mName = name;
    mObjID = objID;
    const McFixedStringTemplate<255> text = McMLOSIFoundation::IdentifierToString(objID);
    // The object goes by the text of its identifier whenever that differs from the name passed in.
    if (std::strcmp(name, text.c_str()) != 0)
        mName = text;
    const McFixedStringTemplate<5> kind(name);
    // Taken from name and not from objID, so objects with different identifiers can share one base
    // identifier.
    mBaseObjID = McMLOSIFoundation::StringToIdentifier(kind);
    mMoveInterpreter = new GcObjectMoveInterpreter(animDir, tablePath, mName, areaID, mObjID);
    mMakeYUpMatrix.RotateX(kMakeYUpAngle);
    mMoveInterpreter->LoadAnims();
    mMotionSystem = new GcMotionSystem(mObjID, PHYSICS_OBJECT);
    // Bound now: an object kept outside the area director (or not yet registered) could not be
    // found by its identifier, and its throws and pushes would move nothing.
    mMotionSystem->mObjMoveInterpreter = mMoveInterpreter;
    // A new object starts out ignoring collisions and goes on doing so until this flag is cleared.
    mMoveInterpreter->mIgnoreAllCollisions = true;
}

// Sets the box that the constructor taking an identifier text passes on to
// InitializeCollisionPhysics.
void GcMoveableObj::SetDefaultBox(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    mFlyObjectMin = {minX, minY, minZ};
    mFlyObjectMax = {maxX, maxY, maxZ};
}

// Makes the object visible and rebuilds its render matrix from the interpreter's current
// placement. Without an interpreter the matrix keeps its old value.
void GcMoveableObj::ShowObject()
{
    GcAreaDirector::Show(mObjID, kNoIdentifier);
    if (mMotionSystem)
        mMotionSystem->mMS_Flags &= ~GcMotionSystem::kTimeBaseApplied;
    if (!mMoveInterpreter)
        return;
    const McFastMatrix placed = mMoveInterpreter->GetFastMatrix();
    D3DMath_MatrixMultiply(mMatrix.mMatrix, placed.mMatrix, mMakeYUpMatrix.mMatrix);
    // The position is added after the multiplication, so that the y-up turn does not rotate it as
    // well.
    mMatrix._41 += mMoveInterpreter->mPosition.mX;
    mMatrix._42 += mMoveInterpreter->mPosition.mY;
    mMatrix._43 += mMoveInterpreter->mPosition.mZ;
}

void GcMoveableObj::HideObject()
{
    GcAreaDirector::Hide(mObjID, kNoIdentifier);
}

// Targeting flags are kept in the candidate array under mObjID, not in this object.
MtLong GcMoveableObj::SetMyTargetingFlags(MtUInt16 bits)
{
    return GcCandidateTargetsArray::SetTargetFilterFlags(mObjID, bits);
}

MtLong GcMoveableObj::ClearMyTargetingFlags(MtUInt16 bits)
{
    return GcCandidateTargetsArray::ClearTargetFilterFlags(mObjID, bits);
}

// Does nothing for an object without an interpreter, such as one made by the default constructor.
// The area identifier is not used.
void GcMoveableObj::InitializeCollisionPhysics(const McPoint3d& min, const McPoint3d& max, McIdentifier id,
                                               McIdentifier, MtULong flags, const char* path)
{
    if (!mMoveInterpreter)
        return;
    mCollisionPhysics = new GcCollisionPhysics(mMoveInterpreter);
    mCollisionPhysics->Init(kMoveableObj, id, min, max, flags, path);
    // Read only after Init, which sets up the systems. With a mesh, the main system also gets a
    // triangle model, so that rays are tested against the real faces; without one the volume alone
    // decides.
    GcCollisionSystem* main = mCollisionPhysics->mSystemArray[0];
    ID3DXMesh* mesh = mpModel ? mpModel->GetMesh() : nullptr;
    if (main && mesh)
        main->SetCollisionModel(new GcCollisionModel(*mesh, false, nullptr));
}

void GcMoveableObj::ChangeMainSystem(MtULong kind)
{
    if (mCollisionPhysics)
        mCollisionPhysics->ChangeMainSystem(kind, nullptr, nullptr);
}

void GcMoveableObj::SetSpecialTexture(const McFixedStringTemplate<255>& name, float alpha, float u, float v)
{
    // An alpha of 1 with no offset counts as nothing special and is not passed on, so a call with
    // these values does not undo an earlier one.
    if (mpModel && !(alpha == 1.0f && u == 0.0f && v == 0.0f))
        mpModel->SetSpecialTexture(name.c_str(), alpha, u, v);
}

void GcMoveableObj::SetAnimTexture(McAnimTexture* texture)
{
    if (mpModel)
        mpModel->SetAnimTexture(texture, 0);
}

void GcMoveableObj::KillAnimTexture()
{
    if (mpModel)
        mpModel->SetAnimTexture(nullptr, 0);
}

// Null when there is no physics, no main system or no triangle model. The system keeps ownership,
// so the pointer must not be deleted or held after the model is replaced.
GcCollisionModel* GcMoveableObj::CollisionModel() const
{
    GcCollisionSystem* main =
        mCollisionPhysics ? static_cast<GcCollisionSystem*>(mCollisionPhysics->mSystemArray[0]) : nullptr;
    return main ? main->mCollisionModel.get() : nullptr;
}

void GcMoveableObj::CheckCollisionsInGroup(double step)
{
    if (mCollisionPhysics)
        mCollisionPhysics->CheckCollisions(step);
}

void GcMoveableObj::CheckSecondaryCollisionsInGroup(double step)
{
    if (mCollisionPhysics)
        mCollisionPhysics->CheckSecondaryCollisions(step);
}

void GcMoveableObj::ClearTransformedInGroup(bool secondary)
{
    if (!mCollisionPhysics)
        return;
    GcCollisionSystem* system =
        mCollisionPhysics->mSystemArray[secondary && mCollisionPhysics->mSystemArray[1]];
    if (system)
        system->mAlreadyTransformed = false;
}
