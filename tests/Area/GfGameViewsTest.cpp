/*
 * Runs the game's three view set-up steps on a bare view fixture and checks what they register and
 * how the result draws. The renderers and the orthographic camera are made first, because the
 * views built last refer to them. The second test renders both views and reads the matrices back
 * from the device to see where points land on the screen. The director registries and the last
 * applied render word are shared state, so the fixture resets them around each test.
 */
#include "tests/Directors/DirectorsTestSupport.h"

#include "Area/GfDirectorCallback.h"
#include "Area/GfGame.h"
#include "Directors/Camera/GfOrthoCamera.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfHudDirector.h"
#include "render/MfCameraDirector.h"
#include "render/MfRenderNodeGroup.h"
#include "render/MfRenderObjectDirector.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

namespace {

// The same identifier serves in several registries: this one names the main renderer, the main
// camera and the main view. The HUD's names its renderer, its view and its root group, while its
// camera is registered under the third.
constexpr McIdentifier kMain = GcGame::kMainViewID;
constexpr McIdentifier kHud = GcHudDirector::kHudDirector;
constexpr McIdentifier kOrth{MrFourCC("orth")};

// Opens the set-up steps.
class GameViews : public GcGame {
public:
    using GcGame::SetUpCamera;
    using GcGame::SetUpRenderer;
    using GcGame::SetUpView;
};

// The registry, as the HUD director fills it.
class RenderObjects : public McRenderObjectDirector {
public:
    using McRenderObjectDirector::AddCountable;
};

// A screen whose size is no whole number of pixels.
class GameViewsTest : public McViewTestBase {
protected:
    // Both fractions lie above one half, so cutting off gives 640 by 480 where rounding would give
    // 641 by 481. The checks can tell the two apart.
    GameViewsTest() : McViewTestBase(640.6f, 480.9f)
    {
        gLastRenderMode = 0;
        // The HUD director's group, as the scene database registers it.
        RenderObjects::AddCountable(mHudGroup, kHud);
    }
    ~GameViewsTest() override
    {
        // This body runs before the members are destroyed, so the HUD group is still alive while
        // the registries are initialised again.
        GcGame::sCamera = nullptr;
        MrInitCameraDirector(true);
        MrInitRendererDirector(true);
        MrInitRenderObjectDirector(true);
    }

    McRenderer* Renderer(McIdentifier id)
    {
        // The answer is null both for an identifier that is not registered and for an object of
        // another type.
        return dynamic_cast<McRenderer*>(McRendererDirector::GetCountable(id));
    }

