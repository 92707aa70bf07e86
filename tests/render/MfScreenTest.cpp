/*
 * Runs a screen's frames against a recording device, then checks the device calls, the log written
 * by the drawn objects and what the renderer, camera and render-object directors still hold.
 * MakeViewPort builds complete viewports, so a test reads drawing order from mLog and frame
 * structure from FrameCalls. The directors' current pointers are static: a viewport changes them
 * while it draws, and several tests set them beforehand to see whether they are put back. Some
 * tests call Render on a viewport directly, which leaves out the clear and present of the
 * surrounding frame. The last test works on the screen manager's global state and uses no fixture.
 */
#include "SceneTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfCameraDirector.h"
#include "render/MfOrthographicCamera.h"
#include "render/MfRenderNodeGroup.h"
#include "render/MfRenderObjectDirector.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfScreen.h"
#include "render/MfViewPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Raises from its Render.
class Thrower : public McRenderObject {
public:
    int Render(McRenderNode*) override { MrThrow(kFileBad, kNoQualifier); }
};

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : mScreen(new McScreen(0)) {}
    ~ScreenTest() override
    {
        // The screen goes while mDevice and mLog still exist, since members are destroyed only
        // after this body has run.
        delete mScreen;
        // These statics outlive the test and count as references, so clearing them lets the test's
        // last objects go and gives the next test an empty start.
        McRendererDirector::sCurrentRenderer = nullptr;
        McCameraDirector::sCurrentCamera = nullptr;
        McRenderObjectDirector::sCurrentRenderObject = nullptr;
    }

    // A viewport with its own renderer, camera node and a root holding one logging object.
    McViewPort* MakeViewPort(const char (&name)[5], MtULong mode, bool clear,
                             McRenderObject* object = nullptr)
    {
        // The parameter type takes an array of exactly five chars, so a literal name must have
        // four characters plus its terminator.
        auto* viewPort = new McViewPort(0, 0, 640, 480, MrFourCC(name));
        viewPort->mRenderer = new McRenderer();
        viewPort->mRenderer->SetRenderMode(mode, false);
        viewPort->mCamera = new McRenderNode(new McOrthographicCamera());
        auto* root = new McRenderNodeGroup();
        // A null object selects the logging one. A test that passes its own object gets no entry
        // for this viewport in mLog unless that object writes one.
        root->push_back(new McRenderNode(object ? object : new LoggingObject(mLog, name), root));
        viewPort->mRoot = root;
        viewPort->mClear = clear;
        return viewPort;
    }

    // The frame-level calls, in order.
    std::vector<MeDeviceCall> FrameCalls() const
    {
        // Calls made in between, such as the light switches counted separately below, are dropped,
        // so an expected sequence lists only the structure of the frame.
        std::vector<MeDeviceCall> calls;
        for (const MtDeviceCall& call : mDevice->Calls())
            if (call.mCall == MeDeviceCall::kClear || call.mCall == MeDeviceCall::kBeginScene ||
                call.mCall == MeDeviceCall::kEndScene || call.mCall == MeDeviceCall::kPresent ||
                call.mCall == MeDeviceCall::kSetViewport || call.mCall == MeDeviceCall::kSetTransform)
                calls.push_back(call.mCall);
        return calls;
    }

    // Declared before mScreen so that the recording device is in place when the constructor
    // creates the screen.
    RecordingDeviceScope mDevice;
    McScreen* mScreen;
    Log mLog;
};

TEST_F(ScreenTest, OneFrameClearsBeginsDrawsTheViewportsInOrderAndPresents)
{
    McViewPort* main = MakeViewPort("main", 0x10635, true);
    // This viewport does not clear, so its block in the expected sequence has three calls where
    // main has four.
    McViewPort* hud = MakeViewPort("huds", 0x8C034, false);
    mScreen->AddViewPort(main);
    mScreen->AddViewPort(hud);
    mScreen->RenderLoop();

    using C = MeDeviceCall;
    // Each viewport is set before its own clear because Direct3D confines a clear to the current
    // viewport. In the other order, main's clear would act on whatever area was set before.
    EXPECT_EQ(FrameCalls(),
              (std::vector<C>{C::kClear, C::kBeginScene,                                      // the frame
                              C::kSetViewport, C::kClear, C::kSetTransform, C::kSetTransform, // main
                              C::kSetViewport, C::kSetTransform, C::kSetTransform,            // HUD
                              C::kEndScene, C::kPresent}));
    const auto clears = mDevice.CallsOf(MeDeviceCall::kClear);
    // The arguments are the rectangle count, flags, colour and depth. A count of 0 clears the
    // whole current viewport, while main passes one rectangle. Depth is recorded as the bits of a
    // float, so 1.0 appears as 0x3F800000.
    EXPECT_EQ(clears[0].mArgs[0], 0u);
    EXPECT_EQ(clears[0].mArgs[1], D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    EXPECT_EQ(clears[0].mArgs[2], 0xFF000000u);
    EXPECT_EQ(clears[0].mArgs[3], 0u); // depth 0.0: only viewports that clear show depth-tested drawing
    EXPECT_EQ(clears[1].mArgs[0], 1u);
    EXPECT_EQ(clears[1].mArgs[3], 0x3F800000u); // depth 1.0 inside the main viewport
    EXPECT_EQ(mLog, (Log{"main@0", "huds@0"}));
    // Two renderers at eight calls each make 16.
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kLightEnable), 16u); // each renderer's Finish

    // The HUD's mode is on the device; its renderer stays current, camera and root are put back.
    EXPECT_EQ(mDevice->State().mRender[D3DRS_ALPHABLENDENABLE], DWORD(TRUE));
    EXPECT_EQ(McRendererDirector::sCurrentRenderer, hud->mRenderer);
    EXPECT_EQ(McCameraDirector::sCurrentCamera, nullptr);
    EXPECT_EQ(McRenderObjectDirector::sCurrentRenderObject, nullptr);
    EXPECT_FALSE(mDevice->InScene());
}

