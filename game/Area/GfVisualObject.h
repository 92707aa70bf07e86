#pragma once
// A static model placed in the world (scenery of an area, an object a cut-scene moves, an
// editor's marker): a scene node that draws one model with a matrix built from a position, three
// angles and a scale. Every setter rebuilds the whole matrix from the four stored values, so they
// may come in any order.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"
#include "render/MfDrawableModel.h"
#include "render/MfFastMatrix.h"
#include "render/MfRenderNodeGroup.h"

class GcVisualObject : public McRenderNodeGroup {
public:
    // The model is "<directory>/Xs/<name>" (cut at 63 characters); a model that does not load
    // leaves the object drawing nothing. The node's identifier is the pair of id and areaID.
    GcVisualObject(const char* directory, const char* name, McIdentifier id, McIdentifier areaID);

    // Draws the model with mMatrix alone; never deferred.
    int Render() override;

    void SetPosition(const McPoint3d& position);
    void SetScale(const McPoint3d& scale);
    // Angles in radians about x, y and z.
    void SetPositionOrientation(const McPoint3d& position, const McPoint3d& orientation);
    // Turns toward the direction: no roll, yaw atan2(x, z), tilt atan2(y, z).
    void SetOrientation(const McVector& direction);

    McIdentifier mInstanceID;
    McPoint3d mScale{1.0f, 1.0f, 1.0f};
    McPoint3d mPosition;
    McPoint3d mOrientation;
    McAutoRefPtr<McDrawableModel> mModel;
    // The model's world matrix: base turn, scale, yaw, tilt, roll, then the move.
    McFastMatrix mMatrix;
    // Turns the model's z-up coordinates into the world's y-up.
    McFastMatrix mBaseRotation;

private:
    void Rebuild();
};