    McAutoRefPtr<McRenderNodeGroup> mHudGroup = new McRenderNodeGroup(nullptr, nullptr, kHud, 0x11);
};

TEST_F(GameViewsTest, SetUpBuildsTheRenderersTheHudCameraAndTheTwoViewsInDrawOrder)
{
    EXPECT_EQ(GcGame::GetMainView(), nullptr);
    EXPECT_FLOAT_EQ(GcGame::GetResolutionWidth(), 640.6f);
    EXPECT_FLOAT_EQ(GcGame::GetResolutionHeight(), 480.9f);

    GameViews::SetUpRenderer();
    ASSERT_NE(Renderer(kMain), nullptr);
    ASSERT_NE(Renderer(kHud), nullptr);
    EXPECT_EQ(Renderer(kMain)->GetRenderMode(), 0x10635u);
    EXPECT_EQ(Renderer(kHud)->GetRenderMode(), 0x8C034u);
    EXPECT_EQ(gLastRenderMode, 0x8C034u); // each word was applied as it was set
    // The HUD's word was applied last, yet the main renderer is the current one.
    EXPECT_EQ(McRendererDirector::sCurrentRenderer, Renderer(kMain));

    GameViews::SetUpCamera();
    auto* orthNode = dynamic_cast<McRenderNode*>(McCameraDirector::GetCountable(kOrth));
    ASSERT_NE(orthNode, nullptr);
    EXPECT_EQ(orthNode->mID, kNoIdentifier);
    EXPECT_EQ(orthNode->mFlags, 0x11u);
    auto* ortho = dynamic_cast<GcOrthoCamera*>(static_cast<McRenderObject*>(orthNode->mRenderObject));
    ASSERT_NE(ortho, nullptr);
    EXPECT_EQ(ortho->mLeft, 0.0f);
    EXPECT_EQ(ortho->mTop, 0.0f);
    EXPECT_EQ(ortho->mRight, 640.6f); // the box keeps the unrounded size
    EXPECT_EQ(ortho->mBottom, 480.9f);
    EXPECT_EQ(ortho->mTargetPosition.mZ, -1500.0f);
    // The HUD camera runs at priority 1, the main camera at 3.
    EXPECT_TRUE(RunsAtPriority(orthNode, 1));

    GameViews::SetUpView();
    const std::vector<McViewPort*> views = Views();
    ASSERT_EQ(views.size(), 2u);
    McViewPort* main = views[0];
    McViewPort* hud = views[1];
    EXPECT_EQ(main, GcGame::GetMainView());
    EXPECT_EQ(main->mID, kMain);
    EXPECT_EQ(hud->mID, kHud);
    for (McViewPort* view : views) {
        EXPECT_EQ(view->mRect.mMin.mX, 0.0f);
        EXPECT_EQ(view->mRect.mMin.mY, 0.0f);
        // Both views cover the same whole pixels, with the fractions cut off, unlike the camera's
        // box above.
        EXPECT_EQ(view->mRect.mMax.mX, 640.0f);
        EXPECT_EQ(view->mRect.mMax.mY, 480.0f);
        EXPECT_TRUE(view->mActive);
        EXPECT_EQ(view->mClearColor.mRed, 0.0f);
        EXPECT_EQ(view->mClearColor.mAlpha, 0.0f);
    }
    // Only the main view clears. The HUD view is drawn after it, and clearing there would wipe the
    // picture beneath.
    EXPECT_TRUE(main->mClear);
    EXPECT_FALSE(hud->mClear);
    EXPECT_EQ(main->mRenderer, Renderer(kMain));
    EXPECT_EQ(main->mRoot, nullptr);
    EXPECT_EQ(hud->mRenderer, Renderer(kHud));
    EXPECT_EQ(hud->mCamera, orthNode);
    EXPECT_EQ(hud->mRoot, mHudGroup);

    ASSERT_NE(GcGame::sCamera, nullptr);
    EXPECT_EQ(GcGame::sCamera, GcGame::GetMainView()->GetCamera());
    EXPECT_EQ(McCameraDirector::GetCountable(kMain), main->mCamera);
    // The aspect comes from the whole pixels: 640 / 480 is 1.3333, where the unrounded size would
    // give about 1.3321.
    EXPECT_EQ(GcGame::sCamera->mAspect, 640.0f / 480.0f);
    EXPECT_TRUE(RunsAtPriority(main->mCamera, 3));
}

// The HUD view is drawn over the main view through its orthographic camera: screen pixels from
// the top-left corner, whatever the main view's camera did.
TEST_F(GameViewsTest, TheHudViewDrawsInScreenPixelsAfterTheMainView)
{
    GameViews::SetUpRenderer();
    GameViews::SetUpCamera();
    GameViews::SetUpView();
    std::vector<McMatrix> views;
    for (McViewPort* view : Views()) {
        view->Render();
        // Read right after each Render, since the next view writes its own matrices over these.
        const D3DMATRIX& v = mDevice->State().mView;
        const D3DMATRIX& p = mDevice->State().mProjection;
        McMatrix clip(v._11, v._12, v._13, v._14, v._21, v._22, v._23, v._24, v._31, v._32, v._33, v._34,
                      v._41, v._42, v._43, v._44);
        // Points are row vectors here, so the projection is appended after the view, and one
        // product takes a point all the way.
        clip.PostConcat(McMatrix(p._11, p._12, p._13, p._14, p._21, p._22, p._23, p._24, p._31, p._32, p._33,
                                 p._34, p._41, p._42, p._43, p._44));
        views.push_back(clip);
    }
    ASSERT_EQ(views.size(), 2u);
    McPoint3d topLeft{0, 0, 0}, bottomRight{640.6f, 480.9f, 0};
    // Screen y runs down and clip y runs up, so the top-left corner lands at (-1, 1) and the
    // bottom-right one at (1, -1). The far corner is the unrounded size, which the camera's box
    // spans.
    EXPECT_TRUE(MrNearEqual(MrPointXMatrix(topLeft, views[1]), {-1, 1, 1}, 1e-6f));
    EXPECT_TRUE(MrNearEqual(MrPointXMatrix(bottomRight, views[1]), {1, -1, 1}, 1e-6f));
    // The main view looks at the origin from (0, 0, 6000): the origin is at the centre.
    McPoint3d origin{};
    const McPoint3d centre = MrPointXMatrix(origin, views[0]);
    EXPECT_NEAR(centre.mX, 0.0f, 1e-6f);
    EXPECT_NEAR(centre.mY, 0.0f, 1e-6f);
    // The HUD renderer's word was the last applied.
    EXPECT_EQ(gLastRenderMode, 0x8C034u);
}

// Process must answer true for zeros as well as for a huge first value with a negative second one.
TEST(DirectorCallback, IsAlwaysReadyAndChangesNothing)
{
    GcDirectorCallback callback;
    EXPECT_TRUE(callback.Process(0.0, 0.0));
    EXPECT_TRUE(callback.Process(1e9, -1.0));
}

} // namespace
