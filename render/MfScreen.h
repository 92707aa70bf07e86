#pragma once
// The engine's display: its settings, and the frame it draws each pass of the main loop.

#include "foundation/MfPoint2d.h"
#include "foundation/MfTypes.h"
#include "platform/win32/MfWin32Types.h"
#include "render/MfPlatformScreen.h"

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
    ~McScreen();

    // Stores the settings and creates the Direct3D object and the device on their window.
    void Reset(const McScreenData& data);
    // Presents the frame.
    void SwapFrameBuffers();
    void DeleteBuffers();
    void InitOSScreen();
    // Records whether the screen is shown; acts only when the state changes.
    void Display(bool show);
    // Draws one frame: the render pass of the main loop.
    void RenderLoop();

    McScreenData GetScreenData() const { return mScreenData; }

    MtULong mScreenNumber;
    McScreenData mScreenData;
    McPlatformScreen mPlatformScreen;
    bool mDisplayed = false;
};

class McScreenManager {
public:
    // The one screen, made when the screen manager starts.
    static McScreen* sPrimaryScreen;
};

// Makes the primary screen (false) or frees it (true).
void MrInitScreenManager(bool stop);
