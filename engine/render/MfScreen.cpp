/*
 * Keeps the list of viewports and draws them into one frame, and creates, registers and frees the
 * screens themselves. RenderLoop clears the target, draws a counted copy of the list and presents;
 * the other viewport methods only edit the list and the active flags. MrInitScreenManager has to
 * run with false before a primary screen exists, and with true to free what the map owns.
 */
#include "render/MfScreen.h"

#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"

#include <vector>

McIdentifierMap<McScreen*> gScreenMap(11);
MtULong McScreenManager::sNumScreens = 0;
McScreen* McScreenManager::sPrimaryScreen = nullptr;

McScreen::McScreen(MtULong screenNumber) : mScreenNumber(screenNumber)
{
    mPlatformScreen.SetScreen(this);
    InitOSScreen();
}

McScreen::~McScreen()
{
    DeleteBuffers();
    mViewPorts.clear();
}

void McScreen::AddViewPort(McViewPort* viewPort)
{
    mViewPorts.push_back(McAutoRefPtr<McViewPort>(viewPort));
    viewPort->mActive = true;
}

void McScreen::RemoveViewPort(McIdentifier id)
{
    for (auto it = mViewPorts.begin(); it != mViewPorts.end(); ++it) {
        if ((*it)->mID == id) {
            (*it)->mActive = false;
            mViewPorts.erase(it);
            return;
        }
    }
}

McViewPort* McScreen::GetViewPort(McIdentifier id) const
{
    for (auto it = mViewPorts.begin(); it != mViewPorts.end(); ++it)
        if ((*it)->mID == id)
            return *it;
    return nullptr;
}

void McScreen::MoveView(McIdentifier id, bool toBack)
{
    // The counted copy keeps the viewport alive while it is out of the list. RemoveViewPort also
    // deactivates it, which is why it is activated again after the insert.
    const McAutoRefPtr<McViewPort> viewPort(GetViewPort(id));
    if (!viewPort)
        return;
    RemoveViewPort(id);
    mViewPorts.insert(toBack ? mViewPorts.begin() : mViewPorts.end(), viewPort);
    viewPort->mActive = true;
}

void McScreen::MoveViewToBack(McIdentifier id)
{
    MoveView(id, true);
}

void McScreen::MoveViewToFront(McIdentifier id)
{
    MoveView(id, false);
}

void McScreen::RenderLoop()
{
    mRepainted = false;
    McDrawableContext::Reset();
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    // Without a device the frame ends here and nothing is presented, though mRepainted is already
    // cleared.
    if (!device)
        return;
    const DWORD flags =
        D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | (McDeviceOptions::sStencilCaps ? D3DCLEAR_STENCIL : 0);
    // Depth 0.0, not 1.0: with the less-or-equal depth test only the viewports that clear their
    // own rectangle to 1.0 show depth-tested drawing.
    device->Clear(0, nullptr, flags, D3DCOLOR_ARGB(0xFF, 0, 0, 0), 0.0f, 0);
    // EndScene pairs only with a BeginScene that succeeded; the buffers are swapped either way.
    if (SUCCEEDED(device->BeginScene())) {
        // The viewports as they are now: a viewport's drawing may change the list.
        std::vector<McAutoRefPtr<McViewPort>> viewPorts;
        for (auto it = mViewPorts.begin(); it != mViewPorts.end(); ++it)
            viewPorts.push_back(*it);
        for (McViewPort* viewPort : viewPorts)
            viewPort->Render();
        device->EndScene();
    }
    SwapFrameBuffers();
}

void McScreen::Display(bool show)
{
    if (show == mDisplayed)
        return;
    mDisplayed = show;
    mPlatformScreen.Display(show);
}

void McScreenManager::AddScreen(McScreen* screen)
{
    // Counting before registering gives the first screen identifier 1, one more than its screen
    // number 0.
    ++sNumScreens;
    gScreenMap.insert(McIdentifier(sNumScreens), screen);
    if (sNumScreens == 1)
        sPrimaryScreen = screen;
}

void McScreenManager::QueryForScreens()
{
    sPrimaryScreen = new McScreen(0);
    AddScreen(sPrimaryScreen);
}

void MrInitScreenManager(bool stop)
{
    if (!stop) {
        // The count survives a stop, so it goes back to 0 here; otherwise a restarted manager
        // would not register its screen under identifier 1.
        McScreenManager::sNumScreens = 0;
        McScreenManager::QueryForScreens();
        return;
    }
    for (auto& entry : gScreenMap)
        delete entry.second;
    gScreenMap.erase(gScreenMap.begin(), gScreenMap.end());
    // Nothing may use a freed screen: the primary screen is forgotten with it.
    McScreenManager::sPrimaryScreen = nullptr;
}
