#include "program/MfAppMain.h"

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Area/Save/GfSaver.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfMP3Player.h"
#include "Directors/Camera/GfViewPort.h"
#include "base/MfError.h"
#include "editor/Conversation/GfConversationEditor.h"
#include "foundation/MfMessageRegistry.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfStartup.h"
#include "input/MfJoyDriver.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "platform/window/MfMessageBox.h"
#include "program/MfCommandLine.h"
#include "program/MfScriptClasses.h"
#include "render/MfAmbientLight.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfImageLoader.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfScreen.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "script/osi/extensions/MfMLOSIDebug.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool sWindowAlreadyActivated = false;
HWND sAppWindow = nullptr;
std::function<void(unsigned long)> sFrameHook;
std::function<void()> sSetUpHook;

MtUInt8 ColourDepthCode(unsigned char bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 8:
        return 1;
    case 16:
        return 2;
    case 24:
        return 3;
    default:
        return 4;
    }
}

// The device's default states: filters, fog by the device's capabilities, lighting, shading.
// The cursor is hidden between the fog and the lighting states, in the start-up's fixed order.
void SetDefaultDeviceStates(IDirect3DDevice8& device)
{
    D3DCAPS8 caps{};
    device.GetDeviceCaps(&caps);
    if (caps.TextureCaps != 0)
        device.SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    if (caps.RasterCaps & D3DPRASTERCAPS_FOGTABLE) {
        McDeviceOptions::sFogTableCaps = true;
        device.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
        device.SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
        device.SetRenderState(D3DRS_RANGEFOGENABLE, 0);
    } else if (caps.RasterCaps & D3DPRASTERCAPS_FOGVERTEX) {
        McDeviceOptions::sFogVertexCaps = true;
        device.SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
        device.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
        device.SetRenderState(D3DRS_RANGEFOGENABLE, 0);
    }
    ShowCursor(0);
    SetCursor(nullptr);
    device.SetRenderState(D3DRS_LIGHTING, 1);
    MrSetGlobalAmbientLight(kBlackRGBAFloats, 0.0f);
    device.SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    device.SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC);
    device.SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC);
}

// The size a reset of a lost device gives the window and the device viewport.
void SettingsScreenSize(MtULong& width, MtULong& height)
{
    unsigned short w = 0, h = 0;
    unsigned char windowed = 0, bitDepth = 0, svpOther = 0, svpRad = 0, fog = 0;
    GcSaver::GetScreenData(w, h, windowed, bitDepth, svpOther, svpRad, fog);
    width = w;
    height = h;
}

// A reset device gives the main view the whole new size, and the renderer draws into it.
void SetMainView(MtULong width, MtULong height)
{
    GcViewPort* view = GcGame::GetMainView();
    if (!view)
        return;
    view->mRect = McBoundingRect(McPoint2d(0.0f, 0.0f), McPoint2d(float(width), float(height)));
    if (McRendererDirector::sCurrentRenderer)
        McRendererDirector::sCurrentRenderer->SetViewPort(*view);
}

void Forward(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HWND child = GetWindow(window, GW_CHILD))
        SendMessageA(child, message, wParam, lParam);
}

// For tests only: QUARVINE_QUIT_AFTER_FRAMES=n closes the window after n frames of the loop.
unsigned long FramesBeforeTestQuit()
{
    const char* text = std::getenv("QUARVINE_QUIT_AFTER_FRAMES");
    return text ? std::strtoul(text, nullptr, 10) : 0;
}

// For tests only: QUARVINE_SCRIPT_SECONDS=n gives each call into the scripts n seconds (from a
// tenth to an hour; what is no such number, a tenth) in place of the five it has.
void SetTestScriptTime()
{
    const char* text = std::getenv("QUARVINE_SCRIPT_SECONDS");
    if (!text)
        return;
    double seconds = std::strtod(text, nullptr);
    seconds = seconds >= 0.1 ? std::min(seconds, 3600.0) : 0.1;
    McOSICallBudget::sTimeLimit = std::chrono::duration_cast<McOSICallBudget::MtClock::duration>(
        std::chrono::duration<double>(seconds));
}

// A script error in play ends the game: the player is told what the script was doing. A script
// that could not be loaded (no machine) has told the player already, as have the other failures.
void TellPlayerWhyTheGameStopped(const McCatchMessage& failure)
{
    if (failure.mError != kOSIError || !GcGame::sVM)
        return;
    const std::string text =
        std::string("The game stopped on an error in its script.\n\n") + MrOSILastErrorReason();
    MrMessageBoxBeforeExit(1, nullptr, text.c_str(), "Quarvine", MB_OK);
}

// Without a window (no display, say) the game would run unseen and unstoppable but by a signal.
[[noreturn]] void TellPlayerThereIsNoWindow()
{
    const std::string text =
        std::string("The game's window could not be opened: ") + MrWindowFailure() +
        ".\n\nQuarvine needs a display to show its window (the variable DISPLAY names it).";
    MrMessageBoxBeforeExit(1, nullptr, text.c_str(), "Quarvine", MB_OK);
    MrThrow(kUnableToCreateWindow);
}

// Clears gProcessManager when AppMain leaves, however it leaves.
struct McPublishedProcessManager {
    explicit McPublishedProcessManager(McProcessManager& manager) { gProcessManager = &manager; }
    ~McPublishedProcessManager() { gProcessManager = nullptr; }
};

} // namespace

HWND CreateAppWindow(HINSTANCE instance, int, int, bool)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = AppWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = instance;
    windowClass.hIcon = nullptr;
    windowClass.hCursor = LoadCursorA(nullptr, nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_WINDOW + 1));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = "Quarvine Class";
    if (!RegisterClassA(&windowClass))
        MrThrow(kClassNotSupported, kNoQualifier);
    return CreateWindowExA(0, "Quarvine Class", "Quarvine", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                           instance, nullptr);
}

