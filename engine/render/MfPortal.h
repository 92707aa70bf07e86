#pragma once
// A flat window onto another part of the scene graph. The portal holds four corners in its
// node's space and draws a target node elsewhere in the tree with the current camera's frustum
// narrowed to the pyramid from the camera through those corners. The target is not counted:
// it must outlive the portal.

#include "base/MfTypes.h"
#include "foundation/MfBoundingFrustum.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"
#include "render/MfRenderObject.h"

class McPortal : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(McPortal)

    static constexpr MtULong kCornerCount = 4;

    McPortal();

    // Once only: finds the target below the root of the node's tree and squares the first three
    // corners into a rectangle standing upright in world space. Always ready.
    bool Process(double time, double step, McRenderNode* node) override;
    // Draws the target through the portal when the current camera sees the front face; the
    // target's own deferral is dropped. Always -1.
    int Render(McRenderNode* node) override;

    McRenderNode* mTarget = nullptr;
    McIdentifier mTargetID = kNoIdentifier;
    // Counter-clockwise seen from the front: bottom-left, bottom-right, top-right, top-left.
    McPoint3d mCorners[kCornerCount];
    McVector mNormal;
    bool mEnabled = true;
    // Render calls of this portal in progress; a portal drawn again from inside its own
    // target draws nothing.
    MtULong mRenderDepth = 0;
    bool mLocationDirty = true;

protected:
    // The normal of the front face and the bounding sphere, from the corners.
    void UpdateLocation();
    // Fills clipped, in the camera's frame, with the pyramid from the camera through the
    // corners, cut off at the portal and at the camera's far plane. False, clipped untouched,
    // when a ray from the camera through a corner misses either plane. Either matrix may be null.
    bool ClipFrustumToPortal(McBoundingFrustum& clipped, const McBoundingFrustum& frustum, float nearDistance,
                             float farDistance, const McPoint3d& cameraPosition,
                             const McVector& cameraForward, const McMatrix* portalWorld,
                             const McMatrix* cameraWorld) const;
};