TEST_F(ScreenTest, FailedBeginSceneStillPresents)
{
    mScreen->AddViewPort(MakeViewPort("main", 0, true));
    // A scene opened here makes the screen's own BeginScene fail, because Direct3D does not nest
    // scenes. The reset then removes this call from the counts, so that the checks see the frame
    // alone.
    mDevice->BeginScene();
    mDevice->ResetCounts();
    mScreen->RenderLoop();
    EXPECT_TRUE(mLog.empty());
    // EndScene pairs with a BeginScene that succeeded, so a failed one must not be followed by it,
    // yet the frame still reaches its present.
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kEndScene), 0u);
    EXPECT_EQ(mDevice->Presents(), 1u);
}

TEST_F(ScreenTest, EmptyScreenIsClearedAndPresented)
{
    mScreen->RenderLoop();
    using C = MeDeviceCall;
    EXPECT_EQ(FrameCalls(), (std::vector<C>{C::kClear, C::kBeginScene, C::kEndScene, C::kPresent}));
}

TEST_F(ScreenTest, ViewportWithoutItsOwnObjectsUsesTheCurrentOnes)
{
    McViewPort* main = MakeViewPort("main", 0, true);
    auto* plain = new McViewPort(0, 0, 100, 100, MrFourCC("plai"));
    plain->mClear = false;
    mScreen->AddViewPort(main);
    // The order matters: main is drawn first and leaves its renderer current but puts the entered
    // root back, so the plain viewport finds that renderer together with currentRoot.
    mScreen->AddViewPort(plain);
    McAutoRefPtr<McRenderNodeGroup> currentRoot(new McRenderNodeGroup());
    currentRoot->push_back(new McRenderNode(new LoggingObject(mLog, "current"), currentRoot));
    McRenderObjectDirector::sCurrentRenderObject = static_cast<McRenderNode*>(currentRoot);
    mScreen->RenderLoop();
    // The second draws the current root with the first one's renderer.
    EXPECT_EQ(mLog, (Log{"main@0", "current@0"}));
    // Borrowing the current objects does not extend to the rectangle: the plain viewport still
    // sets its own.
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kSetViewport), 2u);
    EXPECT_EQ(McRenderObjectDirector::sCurrentRenderObject, static_cast<McRenderNode*>(currentRoot));
}

TEST_F(ScreenTest, ErrorInOneViewportEndsOnlyItsDrawing)
{
    McViewPort* broken = MakeViewPort("brok", 0, true, new Thrower());
    mScreen->AddViewPort(broken);
    mScreen->AddViewPort(MakeViewPort("next", 0, true));
    McAutoRefPtr<McRenderNode> enteredCamera(new McRenderNode());
    // A camera other than null tells putting the old one back apart from merely resetting the
    // pointer.
    McCameraDirector::sCurrentCamera = enteredCamera;
    EXPECT_NO_THROW(mScreen->RenderLoop());
    // The broken viewport's object throws instead of logging, so the one entry shows that the loop
    // went on to the next viewport.
    EXPECT_EQ(mLog, (Log{"next@0"}));
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kLightEnable), 16u); // Finish ran for both
    EXPECT_EQ(McCameraDirector::sCurrentCamera, enteredCamera);
    EXPECT_EQ(mDevice->Presents(), 1u);
}

TEST_F(ScreenTest, InactiveViewportDrawsNothing)
{
    // Rendered directly rather than through the screen, so a clear count of 0 speaks for the
    // viewport alone. The frame's own clear would otherwise be counted too.
    McAutoRefPtr<McViewPort> viewPort(MakeViewPort("main", 0, true));
    viewPort->mActive = false;
    McAutoRefPtr<McRenderNode> enteredRoot(new McRenderNodeGroup());
    McRenderObjectDirector::sCurrentRenderObject = enteredRoot;
    viewPort->Render();
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kClear), 0u);
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kLightEnable), 0u);
    EXPECT_EQ(McRenderObjectDirector::sCurrentRenderObject, enteredRoot);
    EXPECT_EQ(McCameraDirector::sCurrentCamera, nullptr);
}

