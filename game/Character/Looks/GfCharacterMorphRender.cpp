// The morph step of the character's drawing.
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMorphModel.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "platform/d3d/MfD3DMath.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"

void GcCharacter::RenderMorphBody()
{
    if (!mHasTargetMorph || !mMorphModel)
        return;
    // A morph model without targets cannot stand in for the body.
    if (!mMorphModel->morphOn || !mMorphModel->IsLoaded()) {
        if (mpModel) {
            mpModel->SetTransparency(mTrans);
            DrawOverBones(mpModel, float(mCurrentTime));
        }
        return;
    }
    if (!mMoveInterpreter)
        return;
    // Upright (model z up to world y up), scaled, turned by the facing, then placed.
    D3DMATRIX identity;
    D3DUtil_SetIdentityMatrix(identity);
    McFastMatrix world;
    D3DUtil_SetRotateXMatrix(world.mMatrix, -1.5707963705062866f);
    D3DMath_MatrixMultiply(world.mMatrix, identity, world.mMatrix);
    const float s = mMoveInterpreter->mScale;
    if (s != 1.0f) {
        D3DMATRIX scale = identity;
        scale._11 = scale._22 = scale._33 = s;
        D3DMath_MatrixMultiply(world.mMatrix, world.mMatrix, scale);
    }
    const McPoint3d& e = mMoveInterpreter->mEulerAngles;
    world.RotateY(e.mY);
    world.RotateX(e.mX);
    world.RotateZ(e.mZ);
    const McPoint3d& p = mMoveInterpreter->mPosition;
    world._41 += p.mX;
    world._42 += p.mY;
    world._43 += p.mZ;
    if (McGraphicsDriver::mpDevice)
        McGraphicsDriver::mpDevice->SetTransform(D3DTS_WORLD, &world.mMatrix);
    mMorphModel->Render();
}
