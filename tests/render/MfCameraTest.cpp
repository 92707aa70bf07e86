/*
 * Checks the cameras from their numbers to the device: the projection and frustum each kind
 * builds, the view a render sets from the node's world matrix, and the camera director's lookups.
 * A camera starts dirty and builds its projection on the first Process or Render. The fixture
 * publishes one renderer and one recording device through statics, so results can be read from the
 * camera, the renderer or the device.
 */
#include "RenderTestSupport.h"
#include "SceneTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/Mf2DCamera.h"
#include "render/MfCameraDirector.h"
#include "render/MfOrthographicCamera.h"
#include "render/MfPerspectiveCamera.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfTransformer.h"

#include <cmath>
#include <memory>

namespace {

// The camera's world matrix: turned a quarter about y, then moved to (5, 2, -3).
McMatrix CameraWorld()
{
    // Vectors are rows, so the position sits in the last row. The point (1, 0, 0) goes to (0, 0,
    // -1) by the turn and then to (5, 2, -4).
    return MakeMatrix({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {5, 2, -3, 1}});
}

McMatrix FromDevice(const D3DMATRIX& m)
{
    return MakeMatrix({{m._11, m._12, m._13, m._14},
                       {m._21, m._22, m._23, m._24},
                       {m._31, m._32, m._33, m._34},
                       {m._41, m._42, m._43, m._44}});
}

// Exposes the rebuild for the tests.
template <class Camera> class Opened : public Camera {
public:
    using Camera::BuildProjectionMatrix;
    using Camera::Camera;
};

// The device is declared before the renderer, so it is built first and destroyed last. The
// destructor body clears the statics while the renderer and the node still exist.
class CameraTest : public RenderFrameTest {
protected:
    CameraTest() : mRenderer(new McRenderer()) { McRendererDirector::sCurrentRenderer = mRenderer; }
    ~CameraTest() override
    {
        McRendererDirector::sCurrentRenderer = nullptr;
        McCameraDirector::sCurrentCamera = nullptr;
    }

    // A camera node placed by CameraWorld, processed for this frame.
    McRenderNode* PlacedNode(McCamera* camera)
    {
        mNode = new McRenderNode(camera);
        // The node keeps a pointer to mWorld, not a copy, so a test can change mWorld after this
        // call and move the node.
        mNode->mWorldMatrix = &mWorld;
        mWorld = CameraWorld();
        return mNode;
    }

