/*
 * Places one model in the world and draws it. The setters store position, angles or scale and then
 * call Rebuild, which composes mMatrix afresh, so rounding errors do not pile up over many moves.
 * Render only reads the finished matrix.
 */
#include "Area/GfVisualObject.h"

#include "Object/Events/GfEventManager.h"
#include "foundation/MfFixedString.h"
#include "platform/d3d/MfD3DMath.h"
#include "render/MfGraphicsDriver.h"

#include <cmath>

namespace {

// The single-precision value nearest to -1.5707981, a little past a quarter turn.
constexpr float kModelToWorldTurn = -1.5707981f;

// m := m x r.
void PostMultiply(McFastMatrix& m, const D3DMATRIX& r)
{
    // The product is written to m itself, so the left factor is copied first.
    const D3DMATRIX left = m.mMatrix;
    D3DMath_MatrixMultiply(m.mMatrix, left, r);
}

} // namespace

GcVisualObject::GcVisualObject(const char* directory, const char* name, McIdentifier id, McIdentifier areaID)
    : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kEnabled | kVisible), mInstanceID(id)
{
    McFixedStringTemplate<64> path;
    path.Format("%s/Xs/%s", directory, name);
    mModel = McDrawableModel::Create(path.c_str());
    // Rebuild multiplies by this turn, so it must be set before the first call.
    D3DUtil_SetRotateXMatrix(mBaseRotation.mMatrix, kModelToWorldTurn);
    Rebuild();
    mID = McIdentifier(GcEventManager::EventKey(id, areaID));
}

int GcVisualObject::Render()
{
    if (mModel) {
        const McAutoRefPtr<McDrawableContext> context = McGraphicsDriver::mpContext;
        mModel->Draw(context, &mMatrix, 1, 0.0f, 0);
    }
    return -1;
}

void GcVisualObject::SetPosition(const McPoint3d& position)
{
    mPosition = position;
    Rebuild();
}

void GcVisualObject::SetScale(const McPoint3d& scale)
{
    mScale = scale;
    Rebuild();
}

void GcVisualObject::SetPositionOrientation(const McPoint3d& position, const McPoint3d& orientation)
{
    mPosition = position;
    mOrientation = orientation;
    Rebuild();
}

// Position and scale stay. Direction (1, 0, 1) gives a yaw of pi/4 and no tilt; a zero vector
// gives zero angles, as atan2(0, 0) is 0.
void GcVisualObject::SetOrientation(const McVector& direction)
{
    mOrientation.mZ = 0.0f;
    mOrientation.mY = float(std::atan2(double(direction.mX), double(direction.mZ)));
    mOrientation.mX = float(std::atan2(double(direction.mY), double(direction.mZ)));
    Rebuild();
}

// Each factor is multiplied on the right and so acts after those before it: the scale works along
// the axes the base turn leaves, before yaw, tilt and roll. Another order would give another pose.
void GcVisualObject::Rebuild()
{
    D3DUtil_SetIdentityMatrix(mMatrix.mMatrix);
    PostMultiply(mMatrix, mBaseRotation.mMatrix);
    D3DMATRIX step;
    D3DUtil_SetIdentityMatrix(step);
    step._11 = mScale.mX;
    step._22 = mScale.mY;
    step._33 = mScale.mZ;
    PostMultiply(mMatrix, step);
    D3DUtil_SetRotateYMatrix(step, mOrientation.mY);
    PostMultiply(mMatrix, step);
    D3DUtil_SetRotateXMatrix(step, mOrientation.mX);
    PostMultiply(mMatrix, step);
    D3DUtil_SetRotateZMatrix(step, mOrientation.mZ);
    PostMultiply(mMatrix, step);
    // Added to the fourth row last, the position is neither scaled nor rotated.
    mMatrix._41 += mPosition.mX;
    mMatrix._42 += mPosition.mY;
    mMatrix._43 += mPosition.mZ;
}
