#pragma once
// The game's mouse: owns the DirectInput object that the mouse and the keyboard share, reads
// the system mouse once per frame as a process, keeps a virtual cursor in the picture's pixels
// from the relative motion and tells the game's script about the cursor and the buttons
// ("OnEvent" 23 to 26).
// Everything it knows is static, so any part of the game can ask for the mouse; scripts
// reach the accessors through the script class "GcMouseDriver".

#include "Character/GfScriptEvents.h"
#include "foundation/MfProcess.h"
#include "platform/input/MfDirectInput8.h"

class GcMouseDriver : public McProcess {
public:
    // Opens the mouse exclusively in the foreground and acquires it; without a DirectInput
    // object the driver has no device.
    GcMouseDriver();
    ~GcMouseDriver() override;

    // Stores the window and the windowed flag and, once, creates the DirectInput object.
    static void InitDirectInput(HWND window, bool windowed);
    static void FreeDirectInput();

    // Reads the mouse, moves the virtual cursor, records the buttons and raises the script
    // events: the cursor (26), then per button 1 to 4 pressed (23), held (24) or released
    // (25). Always true. A failed read changes nothing and raises nothing. The motion comes in
    // the window's pixels and moves the cursor by as many of the shown picture's pixels
    // (MfPictureFrame.h), so that the cursor keeps up with the hand at any size; what is left
    // of a pixel is kept for the next motion.
    bool Process(double time, double step) override;

    // Moves the system cursor there and puts the virtual cursor there, on the pixel; the
    // reported position follows at the next Process.
    static void SetCursorPosition(MtUInt16 x, MtUInt16 y);
    // The frame's movement and buttons; none while an editor holds the mouse.
    static void GetMouseData(float& x, float& y, MtUInt16& buttons);
    // An open developer editor holds the mouse while it moves its pointer over its buttons:
    // the game's own readers (GetMouseData) then see no movement and no buttons, while the
    // cursor and GetMouseB follow the mouse as ever, but the cursor keeps on the screen rather
    // than going past its right and bottom edges. Every hold is let go once.
    static void HoldForEditor(bool hold);
    // Whether an editor's pointer moved or had a button down this frame: the mouse was used,
    // though GetMouseData shows nothing.
    static bool IsEditorPointerUsed();
    static void GetMousePosition(MtUInt16& x, MtUInt16& y);
    static float GetMouseWheelMovement() { return sEditorHolds > 0 ? 0.0f : sMouseMoveZ; }
    static MtUInt16 GetMouseMoveX() { return MtUInt16(MtLong(sMouseMoveX)); }
    static MtUInt16 GetMouseMoveY() { return MtUInt16(MtLong(sMouseMoveY)); }
    static MtUInt16 GetMouseB() { return sMouseButtons; }
    static MtUInt16 GetPositionX() { return sMouseVPosX; }
    static MtUInt16 GetPositionY() { return sMouseVPosY; }
    static HWND GetWnd() { return sWnd; }
    static IDirectInput8A* Get8Input() { return sDirectInput; }

    // A mouse that keeps losing its input is re-acquired at most this often per frame.
    static constexpr int kMaxReacquiresPerFrame = 3;
    // The cursor may go this far past the right and bottom edges (but for an editor's hold).
    static constexpr int kCursorOvershoot = 64;
    // The "OnEvent" numbers of the mouse.
    static constexpr GeScriptEvents kButtonPressed{23};
    static constexpr GeScriptEvents kButtonHeld{24};
    static constexpr GeScriptEvents kButtonReleased{25};
    static constexpr GeScriptEvents kCursorMoved{26};

    static IDirectInput8A* sDirectInput;
    static IDirectInputDevice8A* sMouse;
    static HWND sWnd;
    static bool sWindowed;
    static float sMouseMoveX;
    static float sMouseMoveY;
    static float sMouseMoveZ;
    static MtUInt16 sMouseButtons;
    static MtUInt16 sMousePosX;
    static MtUInt16 sMousePosY;
    static MtUInt16 sMouseVPosX;
    static MtUInt16 sMouseVPosY;
    // The part of a picture pixel the cursor has moved past sMousePosX and sMousePosY, in
    // parts of the shown frame's width and height in window pixels.
    static MtLong sMouseRestX;
    static MtLong sMouseRestY;
    static int sEditorHolds;
};