LRESULT AppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATEAPP:
        // The focus holds the game apart from its pause, which a toggle would undo: a game the
        // player paused stays paused when the focus comes back.
        if (wParam) {
            if (!GcGame::sWindowHasFocus) {
                GcGame::sWindowHasFocus = true;
                GcGame::HoldForFocus(false);
            }
            sWindowAlreadyActivated = true;
        } else if (sWindowAlreadyActivated && GcGame::sWindowHasFocus) {
            GcGame::sWindowHasFocus = false;
            GcGame::HoldForFocus(true);
        }
        Forward(window, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        Forward(window, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_CHAR:
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ChangeDisplaySettingsA(nullptr, 0);
        PostQuitMessage(0);
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void AppMainLoop()
{
    const unsigned long testQuitFrames = FramesBeforeTestQuit();
    unsigned long frames = 0;
    bool done = false;
    while (!done) {
        const DWORD handles = McMessageRegistry::GetEventCount();
        const DWORD result = MsgWaitForMultipleObjects(
            handles, const_cast<const HANDLE*>(McMessageRegistry::GetEventList()), 0, 0, QS_ALLINPUT);
        if (result < handles) {
            McMessageRegistry::HandleMessage(result);
            continue;
        }
        if (result == handles) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    done = true;
                    continue;
                }
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            continue;
        }
        if (McDrawableContext::Valid()) {
            if (sFrameHook)
                sFrameHook(frames);
            gProcessManager->Process();
            McScreenManager::sPrimaryScreen->RenderLoop();
            done = GcGame::sQuitGame;
            if (++frames == testQuitFrames)
                PostMessageA(sAppWindow, WM_CLOSE, 0, 0);
        }
    }
}

void MrSetFrameHook(std::function<void(unsigned long)> hook)
{
    sFrameHook = std::move(hook);
}

void MrSetSetUpHook(std::function<void()> hook)
{
    sSetUpHook = std::move(hook);
}

int AppMain(HINSTANCE instance, HINSTANCE, char* commandLine, int)
{
    MfDeadStripHelper();
    MrLinkScriptClasses();
    GrInstallConversationEditor();
    // First: a run that only shows the help touches neither the settings nor the release log.
    ProcessCommandLine(commandLine);

    GcSaver::LoadIni();
    McMLOSIDebug::SetDebugSwitch(GcSaver::CheatDebug);
    unsigned short width = 640;
    unsigned short height = 480;
    unsigned char windowMode = 0;
    unsigned char bitsPerPixel = 32;
    unsigned char svpOther = 0;
    unsigned char svpRad = 0;
    unsigned char fog = 1;
    GcSaver::GetScreenData(width, height, windowMode, bitsPerPixel, svpOther, svpRad, fog);
    GcGraphicsOptions::SetShadowDetail(GcSaver::GetShadowDetail());
    GcGraphicsOptions::SetParticleDetail(GcSaver::GetParticleDetail());
    Gc3DSound::SetGlobalVolume(float(GcSaver::GetSoundVolume()));

    const bool windowed = windowMode == 1;
    const MtUInt8 colourDepth = ColourDepthCode(bitsPerPixel);

    McProcessManager processManager;
    McPublishedProcessManager published(processManager);

    HWND window = CreateAppWindow(instance, width, height, windowed);
    if (!window)
        TellPlayerThereIsNoWindow();
    sAppWindow = window;

    McScreenData screenData;
    screenData.mFlags = 0xA1;
    screenData.mFirstPoint = McPoint2d(float(width), float(height));
    screenData.mResolution = McPoint2d(float(width), float(height));
    screenData.mModeByte = 2;
    screenData.mColourDepth = colourDepth;
    screenData.mWord0 = 120;
    screenData.mWindow = window;
    screenData.mWord2 = 0;
    screenData.mInstance = instance;
    McScreenManager::sPrimaryScreen->Reset(screenData);

    McDrawableContext::mpD3D = McGraphicsDriver::mpD3D;
    McDrawableContext::mD3DDevice = McGraphicsDriver::mpDevice;
    McGraphicsDriver::mpContext = new McDrawableContext(18);
    McDrawableContext::sSettingsScreenSize = &SettingsScreenSize;
    McDrawableContext::sSetMainView = &SetMainView;
    SetDefaultDeviceStates(*McGraphicsDriver::mpDevice);

    Gc3DSound::InitSoundSystem(window, nullptr);
    Gc3DSound::SetListenerRolloffFactor(0.15f);
    GcGraphicsOptions::SetGammaCorrection(GcSaver::GetGamma());
    McJoyDriver::InitDirectInput(window);
    GcMouseDriver::InitDirectInput(window, windowed);

    // A failure in the set-up or in play (a script error, say) still tears the game down in
    // order before it ends the run: the scene must go while the registries it uses are there.
    SetTestScriptTime();
    const McCatchMessage failure = MrGuard([&] {
        GcGame::DoSetUp();
        if (sSetUpHook)
            sSetUpHook();
        processManager.BeginProcessing();
        McScreenManager::sPrimaryScreen->Display(true);
        AppMainLoop();
    });
    // A script call stopped because the player asked the game to stop ends it as a quit does.
    const bool failed = failure.mError != _kNoException &&
                        !(failure.mError == kOSIError && McOSICallBudget::StoppedOnRequest());
    if (failed)
        TellPlayerWhyTheGameStopped(failure);

    GcMouseDriver::FreeDirectInput();
    processManager.EndProcessing(true);
    GcGame::DoCleanUp();
    McImageLoader::FlushTextures();
    Gc3DSound::KillSoundSystem();
    if (failed)
        throw failure;
    return 1;
}