    RecordingDeviceScope mDevice;
    McAutoRefPtr<McRenderer> mRenderer;
    McAutoRefPtr<McRenderNode> mNode;
    McMatrix mWorld;
};

TEST_F(CameraTest, FactoriesMakeTheDefaultCameras)
{
    EXPECT_THROW(McCamera::_rtti_node.New(), McCatchMessage);

    std::unique_ptr<MxTypedBase> perspective(McPerspectiveCamera::_rtti_node.New());
    auto* p = static_cast<McPerspectiveCamera*>(perspective.get());
    // The field holds radians: 0.61086524 is 35 degrees.
    EXPECT_FLOAT_EQ(p->mFieldOfView, 0.61086524f);
    EXPECT_EQ(p->mNear, 1.0f);
    EXPECT_EQ(p->mFar, 10.0f);
    EXPECT_EQ(p->mAspect, 1.3333334f);
    // The factory leaves the projection unbuilt, which is why it is still the identity here.
    EXPECT_TRUE(p->mProjectionDirty);
    ExpectMatrixNear(p->mProjection, kIdentityMatrix, 0.0f);

    std::unique_ptr<MxTypedBase> ortho(McOrthographicCamera::_rtti_node.New());
    auto* o = static_cast<McOrthographicCamera*>(ortho.get());
    EXPECT_EQ(o->mWidth, 8.0f);
    EXPECT_EQ(o->mHeight, 6.0f);
    EXPECT_EQ(o->mFar, 1000.0f);
    std::unique_ptr<MxTypedBase> flat(Mc2DCamera::_rtti_node.New());
    EXPECT_EQ(static_cast<Mc2DCamera*>(flat.get())->mWidth, 640.0f);
    EXPECT_TRUE(Mc2DCamera::_rtti_node.IsMember(McOrthographicCamera::_rtti_node.mTypeId));
}

TEST_F(CameraTest, OrthographicProjectionAndFrustum)
{
    McAutoRefPtr<McOrthographicCamera> camera(new McOrthographicCamera(8, 6, 1, 1000));
    EXPECT_TRUE(camera->Process(0, 0, nullptr));
    EXPECT_FALSE(camera->mProjectionDirty);
    // The scales are 2/8, 2/6 and 1/(1 - 1000). There is no depth offset, so depth 0 lies at the
    // camera itself and depth 1 at z = 1 - 1000 = -999, which is also where the frustum ends.
    ExpectMatrixNear(
        camera->mProjection,
        MakeMatrix({{0.25f, 0, 0, 0}, {0, 1.0f / 3, 0, 0}, {0, 0, -1.0f / 999, 0}, {0, 0, 0, 1}}));
    // Corners run top-left, top-right, bottom-right, bottom-left, first on the near side and then
    // on the far side.
    const float expected[8][3] = {{-4, 3, 0},    {4, 3, 0},    {4, -3, 0},    {-4, -3, 0},
                                  {-4, 3, -999}, {4, 3, -999}, {4, -3, -999}, {-4, -3, -999}};
    for (int i = 0; i < 8; ++i)
        ExpectPointNear(camera->mFrustum.GetCorner(i), expected[i][0], expected[i][1], expected[i][2], 1e-3f);
}

TEST_F(CameraTest, TwoDimensionalCameraMapsPixels)
{
    McAutoRefPtr<Mc2DCamera> camera(new Mc2DCamera(640, 480, 1, 1000));
    camera->Process(0, 0, nullptr);
    // The scales are 2/640 and -2/480. The minus sign makes y grow downward: pixel row 0 lands on
    // 1 and row 480 on -1.
    EXPECT_FLOAT_EQ(camera->mProjection[0][0], 0.003125f);
    EXPECT_FLOAT_EQ(camera->mProjection[1][1], -0.004166667f);
    McPoint3d topLeft(0, 0, 0);
    McPoint3d bottomRight(640, 480, -999);
    MrPointXMatrix(topLeft, camera->mProjection);
    MrPointXMatrix(bottomRight, camera->mProjection);
    ExpectPointNear(topLeft, -1, 1, 0);
    ExpectPointNear(bottomRight, 1, -1, 1);
    // The frustum is the pixel box, from the camera to the far distance.
    ExpectPointNear(camera->mFrustum.GetCorner(0), 0, 0, 0, 1e-3f);
    ExpectPointNear(camera->mFrustum.GetCorner(6), 640, 480, -999, 1e-2f);
}

TEST_F(CameraTest, PerspectiveProjectionFrustumAndDevice)
{
    // The constructor takes the angle in degrees, while mFieldOfView is in radians.
    McAutoRefPtr<Opened<McPerspectiveCamera>> camera(new Opened<McPerspectiveCamera>(60, 2, 50, 1.5f));
    camera->BuildProjectionMatrix();
    // Computed here in double from the published formula.
    const double fov = 60.0 * 3.14159265358979323846 / 180.0;
    const double ys = 1.0 / std::tan(fov / 2);
    const double xs = ys / 1.5;
    // With near 2 and far 50 the depth terms are about -1.0417 and -2.0833. A point at z = -2 gets
    // depth 0, and one at z = -50 gets 50 / 50 = 1.
    const McMatrix expected = MakeMatrix({{float(xs), 0, 0, 0},
                                          {0, float(ys), 0, 0},
                                          {0, 0, float(50.0 / (2.0 - 50.0)), -1},
                                          {0, 0, float(2.0 * 50.0 / (2.0 - 50.0)), 0}});
    ExpectMatrixNear(camera->mProjection, expected);
    // The rebuild itself sets the device's projection, before any render.
    ExpectMatrixNear(FromDevice(mDevice->State().mProjection), expected);

    const double halfHeight = std::tan(fov / 2);
    // Half the height at distance 1 is tan(30 degrees), about 0.577. Corner 0 is then near
    // (-1.732, 1.155, -2) and corner 6 near (43.3, -28.9, -50).
    for (const auto& [corner, distance] : {std::pair{0, 2.0}, std::pair{6, 50.0}}) {
        const float sign = corner == 0 ? 1.0f : -1.0f; // top-left near, bottom-right far
        ExpectPointNear(camera->mFrustum.GetCorner(corner), float(-sign * distance * halfHeight * 1.5),
                        float(sign * distance * halfHeight), float(-distance), 1e-3f);
    }
}

TEST_F(CameraTest, RenderSetsTheInverseOfTheNodeAsTheView)
{
    McAutoRefPtr<McPerspectiveCamera> camera(new McPerspectiveCamera());
    McRenderNode* node = PlacedNode(camera);
    // Written straight to the field while the camera is still dirty from construction, so the
    // rebuild inside Render picks it up.
    camera->mFieldOfView = 1.0f;
    EXPECT_EQ(node->Render(), -1); // dirty: rebuilt inside Render
    EXPECT_FALSE(camera->mProjectionDirty);
    // A view times its world matrix gives the identity only if the view is the inverse, so no
    // inverse has to be worked out here.
    ExpectMatrixNear(Multiply(mRenderer->mCurViewMatrix, CameraWorld()), kIdentityMatrix);
    ExpectMatrixNear(Multiply(FromDevice(mDevice->State().mView), CameraWorld()), kIdentityMatrix);
    ExpectMatrixNear(FromDevice(mDevice->State().mProjection), camera->mProjection);
    EXPECT_NEAR(camera->mProjection[1][1], 1.0 / std::tan(0.5), 1e-5);
}

TEST_F(CameraTest, RenderWithoutNodeOrWorldMatrix)
{
    McAutoRefPtr<McOrthographicCamera> camera(new McOrthographicCamera());
    // Starts from a view that is not the identity, so the identity found afterwards must have been
    // set by Render.
    mRenderer->SetViewTransform(CameraWorld());
    mDevice->ResetCounts();
    camera->Render(nullptr);
    const auto sets = mDevice.CallsOf(MeDeviceCall::kSetTransform);
    // One render sets each transform once, the projection before the view.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].mArgs[0], DWORD(D3DTS_PROJECTION));
    EXPECT_EQ(sets[1].mArgs[0], DWORD(D3DTS_VIEW));
    ExpectMatrixNear(mRenderer->mCurViewMatrix, kIdentityMatrix);

    // A node with no world matrix anywhere above it: the identity view too.
    mRenderer->SetViewTransform(CameraWorld());
    McAutoRefPtr<McRenderNode> loose(new McRenderNode(camera));
    loose->Render();
    ExpectMatrixNear(mRenderer->mCurViewMatrix, kIdentityMatrix);
}

TEST_F(CameraTest, DirectorFindsCamerasThroughTransformers)
{
    McAutoRefPtr<McPerspectiveCamera> camera(new McPerspectiveCamera());
    // Two nested transformers show that the search goes on through a chain, not just one level.
    McAutoRefPtr<McRenderNode> wrapped(new McRenderNode(new McTransformer(new McTransformer(camera))));
    EXPECT_EQ(MrGetRenderObject(wrapped), camera);
    McAutoRefPtr<McRenderNode> direct(new McRenderNode(camera));
    EXPECT_EQ(MrGetRenderObject(direct), camera);
    // The chain ends in a plain render object, so the result is null rather than that object.
    McAutoRefPtr<McRenderNode> other(new McRenderNode(new McTransformer(new McRenderObject())));
    EXPECT_EQ(MrGetRenderObject(other), nullptr);
    McAutoRefPtr<McRenderNode> empty(new McRenderNode());
    EXPECT_EQ(MrGetRenderObject(empty), nullptr);
}

TEST_F(CameraTest, DirectorGivesTheCurrentFrustum)
{
    McAutoRefPtr<McOrthographicCamera> camera(new McOrthographicCamera(8, 6, 1, 1000));
    camera->Process(0, 0, nullptr);
    McBoundingFrustum frustum;
    // No current camera is set yet, so there is no frustum to give.
    EXPECT_FALSE(McCameraDirector::GetCurrentFrustum(frustum, true));

    McRenderNode* node = PlacedNode(camera);
    // Replaces the turned placement with a plain move, so world corners are simple sums: (-4, 3,
    // -999) becomes (6, 23, -969). With false the corners stay in the camera's own space.
    mWorld = Translation(10, 20, 30);
    McCameraDirector::sCurrentCamera = node;
    ASSERT_TRUE(McCameraDirector::GetCurrentFrustum(frustum, false));
    ExpectPointNear(frustum.GetCorner(4), -4, 3, -999, 1e-3f);
    ASSERT_TRUE(McCameraDirector::GetCurrentFrustum(frustum, true));
    ExpectPointNear(frustum.GetCorner(0), 6, 23, 30, 1e-3f);
    ExpectPointNear(frustum.GetCorner(4), 6, 23, -969, 1e-2f);

    const McIdentifier orth(MrFourCC("orth"));
    McAutoRefPtr<McRenderNode> second(new McRenderNode(camera));
    EXPECT_TRUE(McCameraDirector::AddCountable(node, orth));
    // The identifier is already taken, so the second node is refused and the first stays
    // registered.
    EXPECT_FALSE(McCameraDirector::AddCountable(second, orth));
    EXPECT_EQ(McCameraDirector::GetCountable(orth), node);
    // The reset empties the table and also drops the current camera, so the frustum request below
    // fails again.
    MrInitCameraDirector(true);
    EXPECT_EQ(McCameraDirector::GetCountable(orth), nullptr);
    EXPECT_FALSE(McCameraDirector::GetCurrentFrustum(frustum, false));
}

} // namespace
