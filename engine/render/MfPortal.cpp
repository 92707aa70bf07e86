#include "render/MfPortal.h"

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfPlane.h"
#include "foundation/MfProcessManager.h"
#include "render/MfCamera.h"
#include "render/MfCameraDirector.h"
#include "render/MfRenderNode.h"
#include "render/MfTransformer.h"

#include <algorithm>
#include <cmath>

MR_DEFINE_TYPE_INFO(McPortal, McRenderObject)

namespace {

constexpr float kTolerance = 0.00001f;
// How far above the lowest given corner another still counts as standing on the floor.
constexpr float kLowTolerance = 0.01f;
constexpr MtULong kAllLevels = 0xFFFFFFFF;
// The pairs of given corners, in the order their squaring rules apply.
constexpr int kCornerPairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};

McVector ToVector(const McPoint3d& p)
{
    return {p.mX, p.mY, p.mZ};
}

McPoint3d Midpoint(const McPoint3d& a, const McPoint3d& b)
{
    return (a + b) * 0.5f;
}

McVector Row(const McMatrix& m, int row)
{
    return {m[row][0], m[row][1], m[row][2]};
}

// A matrix that mirrors turns the front face's winding around.
bool Mirrors(const McMatrix& m)
{
    McVector cross;
    MrCrossProduct(Row(m, 0), Row(m, 1), cross);
    return MrDotProduct(Row(m, 2), cross) < 0.0f;
}

// Counts one Render of the portal for as long as it runs.
class McRenderDepthCount {
public:
    explicit McRenderDepthCount(MtULong& depth) : mDepth(depth) { ++mDepth; }
    ~McRenderDepthCount() { --mDepth; }
    McRenderDepthCount(const McRenderDepthCount&) = delete;
    McRenderDepthCount& operator=(const McRenderDepthCount&) = delete;

private:
    MtULong& mDepth;
};

// Puts the camera's own frustum back however the target's drawing ends.
class McFrustumRestore {
public:
    McFrustumRestore(McCamera& camera, const McBoundingFrustum& saved) : mCamera(camera), mSaved(saved) {}
    ~McFrustumRestore() { mCamera.mFrustum = mSaved; }
    McFrustumRestore(const McFrustumRestore&) = delete;
    McFrustumRestore& operator=(const McFrustumRestore&) = delete;

private:
    McCamera& mCamera;
    const McBoundingFrustum& mSaved;
};

} // namespace

McPortal::McPortal() = default;

void McPortal::UpdateLocation()
{
    MrCrossProduct(ToVector(mCorners[2] - mCorners[1]), ToVector(mCorners[0] - mCorners[1]), mNormal);
    mNormal.Normalize(kTolerance);

    const McPoint3d centre = Midpoint(mCorners[0], mCorners[2]);
    const McVector reach = ToVector(mCorners[0] - centre);
    mBounder = McBoundingSphere(centre, MrDotProduct(reach, reach));
}

bool McPortal::Process(double, double, McRenderNode* node)
{
    if (!mLocationDirty)
        return true;
    mLocationDirty = false;

    // "????" names no node: it must not match the nodes that were given no identifier.
    if (!mTarget && node && !(mTargetID == kNoIdentifier)) {
        McRenderNode* root = node;
        while (root->mParent)
            root = root->mParent;
        mTarget = root->FindChild(mTargetID, kAllLevels, true);
    }

    // Squared up in world space, so that the rectangle stands upright whatever the node's matrix.
    const McMatrix& world = gProcessManager->GetWorldMatrix();
    McPoint3d given[3];
    MrPointXMatrix(3, mCorners, given, world);
    const float yMin = std::min({given[0].mY, given[1].mY, given[2].mY});
    const float yMax = std::max({given[0].mY, given[1].mY, given[2].mY});
    bool low[3];
    for (int i = 0; i < 3; ++i)
        low[i] = std::fabs(given[i].mY - yMin) <= kLowTolerance;
    const auto raised = [yMax](const McPoint3d& p) { return McPoint3d(p.mX, yMax, p.mZ); };
    const auto lowered = [yMin](const McPoint3d& p) { return McPoint3d(p.mX, yMin, p.mZ); };

    // Later rules overwrite earlier ones. Two corners on the floor fix the bottom edge and the
    // third the height; two corners above it fix the top edge and the third the floor.
    McPoint3d square[kCornerCount];
    for (const auto& [a, b] : kCornerPairs)
        if (low[a] && low[b]) {
            const McPoint3d rule[kCornerCount] = {given[a], given[b], raised(given[b]), raised(given[a])};
            std::copy(rule, rule + kCornerCount, square);
        }
    for (const auto& [a, b] : kCornerPairs)
        if (!low[a] && !low[b]) {
            const McPoint3d rule[kCornerCount] = {lowered(given[b]), lowered(given[a]), given[a], given[b]};
            std::copy(rule, rule + kCornerCount, square);
        }

    McMatrix inverse;
    MrMatrixInvert(inverse, world);
    MrPointXMatrix(kCornerCount, square, mCorners, inverse);
    UpdateLocation();
    return true;
}

