/*
 * Steps, poses and draws one moveable object. PreProcess runs shaking, tweaks and the motion
 * system before the move interpreter; Animate turns the interpreter's scale, angles and position
 * into the world matrix; Process advances the fade and the morph. Render only reads what these
 * left behind: the matrix from Animate, the transparency and the time from Process.
 */
#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Character/Looks/GfMorphModel.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfCollisionModel.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr GeScriptEvents kFadeDone = GeScriptEvents(35);

} // namespace

bool GcMoveableObj::PreProcess(double time, double step)
{
    bool result = false;
    if (mCollisionPhysics && mCollisionPhysics->mSystemArray[0])
        GcOctreeDirector::sIgnoreModel = CollisionModel();
    ProcessShaking(time, step);
    if (mTweak && mMoveInterpreter && mMoveInterpreter->UpdateTweaks())
        result = true;
    // The motion system finishes, location update included, before the interpreter takes its step.
    // PostProcess's answer is dropped here, so the return value speaks for tweaks and interpreter
    // alone.
    if (mMotionSystem) {
        mMotionSystem->Process(time, step);
        PostProcess(time, step);
    }
    if (mMoveInterpreter && mMoveInterpreter->Process(time, step, nullptr))
        result = true;
    return result;
}

bool GcMoveableObj::PostProcess(double time, double step)
{
    if (!mMotionSystem)
        return false;
    const bool result = mMotionSystem->PostProcess(time, step);
    mMotionSystem->UpdateLocation();
    GcCollisionModel* model = CollisionModel();
    if (!model || !mMoveInterpreter)
        return result;
    model->UpdateDeltaPosition(mMoveInterpreter->mPosition);
    // The scale is read without testing mCollisionPhysics, so CollisionModel must answer null for
    // an object that has no physics.
    model->Transform(mCollisionPhysics->mScale, mMoveInterpreter->mEulerAngles, mMoveInterpreter->mPosition);
    return result;
}

void GcMoveableObj::Animate(double, double)
{
    if (!mpModel || !mMoveInterpreter)
        return;
    const GcObjectMoveInterpreter& mover = *mMoveInterpreter;
    McFastMatrix m = mover.GetFastMatrix();
    D3DMath_MatrixMultiply(m.mMatrix, m.mMatrix, mMakeYUpMatrix.mMatrix);
    McFastMatrix scale = McFastMatrix::Identity();
    scale._11 = scale._22 = scale._33 = mover.mScale;
    D3DMath_MatrixMultiply(m.mMatrix, m.mMatrix, scale.mMatrix);
    m.RotateY(mover.mEulerAngles.mY);
    m.RotateX(mover.mEulerAngles.mX);
    m.RotateZ(mover.mEulerAngles.mZ);
    // The position goes straight into the translation row after scale and turns, so neither of
    // them affects it.
    m._41 += mover.mPosition.mX;
    m._42 += mover.mPosition.mY;
    m._43 += mover.mPosition.mZ;
    mMatrix = m;
}

bool GcMoveableObj::Process(double time, double step)
{
    // Speed 0 means no fade is running. With transparency 0.95, speed 2 and step 0.05 the sum is
    // 1.05: it is cut to 1, the speed becomes 0 and the script gets true. Passing 0 downwards
    // sends false.
    if (mFadeSpeed != 0.0f) {
        mTrans += float(mFadeSpeed * step);
        // A fade ends on the frame that passes its bound, not on the one that reaches it.
        if (mTrans > 1.0f || mTrans < 0.0f) {
            const bool in = mTrans > 1.0f;
            mTrans = in ? 1.0f : 0.0f;
            mFadeSpeed = 0.0f;
            if (GcGame::sVM)
                GcGame::sVM->Call("OnEvent", CreateVariant(kFadeDone), CreateVariant(mObjID.mIdentifier),
                                  CreateVariant(in));
        }
    }
    if (mHasTargetMorph && mMorphModel && mMorphModel->morphOn)
        mMorphModel->Process(time, step);
    mCurrentTime = time;
    return McRenderNodeGroup::Process(time, step);
}

int GcMoveableObj::Render()
{
    if (!mpModel)
        return -1;
    mpModel->SetTransparency(mTrans);
    // A morph model without targets cannot stand in for the model.
    if (mHasTargetMorph && mMorphID >= 0 && mMorphModel && mMorphModel->IsLoaded()) {
        // The morph model's Render takes no matrix, so the world transform must be on the device
        // beforehand; Draw below is handed it directly.
        if (McGraphicsDriver::mpDevice)
            McGraphicsDriver::mpDevice->SetTransform(D3DTS_WORLD, &mMatrix.mMatrix);
        mMorphModel->Render();
    } else {
        mpModel->Draw(McGraphicsDriver::mpContext, &mMatrix, 1, float(mCurrentTime), 0);
    }
    return -1;
}

void GcMoveableObj::CleanUp()
{
    if (mMotionSystem)
        mMotionSystem->CleanUp();
}
