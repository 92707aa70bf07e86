/*
 * Makes and frees the primary screen and runs its render pass, which clears the device, opens and
 * closes a scene, and presents the result.
 */
#include "render/MfScreen.h"

#include "platform/d3d/MfDirect3D8.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"

McScreen* McScreenManager::sPrimaryScreen = nullptr;

McScreen::McScreen(MtULong screenNumber) : mScreenNumber(screenNumber)
{
    // The platform screen learns its owner before the set-up below runs.
    mPlatformScreen.SetScreen(this);
    InitOSScreen();
}

McScreen::~McScreen()
{
    DeleteBuffers();
}

void McScreen::Display(bool show)
{
    if (show != mDisplayed) {
        mDisplayed = show;
        mPlatformScreen.Display(show);
    }
}

void McScreen::RenderLoop()
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    if (!device)
        return;
    McDrawableContext::Reset();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 0.0f, 0);
    // EndScene may only follow a BeginScene that succeeded; the swap below happens either way.
    if (SUCCEEDED(device->BeginScene()))
        device->EndScene();
    SwapFrameBuffers();
}

void MrInitScreenManager(bool stop)
{
    if (!stop) {
        McScreenManager::sPrimaryScreen = new McScreen(0);
        return;
    }
    delete McScreenManager::sPrimaryScreen;
    // Cleared so that a second stop deletes null, which does nothing.
    McScreenManager::sPrimaryScreen = nullptr;
}
