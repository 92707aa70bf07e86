/*
 * Runs the engine's HUD rendering outside the game and compares the drawn frame with a stored
 * picture. SetUp makes the GL device first, then fills the engine's static pointers and runs the
 * game's own set-up steps; TearDown undoes this and releases the device near the end. A test adds
 * its objects to the HUD and calls ExpectFrame, which has DrawFrame hang a temporary reader under
 * the main HUD node, run the render loop and take the reader's picture. The engine's state is
 * global, so two fixtures cannot be live at once.
 */
#pragma once
// A game's renderers, HUD camera, scene database and views on a hidden GL window of a given
// size (or on a full-screen window of the desktop's size, as the program makes it), a temporary
// folder mounted as "Root", and an object that reads the frame back after everything else of the
// HUD is drawn. Tests skip without a display.

#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSystemVolume.h"
#include "platform/d3d/MfDirect3D8.h"
#include "platform/d3d/MfGLDevice.h"
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"
#include "render/MfCameraDirector.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableTexture.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderObjectDirector.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfScreen.h"
#include "tests/support/MfReferenceImage.h"
#include "tests/support/MfScratchRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

// Makes these steps of GcGame callable from the fixture one by one. They are called without an
// object, so what they build is static and outlives a test unless TearDown clears it.
class McHudFrameGameSteps : public GcGame {
public:
    using GcGame::CleanUpDatabase;
    using GcGame::SetUpCamera;
    using GcGame::SetUpDatabase;
    using GcGame::SetUpRenderer;
    using GcGame::SetUpView;
};

// Drawn after everything else of the HUD: reads the frame back.
class McHudFrameGrab : public McRenderObject {
public:
    static constexpr int kLastPriority = 200;
    McHudFrameGrab(McGLDevice* device, UINT width, UINT height)
        : mDevice(device), mWidth(width), mHeight(height)
    {
    }
    int Render(McRenderNode*) override
    {
        // At another priority nothing is read and 200 is returned as the priority wanted; the back
        // buffer is read in the call where the renderer's current priority is 200.
        if (McRendererDirector::sCurrentRenderer->GetRenderPriority() != kLastPriority)
            return kLastPriority;
        const std::vector<BYTE> pixels = mDevice->ReadBackBuffer();
        // The size is taken as given, not from the pixels, so mWidth and mHeight must be the
        // device's own.
        mPicture = {mWidth, mHeight, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
        return McRenderer::kDone;
    }
    McGLDevice* mDevice;
    UINT mWidth, mHeight;
    // Empty until Render has been called at the last priority, which ExpectFrame relies on to tell
    // that no frame was read.
    McTestPicture mPicture;
};

enum class MeHudFrameWindow { kHidden, kFullScreen };

class HudFrameFixture : public ::testing::Test {
protected:
    HudFrameFixture(UINT width, UINT height, MeHudFrameWindow window = MeHudFrameWindow::kHidden)
        : mWidth(width), mHeight(height), mWindowKind(window)
    {
    }

    void SetUp() override
    {
        mGL = mWindowKind == MeHudFrameWindow::kHidden ? McGLDevice::CreateHidden(mWidth, mHeight)
                                                       : CreateFullScreen();
        // The skip returns from SetUp, so nothing below runs without a device.
        if (!mGL)
            GTEST_SKIP() << "no display with OpenGL";
        McGraphicsDriver::mpDevice = mGL;
        McDrawableContext::mD3DDevice = mGL;
        McDrawableContext::mD3Dpp = mGL->PresentParameters();
        MrInitRenderer(false);
        MrInitScreenManager(false);
        // Needs the screen manager, which makes the primary screen. The resolution is the
        // fixture's size, not the desktop's, even on a full-screen window.
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(float(mWidth), float(mHeight));
        gProcessManager = &mManager;
        mRoot.Mount("quarvine");
        MrCompressionInit(false);
        McHudFrameGameSteps::SetUpRenderer();
        McHudFrameGameSteps::SetUpCamera();
        McHudFrameGameSteps::SetUpDatabase();
        McHudFrameGameSteps::SetUpView();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped SetUp too; without a device none of the
        // engine's steps ran, so there are none to undo.
        if (!mGL)
            return;
        McHudFrameGameSteps::CleanUpDatabase();
        // These statics would otherwise carry this test's nodes and camera into the next test of
        // the process.
        GcGame::sMainEmitterNode = nullptr;
        GcGame::sMainParticleNode = nullptr;
        GcGame::sMainProjectileNode = nullptr;
        GcGame::sCamera = nullptr;
        MrInitCameraDirector(true);
        MrInitRendererDirector(true);
        MrInitRenderObjectDirector(true);
        MrInitScreenManager(true);
        // Cached textures are dropped while their device still exists.
        McDrawableTexture::FlushCache();
        MrInitFileManager(true);
        MrCompressionInit(true);
        mRoot.Release();
        gProcessManager = nullptr;
        McGraphicsDriver::mpDevice = nullptr;
        McDrawableContext::mD3DDevice = nullptr;
        mGL->Release();
        if (mWindow) {
            DestroyWindow(mWindow);
            // A window class can be unregistered once its last window is destroyed; the next
            // full-screen test registers the same name again.
            UnregisterClassA(kWindowClass, nullptr);
        }
    }