int McPortal::Render(McRenderNode* node)
{
    const McRenderDepthCount counted(mRenderDepth);
    // The camera never moves through a portal, so drawing the target again from inside itself
    // would only repeat what the outer drawing shows, and without a bound never end.
    if (!mEnabled || !mTarget || mRenderDepth > 1)
        return -1;
    McRenderNode* cameraNode = McCameraDirector::sCurrentCamera;
    // Held: the target's drawing may replace the current camera before the frustum goes back.
    const McAutoRefPtr<McCamera> camera(MrGetRenderObject(cameraNode));
    if (!camera)
        return -1;

    const McMatrix* portalWorld = node ? node->GetWorldMatrix() : nullptr;
    McVector normal = mNormal;
    if (portalWorld) {
        MrVectorXMatrix(normal, *portalWorld);
        if (Mirrors(*portalWorld))
            normal = normal * -1.0f;
    }

    const McMatrix* cameraWorld = cameraNode->GetWorldMatrix();
    McVector forward;
    McPoint3d position;
    if (cameraWorld) {
        cameraNode->GetTransformedForward(forward, *cameraWorld);
        cameraNode->GetTransformedPosition(position, *cameraWorld);
    } else if (McTypeUtils<McTransformer>::IsMember(cameraNode->mRenderObject)) {
        const McTransformer* transformer = McTypeUtils<McTransformer>::SafeCast(cameraNode->mRenderObject);
        transformer->GetLocalForward(forward);
        transformer->GetLocalPosition(position);
    } else {
        forward = cameraNode->GetDefaultForward();
        position = cameraNode->GetDefaultPosition();
    }

    McPoint3d centre = Midpoint(mCorners[0], mCorners[2]);
    if (portalWorld)
        MrPointXMatrix(centre, *portalWorld);
    // Seen from behind or edge on: nothing shows through.
    if (!(MrDotProduct(normal, ToVector(centre - position)) < 0.0f))
        return -1;

    const McBoundingFrustum saved(camera->mFrustum);
    McBoundingFrustum clipped;
    if (ClipFrustumToPortal(clipped, saved, camera->mNear, camera->mFar, position, forward, portalWorld,
                            cameraWorld)) {
        camera->mFrustum = clipped;
        const McFrustumRestore restore(*camera, saved);
        mTarget->Render();
    } else {
        mTarget->Render();
    }
    return -1;
}

bool McPortal::ClipFrustumToPortal(McBoundingFrustum& clipped, const McBoundingFrustum& frustum, float, float,
                                   const McPoint3d& cameraPosition, const McVector&,
                                   const McMatrix* portalWorld, const McMatrix* cameraWorld) const
{
    McPoint3d portal[kCornerCount];
    for (MtULong i = 0; i < kCornerCount; ++i) {
        portal[i] = mCorners[i];
        if (portalWorld)
            MrPointXMatrix(portal[i], *portalWorld);
    }
    // The far plane through the far face's bottom-left, bottom-right and top-right corners.
    McPoint3d farCorners[3] = {frustum.GetCorner(7), frustum.GetCorner(6), frustum.GetCorner(5)};
    if (cameraWorld)
        MrPointXMatrix(3, farCorners, farCorners, *cameraWorld);
    const McPlane portalPlane(portal[0], portal[1], portal[2]);
    const McPlane farPlane(farCorners[0], farCorners[1], farCorners[2]);

    // Hits 0 to 3 on the portal, 4 to 7 on the far plane.
    McPoint3d hits[2 * kCornerCount];
    for (MtULong i = 0; i < kCornerCount; ++i) {
        McVector ray = ToVector(portal[i] - cameraPosition);
        ray.Normalize(kTolerance);
        if (!portalPlane.LineIntersect(cameraPosition, ray, hits[i], nullptr, nullptr) ||
            !farPlane.LineIntersect(cameraPosition, ray, hits[kCornerCount + i], nullptr, nullptr))
            return false;
    }
    if (cameraWorld) {
        McMatrix inverse;
        MrMatrixInvert(inverse, *cameraWorld);
        MrPointXMatrix(2 * kCornerCount, hits, hits, inverse);
    }

    // The portal runs counter-clockwise from the bottom left; the frustum's faces run clockwise
    // from the top left.
    for (MtULong i = 0; i < kCornerCount; ++i) {
        clipped.SetCorner(3 - i, hits[i]);
        clipped.SetCorner(7 - i, hits[kCornerCount + i]);
    }
    clipped.ChangeFrustumPlanes();
    return true;
}
