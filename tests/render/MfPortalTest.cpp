#include "RenderTestSupport.h"

#include "base/MfError.h"
#include "foundation/MfAutoRefPtr.h"
#include "render/MfCamera.h"
#include "render/MfCameraDirector.h"
#include "render/MfPortal.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderNodeGroup.h"

#include <array>
#include <vector>

namespace {

using Corners = std::array<McPoint3d, McPortal::kCornerCount>;

// A camera whose volume is a fixed box-like pyramid: near face at z = -1 with half-size 1, far
// face at z = -100 with half-size 100, looking down -z.
class PyramidCamera : public McCamera {
public:
    PyramidCamera() : McCamera(1.0f, 100.0f)
    {
        for (MtULong i = 0; i < McBoundingFrustum::kCornerCount; ++i)
            mFrustum.SetCorner(i, Expected(i));
        mFrustum.ChangeFrustumPlanes();
        mProjectionDirty = false;
    }

    // Top-left, top-right, bottom-right, bottom-left of the near face, then of the far face.
    static McPoint3d Expected(MtULong corner)
    {
        static constexpr float kSigns[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        const float distance = corner < 4 ? 1.0f : 100.0f;
        return {kSigns[corner % 4][0] * distance, kSigns[corner % 4][1] * distance, -distance};
    }

protected:
    void BuildProjectionMatrix() override {}
};

// Counts its draws and keeps the current camera's frustum as it was at each.
class WatchingObject : public McRenderObject {
public:
    int Render(McRenderNode*) override
    {
        ++mDrawn;
        if (const McCamera* camera = MrGetRenderObject(McCameraDirector::sCurrentCamera))
            mSeen.push_back(camera->mFrustum);
        if (mThrow)
            MrThrow(kFileBad, kNoQualifier);
        return mAnswer;
    }

