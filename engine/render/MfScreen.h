#pragma once
// The engine's display: its settings, its platform half (window and device) and the viewports
// that make up a frame, drawn in list order, the first at the back. RenderLoop draws one frame.
// The screen manager owns the screens; the rest of the system uses the primary one.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfIdentifierMap.h"
#include "foundation/MfList.h"
#include "foundation/MfPoint2d.h"
#include "platform/win32/MfWin32Types.h"
#include "render/MfPlatformScreen.h"
#include "render/MfViewPort.h"

// The display settings of a screen, copied whole in and out of it.
struct McScreenData {
    MtULong mFlags = 0;
    McPoint2d mFirstPoint;
    McPoint2d mResolution;
    MtUInt8 mModeByte = 0;
    // 1 = 8, 2 = 16, 3 = 24, 4 = 32 bits per pixel.
    MtUInt8 mColourDepth = 0;
    MtULong mWord0 = 0;
    HWND mWindow = nullptr;
    MtULong mWord2 = 0;
    HINSTANCE mInstance = nullptr;
};

class McScreen {
public:
    explicit McScreen(MtULong screenNumber);
    // Releases the viewports; the window and the device stay.
    ~McScreen();
    McScreen(const McScreen&) = delete;
    McScreen& operator=(const McScreen&) = delete;

    // Appends the viewport (drawn last, in front) and activates it; a viewport added twice is
    // drawn twice.
    void AddViewPort(McViewPort* viewPort);
    // The first viewport with the identifier is deactivated and dropped from the list.
    void RemoveViewPort(McIdentifier id);
    // The first viewport with the identifier, without a reference, or null.
    McViewPort* GetViewPort(McIdentifier id) const;
    // Move the first viewport with the identifier to the front of the list (drawn first) or to
    // its end (drawn last), and activate it.
    void MoveViewToBack(McIdentifier id);
    void MoveViewToFront(McIdentifier id);

    // One frame: recover a lost device, clear the whole target to opaque black with depth 0.0
    // (so depth-tested drawing shows only inside viewports that clear their own rectangle),
    // draw the viewports between BeginScene and EndScene, present.
    void RenderLoop();
    // Records whether the screen is shown; the platform half is told only of changes.
    void Display(bool show);
    McScreenData GetScreenData() const { return mScreenData; }

    // Platform half: stores the settings and creates the Direct3D object and the device on
    // their window.
    void Reset(const McScreenData& data);
    // Presents the frame.
    void SwapFrameBuffers();
    void DeleteBuffers();
    void InitOSScreen();

    MtULong mScreenNumber;
    McScreenData mScreenData;
    McPlatformScreen mPlatformScreen;
    bool mDisplayed = false;
    McList<McAutoRefPtr<McViewPort>> mViewPorts;
    // Set by the platform half after it drew a frame for a window message.
    bool mRepainted = false;

private:
    void MoveView(McIdentifier id, bool toBack);
};

class McScreenManager {
public:
    McScreenManager() = delete;

    // The number of screens added, which is also the identifier of the last one.
    static MtULong sNumScreens;
    // The first screen added; null before the manager starts and after it stops.
    static McScreen* sPrimaryScreen;

    friend void MrInitScreenManager(bool stop);

protected:
    // Registers the screen under the next number; the first becomes the primary screen.
    static void AddScreen(McScreen* screen);
    // Makes the primary screen, number 0, registered under identifier 1.
    static void QueryForScreens();
};

// Every screen by its identifier; the map owns them.
extern McIdentifierMap<McScreen*> gScreenMap;

// Makes the primary screen (false) or frees every screen (true).
void MrInitScreenManager(bool stop);