TEST_F(ScreenTest, EnteredObjectsSurviveUntilTheyArePutBack)
{
    // The entered root and camera are held by the directors alone.
    McRenderNode* enteredRoot = new McRenderNodeGroup();
    McRenderNode* enteredCamera = new McRenderNode();
    // With no other owner, these assignments give each object its single reference. Render must
    // hold both while it replaces the statics, or they would be destroyed before they could be put
    // back.
    McRenderObjectDirector::sCurrentRenderObject = enteredRoot;
    McCameraDirector::sCurrentCamera = enteredCamera;
    McAutoRefPtr<McViewPort> viewPort(MakeViewPort("main", 0, true));
    viewPort->Render();
    EXPECT_EQ(McRenderObjectDirector::sCurrentRenderObject, enteredRoot);
    EXPECT_EQ(McCameraDirector::sCurrentCamera, enteredCamera);
    // A count of 1 shows that the temporary hold was released again; 2 would mean a leaked
    // reference.
    EXPECT_EQ(enteredRoot->mRefCount, 1);
    EXPECT_EQ(enteredCamera->mRefCount, 1);
}

TEST_F(ScreenTest, ViewportListOperations)
{
    const McIdentifier a(MrFourCC("aaaa")), b(MrFourCC("bbbb"));
    McAutoRefPtr<McViewPort> first(new McViewPort(0, 0, 1, 1, a));
    McAutoRefPtr<McViewPort> second(new McViewPort(0, 0, 1, 1, b));
    // Shares its identifier with first, so the calls below show which of two matches is taken.
    McAutoRefPtr<McViewPort> twin(new McViewPort(0, 0, 1, 1, a));
    mScreen->AddViewPort(first);
    mScreen->AddViewPort(second);
    mScreen->AddViewPort(twin);
    const auto order = [&] {
        std::vector<McViewPort*> out;
        for (auto it = mScreen->mViewPorts.begin(); it != mScreen->mViewPorts.end(); ++it)
            out.push_back(*it);
        return out;
    };
    EXPECT_EQ(mScreen->GetViewPort(a), first);
    // An identifier that is not in the list leaves the order as it was.
    mScreen->RemoveViewPort(MrFourCC("none"));
    mScreen->MoveViewToFront(MrFourCC("none"));
    EXPECT_EQ(order(), (std::vector<McViewPort*>{first, second, twin}));

    // The front is the end of the list: first, second, twin becomes second, twin, first. Viewports
    // are drawn in list order, so the last one lands on top.
    mScreen->MoveViewToFront(a); // the first of the two with that identifier
    EXPECT_EQ(order(), (std::vector<McViewPort*>{second, twin, first}));
    // The viewport is already at the start of the list, so the move changes nothing in the order
    // and only its effect on mActive shows.
    second->mActive = false;
    mScreen->MoveViewToBack(b);
    EXPECT_EQ(order(), (std::vector<McViewPort*>{second, twin, first}));
    EXPECT_TRUE(second->mActive);

    // After the move, twin is the first match. It is made inactive and leaves the list, and its
    // remaining reference is the local pointer; first stays although it has the same identifier.
    mScreen->RemoveViewPort(a);
    EXPECT_FALSE(twin->mActive);
    EXPECT_EQ(order(), (std::vector<McViewPort*>{second, first}));
    EXPECT_EQ(twin->mRefCount, 1);
}

TEST(ScreenManager, PrimaryScreenIsTheFirstAndGoesAtStop)
{
    MrInitScreenManager(false);
    McScreen* primary = McScreenManager::sPrimaryScreen;
    // An assertion rather than an expectation, because the following lines dereference the
    // pointer.
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->mScreenNumber, 0u);
    EXPECT_EQ(McScreenManager::sNumScreens, 1u);
    // The map files the primary screen under 1 although its screen number is 0.
    ASSERT_NE(gScreenMap.find(McIdentifier(1)), gScreenMap.end());
    EXPECT_EQ(gScreenMap.find(McIdentifier(1))->second, primary);

    // A repeated call must leave the screen displayed, not toggle it.
    primary->Display(true);
    primary->Display(true);
    EXPECT_TRUE(primary->mDisplayed);
    // The true argument stops the manager, which must clear the primary pointer and take the map
    // entry out as well, or a lookup would still find the old screen.
    MrInitScreenManager(true);
    EXPECT_EQ(McScreenManager::sPrimaryScreen, nullptr);
    EXPECT_EQ(gScreenMap.find(McIdentifier(1)), gScreenMap.end());
}

} // namespace
