#pragma once
// The USER32 window, message-queue and cursor functions the engine calls by name, on SDL2.
// One thread owns every window and the one message queue. SDL events become the window
// messages the engine's window procedures handle: focus gained and lost become
// WM_ACTIVATEAPP, a close request WM_CLOSE, text input WM_CHAR. With the headless video
// backend (MfVideoBackend.h) windows have no SDL window and the queue holds only what the
// program posts itself.

#include "platform/win32/MfWin32Types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct DEVMODEA;

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
inline constexpr UINT WM_PALETTECHANGED = 0x0311;

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CMOUSEBUTTONS = 43;
inline constexpr UINT GW_CHILD = 5;
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
inline constexpr DWORD QS_ALLINPUT = 0xFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr long DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr int GWL_STYLE = -16;
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline const HWND HWND_TOP = nullptr;

// Registers a window class; 0 when the name is taken or the class has no procedure.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);

// Creates a window of a registered class (null for an unknown class, and, on the real video
// backend, when there is no display or SDL cannot make the window). A visible pop-up window the
// size of the screen becomes SDL's desktop full-screen window.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Why the last CreateWindowExA of a registered class made no window, in SDL's words; empty
// when it made one.
const char* MrWindowFailure();
// Sends WM_DESTROY to the window's procedure, then closes the window; its posted messages go.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Moves and sizes the window (SWP_NOMOVE, SWP_NOSIZE keep either); HWND_TOP raises it unless
// SWP_NOZORDER is given.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// GWL_STYLE: the style the window was made with; 0 for any other index.
long GetWindowLongA(HWND window, int index);
// Windows here have no menu.
HMENU GetMenu(HWND window);
// The windows have no frame: a client rectangle is the window's own.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
// Windows here have no children.
HWND GetWindow(HWND window, UINT command);

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Takes the first queued message (after turning pending SDL events into messages);
// FALSE when the queue is empty. Only PM_REMOVE and PM_NOREMOVE are known; no filters.
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);

// Polls: answers WAIT_OBJECT_0 + count when window messages are waiting and WAIT_TIMEOUT
// otherwise. No handle is ever signalled here (nothing registers one) and it never waits.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);
// Looks through the window system's events, and the messages taken from them for the message
// loop (MrTakeWindowEvents), for a quit or a close (the window closed) and counts one as a request
// to stop (MfStopSignals.h), for a long call into the scripts that the message loop waits on. The
// event stays queued, so the message loop still closes the window on it.
void MrCountAWaitingQuit();
// For a loop that draws outside the message loop (a movie, a loading bar): takes the window
// system's pending events as the message loop's pump does, so that the input devices see the keys,
// buttons and focus as they stand and the window goes on answering the window manager. The messages
// they become (focus, close, text) wait in the queue for the message loop.
void MrTakeWindowEvents();
// For the end of such a loop that had the input to itself (a movie that Escape skips): the input
// that came during it goes. Every key and button counts as up until pressed again, and the mouse's
// motion, the text typed and the key events not yet taken are dropped; the focus, a close and a
// quit stay for the message loop.
void MrDropWindowInput();
// Whether the program was asked to stop, by a signal or by a quit event waiting for the message
// loop (counted first): the game is on its way out, and nothing that waits should hold it up.
bool MrStopAsked();

// The desktop's size (640 by 480 for the headless backend) and the mouse's buttons (SDL
// cannot tell: 3 unless a test says otherwise).
int GetSystemMetrics(int index);
// The restore call (null mode) is the only one the engine makes; SDL restores the desktop
// mode itself when a full-screen window closes.
long ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// The cursor's display counter: shown while it is 0 or more.
int ShowCursor(BOOL show);
HCURSOR SetCursor(HCURSOR cursor);
// Only the system cursors exist; a null name gives no cursor.
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