    static LRESULT IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return 0; }
    static constexpr const char* kWindowClass = "Hud Frame Fixture";

    // A device of the fixture's size on a visible pop-up window of the desktop's size; null
    // without a display.
    McGLDevice* CreateFullScreen()
    {
        MrSetVideoBackend(MeVideoBackend::kGL);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = IgnoreMessages;
        windowClass.lpszClassName = kWindowClass;
        RegisterClassA(&windowClass);
        mWindow = CreateWindowExA(0, kWindowClass, "Quarvine", WS_POPUP | WS_VISIBLE, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                  nullptr, nullptr, nullptr);
        IDirect3D8* d3d = mWindow ? Direct3DCreate8(D3D_SDK_VERSION) : nullptr;
        if (!d3d)
            return nullptr;
        D3DPRESENT_PARAMETERS parameters{};
        // The back buffer keeps the fixture's size while the window covers the desktop, so a 320
        // by 240 fixture reads back 320 by 240 pixels on any display.
        parameters.BackBufferWidth = mWidth;
        parameters.BackBufferHeight = mHeight;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = mWindow;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        IDirect3DDevice8* device = nullptr;
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, mWindow, D3DCREATE_MIXED_VERTEXPROCESSING, &parameters, &device);
        d3d->Release();
        // A failed CreateDevice leaves the pointer null, and the cast gives null for that as for a
        // device of another kind; SetUp then skips the test.
        return dynamic_cast<McGLDevice*>(device);
    }

    void WriteFile(const std::filesystem::path& relative, const std::vector<MtUInt8>& bytes) const
    {
        std::filesystem::create_directories((mRoot / relative).parent_path());
        std::ofstream(mRoot / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Draws one frame and reads it back; the reader leaves the HUD with the frame.
    McTestPicture DrawFrame()
    {
        // The references held here keep reader and node alive after the detach, so the picture can
        // still be copied out.
        const McAutoRefPtr<McHudFrameGrab> grab = new McHudFrameGrab(mGL, mWidth, mHeight);
        const McAutoRefPtr<McRenderNode> node = new McRenderNode(grab);
        GrAttachNode(*GcHudDirector::sMainHudNode, node);
        McScreenManager::sPrimaryScreen->RenderLoop();
        GrDetachNode(*GcHudDirector::sMainHudNode, node);
        return grab->mPicture;
    }

    // Draws one frame and compares it with the reference of that name in tests/fixtures/gl.
    void ExpectFrame(const std::string& name)
    {
        const McTestPicture picture = DrawFrame();
        // On failure this leaves ExpectFrame but not the test that called it.
        ASSERT_FALSE(picture.mRGBA.empty());
        MrExpectLikeReference(picture, std::string(QUARVINE_FIXTURES) + "/gl/" + name + ".png",
                              name + ".actual.png");
    }

    UINT mWidth, mHeight;
    MeHudFrameWindow mWindowKind;
    HWND mWindow = nullptr;
    McGLDevice* mGL = nullptr;
    // gProcessManager points to this member between SetUp and TearDown, which clears the pointer
    // before the fixture is destroyed.
    McProcessManager mManager;
    McScratchRoot mRoot;
};