    int mDrawn = 0;
    std::vector<McBoundingFrustum> mSeen;
    bool mThrow = false;
    int mAnswer = -1;
};

class OpenedPortal : public McPortal {
public:
    using McPortal::UpdateLocation;
};

void SetCorners(McPortal& portal, const Corners& corners)
{
    for (MtULong i = 0; i < McPortal::kCornerCount; ++i)
        portal.mCorners[i] = corners[i];
}

void ExpectCameraFrustumUntouched(const McCamera& camera)
{
    for (MtULong i = 0; i < McBoundingFrustum::kCornerCount; ++i) {
        const McPoint3d expected = PyramidCamera::Expected(i);
        ExpectPointNear(camera.mFrustum.GetCorner(i), expected.mX, expected.mY, expected.mZ);
    }
}

McMatrix MirrorX()
{
    return MakeMatrix({{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
}

// Half a turn about y, so that the camera looks down +z, placed at z.
McMatrix TurnedAround(float z)
{
    return MakeMatrix({{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, z, 1}});
}

// A portal of 2 by 2 at z = -10 in its node's space, facing +z, with a watched target, and a
// pyramid camera as the current camera.
class PortalTest : public RenderFrameTest {
protected:
    PortalTest()
        : mCamera(new PyramidCamera()), mCameraNode(new McRenderNode(mCamera)),
          mWatcher(new WatchingObject()), mTarget(new McRenderNode(mWatcher)), mPortal(new McPortal()),
          mPortalNode(new McRenderNode(mPortal))
    {
        SetCorners(*mPortal, {{{-1, -1, -10}, {1, -1, -10}, {1, 1, -10}, {-1, 1, -10}}});
        mPortal->mNormal = kZAxis;
        mPortal->mTarget = mTarget;
        McCameraDirector::sCurrentCamera = mCameraNode;
    }
    ~PortalTest() override { McCameraDirector::sCurrentCamera = nullptr; }

    void PlaceCamera(const McMatrix& world)
    {
        mCameraWorld = world;
        mCameraNode->mWorldMatrix = &mCameraWorld;
    }
    void PlacePortal(const McMatrix& world)
    {
        mPortalWorld = world;
        mPortalNode->mWorldMatrix = &mPortalWorld;
    }

    McAutoRefPtr<PyramidCamera> mCamera;
    McAutoRefPtr<McRenderNode> mCameraNode;
    McAutoRefPtr<WatchingObject> mWatcher;
    McAutoRefPtr<McRenderNode> mTarget;
    McAutoRefPtr<McPortal> mPortal;
    McAutoRefPtr<McRenderNode> mPortalNode;
    McMatrix mCameraWorld;
    McMatrix mPortalWorld;
};

TEST(PortalLocation, NormalAndBoundsFromTheCorners)
{
    struct Case {
        const char* name;
        Corners corners;
        McVector normal;
        McPoint3d centre;
        float radiusSquared;
    };
    const Case cases[] = {
        {"counter-clockwise square",
         {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
         {0, 0, 1},
         {0.5f, 0.5f, 0},
         0.5f},
        {"clockwise square faces back",
         {{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
         {0, 0, -1},
         {0.5f, 0.5f, 0},
         0.5f},
        {"four equal corners", {{{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}}}, {0, 0, 1}, {2, 2, 2}, 0.0f},
        {"corners in a line", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, {0, 0, 1}, {1, 0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        McAutoRefPtr<OpenedPortal> portal(new OpenedPortal());
        SetCorners(*portal, c.corners);
        portal->UpdateLocation();
        ExpectVectorNear(portal->mNormal, c.normal.mX, c.normal.mY, c.normal.mZ);
        ExpectPointNear(portal->mBounder.mOrigin, c.centre.mX, c.centre.mY, c.centre.mZ);
        EXPECT_FLOAT_EQ(portal->mBounder.mRadiusSquared, c.radiusSquared);
        EXPECT_FLOAT_EQ(portal->mBounder.mRadius * portal->mBounder.mRadius, c.radiusSquared);
    }
}

// The clipped volume starts on the portal and ends on the far plane, in the camera's own frame,
// whatever carries the camera and the portal; the camera's frustum is back afterwards.
TEST_F(PortalTest, DrawsTheTargetThroughTheClippedFrustum)
{
    struct Case {
        const char* name;
        bool placed;
        float depth; // of the portal in the camera's frame
    };
    for (const Case& c : {Case{"no world matrices", false, 10}, Case{"camera and portal moved", true, 20}}) {
        SCOPED_TRACE(c.name);
        mWatcher->mSeen.clear();
        if (c.placed) {
            PlaceCamera(Translation(3, 0, 5));
            PlacePortal(Translation(3, 0, -5));
        }
        EXPECT_EQ(mPortalNode->Render(), -1);
        ASSERT_EQ(mWatcher->mSeen.size(), 1u);
        const McBoundingFrustum& seen = mWatcher->mSeen[0];
        for (MtULong i = 0; i < McBoundingFrustum::kCornerCount; ++i) {
            // The camera's corner directions, through the portal's corners at depth d.
            const McPoint3d pyramid = PyramidCamera::Expected(i);
            const float scale = i < 4 ? 1.0f : 1.0f / c.depth;
            ExpectPointNear(seen.GetCorner(i), pyramid.mX * scale, pyramid.mY * scale,
                            i < 4 ? -c.depth : -100.0f, 1e-4f);
        }
        // Nothing between the camera and the portal, nothing beyond the far plane or beside the window.
        const float halfWidthAt50 = 50.0f / c.depth;
        EXPECT_TRUE(seen.ContainsPoint({0, 0, -50}));
        EXPECT_TRUE(seen.ContainsPoint({halfWidthAt50 * 0.9f, 0, -50}));
        EXPECT_FALSE(seen.ContainsPoint({halfWidthAt50 * 1.1f, 0, -50}));
        EXPECT_FALSE(seen.ContainsPoint({0, 0, -c.depth / 2}));
        EXPECT_FALSE(seen.ContainsPoint({0, 0, -101}));
        ExpectCameraFrustumUntouched(*mCamera);
        EXPECT_EQ(mPortal->mRenderDepth, 0u);
    }
}

TEST_F(PortalTest, DrawsOnlyForACameraInFront)
{
    struct Case {
        float cameraZ;
        bool drawn;
    };
    for (const Case& c : {Case{0, true}, Case{-10, false}, Case{-20, false}}) {
        SCOPED_TRACE(c.cameraZ);
        mWatcher->mDrawn = 0;
        PlaceCamera(Translation(0, 0, c.cameraZ));
        EXPECT_EQ(mPortalNode->Render(), -1);
        EXPECT_EQ(mWatcher->mDrawn, c.drawn ? 1 : 0);
    }
}

// Under a matrix that mirrors x the corners run counter-clockwise seen from -z: the portal's
// front turns to face -z.
TEST_F(PortalTest, MirroredPortalFacesTheOtherWay)
{
    SetCorners(*mPortal, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}});
    PlacePortal(MirrorX());

    PlaceCamera(Translation(0, 0, 5));
    mPortalNode->Render();
    EXPECT_EQ(mWatcher->mDrawn, 0);

    PlaceCamera(TurnedAround(-5));
    mPortalNode->Render();
    ASSERT_EQ(mWatcher->mSeen.size(), 1u);
    // World (0, 0, 0) and (-1, 1, 0) seen from the turned camera.
    ExpectPointNear(mWatcher->mSeen[0].GetCorner(3), 0, 0, -5, 1e-4f);
    ExpectPointNear(mWatcher->mSeen[0].GetCorner(1), 1, 1, -5, 1e-4f);
    ExpectPointNear(mWatcher->mSeen[0].GetCorner(5), 20, 20, -100, 1e-3f);
}

TEST_F(PortalTest, DisabledPortalTouchesNothing)
{
    mPortal->mEnabled = false;
    EXPECT_EQ(mPortalNode->Render(), -1);
    EXPECT_EQ(mWatcher->mDrawn, 0);
    ExpectCameraFrustumUntouched(*mCamera);
    EXPECT_EQ(mPortal->mRenderDepth, 0u);
}

// A wall portal reaching behind the camera: the rays through its rear corners never meet the
// far plane, and the target is drawn with the camera's own volume.
TEST_F(PortalTest, FailedClipDrawsWithTheCameraFrustum)
{
    SetCorners(*mPortal, {{{-1, -1, 5}, {-1, -1, -5}, {-1, 1, -5}, {-1, 1, 5}}});
    mPortal->mNormal = kXAxis;
    EXPECT_EQ(mPortalNode->Render(), -1);
    ASSERT_EQ(mWatcher->mSeen.size(), 1u);
    for (MtULong i : {0u, 7u}) {
        const McPoint3d expected = PyramidCamera::Expected(i);
        ExpectPointNear(mWatcher->mSeen[0].GetCorner(i), expected.mX, expected.mY, expected.mZ);
    }
}

TEST_F(PortalTest, TargetDeferralIsDroppedAndAThrowRestoresTheFrustum)
{
    mWatcher->mAnswer = 5;
    EXPECT_EQ(mPortalNode->Render(), -1);

    mWatcher->mThrow = true;
    EXPECT_THROW(mPortalNode->Render(), McCatchMessage);
    EXPECT_EQ(mWatcher->mDrawn, 2);
    ExpectCameraFrustumUntouched(*mCamera);
    EXPECT_EQ(mPortal->mRenderDepth, 0u);
}

TEST_F(PortalTest, DrawsNothingWithoutTargetOrCamera)
{
    mPortal->mTarget = nullptr;
    EXPECT_EQ(mPortalNode->Render(), -1);
    ExpectCameraFrustumUntouched(*mCamera);

    mPortal->mTarget = mTarget;
    McCameraDirector::sCurrentCamera = new McRenderNode(new McRenderObject());
    EXPECT_EQ(mPortalNode->Render(), -1);
    McCameraDirector::sCurrentCamera = nullptr;
    EXPECT_EQ(mPortalNode->Render(), -1);
    EXPECT_EQ(mWatcher->mDrawn, 0);
}

// A portal inside its own target does not draw the target again from inside; two portals
// inside each other's targets draw each target once.
TEST_F(PortalTest, PortalInsideItsOwnTargetDrawsOnce)
{
    McAutoRefPtr<McRenderNodeGroup> room(new McRenderNodeGroup(mWatcher));
    mPortalNode->SetParentNode(room);
    room->push_back(mPortalNode);
    mPortal->mTarget = room;
    EXPECT_EQ(mPortalNode->Render(), -1);
    EXPECT_EQ(mWatcher->mDrawn, 1);
    EXPECT_EQ(mPortal->mRenderDepth, 0u);
    ExpectCameraFrustumUntouched(*mCamera);

    McAutoRefPtr<WatchingObject> otherWatcher(new WatchingObject());
    McAutoRefPtr<McRenderNodeGroup> otherRoom(new McRenderNodeGroup(otherWatcher));
    McAutoRefPtr<McPortal> back(new McPortal());
    SetCorners(*back, {{{-1, -1, -20}, {1, -1, -20}, {1, 1, -20}, {-1, 1, -20}}});
    back->mNormal = kZAxis;
    back->mTarget = room;
    otherRoom->push_back(new McRenderNode(back, otherRoom));
    mPortal->mTarget = otherRoom;
    mWatcher->mDrawn = 0;
    EXPECT_EQ(mPortalNode->Render(), -1);
    EXPECT_EQ(otherWatcher->mDrawn, 1);
    EXPECT_EQ(mWatcher->mDrawn, 1);
    ExpectCameraFrustumUntouched(*mCamera);
}

class PortalUpdateTest : public RenderFrameTest {
protected:
    // Processes a fresh portal with the given corners under the world matrix.
    McAutoRefPtr<McPortal> Squared(const McMatrix& world, const McPoint3d (&given)[3])
    {
        McAutoRefPtr<McPortal> portal(new McPortal());
        SetCorners(*portal, {given[0], given[1], given[2], {}});
        McAutoRefPtr<McRenderNode> node(new McRenderNode(portal));
        mManager.PushMatrix(world);
        EXPECT_TRUE(portal->Process(0, 0, node));
        mManager.PopMatrix();
        return portal;
    }
};

TEST_F(PortalUpdateTest, SquaresThreeCornersIntoAnUprightRectangle)
{
    const McMatrix quarterTurnZ = MakeMatrix({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    struct Case {
        const char* name;
        McMatrix world;
        McPoint3d given[3];
        Corners expected;
    };
    const Case cases[] = {
        {"corners 0 and 1 low",
         kIdentityMatrix,
         {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}},
         {{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}}}},
        {"corners 1 and 2 low",
         kIdentityMatrix,
         {{1, 3, 0}, {0, 0, 0}, {2, 0, 0}},
         {{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}}}},
        {"all low: the last low rule stands",
         kIdentityMatrix,
         {{0, 0, 0}, {2, 0.005f, 0}, {2, 0.008f, 2}},
         {{{2, 0.008f, 2}, {0, 0, 0}, {0, 0.008f, 0}, {2, 0.008f, 2}}}},
        {"only corner 2 low",
         kIdentityMatrix,
         {{0, 3, 0}, {2, 3, 0}, {2, 0, 0}},
         {{{2, 0, 0}, {0, 0, 0}, {0, 3, 0}, {2, 3, 0}}}},
        {"only corner 1 low",
         kIdentityMatrix,
         {{0, 3, 0}, {1, 0, 0}, {2, 3, 1}},
         {{{0, 0, 0}, {2, 0, 1}, {2, 3, 1}, {0, 3, 0}}}},
        {"0.005 above the floor is low",
         kIdentityMatrix,
         {{0, 0, 0}, {2, 0.005f, 0}, {2, 3, 0}},
         {{{0, 0, 0}, {2, 0.005f, 0}, {2, 3, 0}, {0, 3, 0}}}},
        {"0.02 above the floor is not",
         kIdentityMatrix,
         {{0, 0, 0}, {2, 0.02f, 0}, {2, 3, 0}},
         {{{2, 0, 0}, {2, 0, 0}, {2, 0.02f, 0}, {2, 3, 0}}}},
        {"translated node keeps its corners",
         Translation(10, 0, 0),
         {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}},
         {{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}}}},
        {"squared in world space, stored in the node's",
         quarterTurnZ,
         {{0, 0, 0}, {0, -2, 0}, {3, -2, 0}},
         {{{0, 0, 0}, {0, -2, 0}, {3, -2, 0}, {3, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const McAutoRefPtr<McPortal> portal = Squared(c.world, c.given);
        for (MtULong i = 0; i < McPortal::kCornerCount; ++i)
            ExpectPointNear(portal->mCorners[i], c.expected[i].mX, c.expected[i].mY, c.expected[i].mZ, 1e-4f);
    }
}

// The first update squares the corners and sets normal and bounds; later ones change nothing,
// and a target missing then is not looked for again.
TEST_F(PortalUpdateTest, RunsOnce)
{
    McAutoRefPtr<McRenderNodeGroup> root(new McRenderNodeGroup());
    McAutoRefPtr<McPortal> portal(new McPortal());
    portal->mTargetID = MrFourCC("door");
    SetCorners(*portal, {{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {}}});
    root->push_back(new McRenderNode(portal, root));
    EXPECT_TRUE(portal->Process(0, 0, (*root)[0]));
    EXPECT_FALSE(portal->mLocationDirty);
    EXPECT_EQ(portal->mTarget, nullptr);
    ExpectVectorNear(portal->mNormal, 0, 0, 1);
    ExpectPointNear(portal->mBounder.mOrigin, 1, 1.5f, 0);
    EXPECT_NEAR(portal->mBounder.mRadius, 1.8028f, 1e-4f);

    root->push_back(new McRenderNode(nullptr, root, MrFourCC("door")));
    portal->mCorners[0] = {5, 5, 5};
    EXPECT_TRUE(portal->Process(0, 0, (*root)[0]));
    EXPECT_EQ(portal->mTarget, nullptr);
    ExpectPointNear(portal->mCorners[0], 5, 5, 5);
    ExpectVectorNear(portal->mNormal, 0, 0, 1);
}

// The search starts at the root of the portal's tree, leaves the root out and takes the first
// match depth first; "????" names no node, not the nodes without an identifier.
TEST_F(PortalUpdateTest, FindsTheTargetBelowTheRoot)
{
    const McIdentifier door = MrFourCC("door");
    McAutoRefPtr<McRenderNodeGroup> root(new McRenderNodeGroup(nullptr, nullptr, door));
    McAutoRefPtr<McRenderNodeGroup> wing(new McRenderNodeGroup(nullptr, root));
    root->push_back(wing);
    McAutoRefPtr<McRenderNodeGroup> hall(new McRenderNodeGroup(nullptr, wing));
    wing->push_back(hall);
    McAutoRefPtr<McRenderNode> deep(new McRenderNode(nullptr, hall, door));
    hall->push_back(deep);
    root->push_back(new McRenderNode(nullptr, root, door));
    McAutoRefPtr<McRenderNode> portalNode(new McRenderNode(nullptr, root));
    root->push_back(portalNode);

    McAutoRefPtr<McPortal> found(new McPortal());
    found->mTargetID = door;
    found->Process(0, 0, portalNode);
    EXPECT_EQ(found->mTarget, deep);

    hall->clear();
    wing->clear();
    root->erase(root->begin() + 1);
    McAutoRefPtr<McPortal> rootOnly(new McPortal());
    rootOnly->mTargetID = door;
    rootOnly->Process(0, 0, portalNode);
    EXPECT_EQ(rootOnly->mTarget, nullptr);

    McAutoRefPtr<McPortal> unnamed(new McPortal());
    unnamed->Process(0, 0, portalNode);
    EXPECT_EQ(unnamed->mTarget, nullptr);
}

} // namespace
