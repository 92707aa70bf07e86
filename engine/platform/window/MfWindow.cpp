/*
 * Turns SDL events and the program's own posts into one first-in, first-out message queue, and
 * keeps the windows and classes those messages refer to. PumpEvents drains SDL, shows each event
 * to the observers and lets Translate queue messages; PeekMessageA hands them out and
 * DispatchMessageA calls the window's procedure. SendMessageA and DestroyWindow call the procedure
 * directly, past the queue. All of this shares one WindowState without locking. A class must be
 * registered before a window of it can be created.
 */
#include "platform/window/MfWindow.h"

#include "platform/input/MfSDLInput.h"
#include "platform/window/MfSDLWindow.h"
#include "platform/window/MfStopSignals.h"
#include "platform/window/MfVideoBackend.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a HWND points at. sdlWindow is null with the headless backend and after DestroyWindow, so
// code tests it apart from alive.
struct HWND__ {
    WNDPROC procedure = nullptr;
    SDL_Window* sdlWindow = nullptr;
    DWORD style = 0;
    bool alive = true;
};

namespace {

struct WindowState {
    std::map<std::string, WNDCLASSA> classes;
    // Handles stay valid objects for the whole run, so a stale handle is refused, never followed.
    std::vector<std::unique_ptr<HWND__>> windows;
    // May hold messages with a null window, such as WM_QUIT; DestroyWindow leaves those in place.
    std::deque<MSG> queue;
    // An observer must not add another while it runs: push_back could invalidate the loop in
    // PumpEvents.
    std::vector<std::function<void(const SDL_Event&)>> observers;
    int cursorCount = 0;
    HCURSOR cursor = nullptr;
    std::string windowFailure;
};

WindowState& State()
{
    static WindowState state;
    return state;
}

bool Alive(HWND window)
{
    return window && window->alive;
}

// An event can still arrive for a window already destroyed; the null answer makes Translate drop
// it.
HWND FindSDLWindow(Uint32 windowId)
{
    for (auto& window : State().windows)
        if (window->alive && window->sdlWindow && SDL_GetWindowID(window->sdlWindow) == windowId)
            return window.get();
    return nullptr;
}

HWND FirstLiveWindow()
{
    for (auto& window : State().windows)
        if (window->alive)
            return window.get();
    return nullptr;
}

void Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    State().queue.push_back(MSG{window, message, wParam, lParam});
}

void Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (HWND window = FindSDLWindow(event.window.windowID)) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Post(window, WM_ACTIVATEAPP, 1);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Post(window, WM_ACTIVATEAPP, 0);
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                Post(window, WM_CLOSE);
        }
        break;
    case SDL_TEXTINPUT:
        // The cast matters where char is signed: a byte such as 0xC3 would otherwise widen to a
        // negative number.
        if (HWND window = FindSDLWindow(event.text.windowID))
            Post(window, WM_CHAR, WPARAM(static_cast<unsigned char>(event.text.text[0])));
        break;
    case SDL_QUIT:
        // A request to end the program (a signal, the last window closed) closes the window
        // as its close box would; with no window left it ends the message loop.
        if (HWND window = FirstLiveWindow())
            Post(window, WM_CLOSE);
        else
            Post(nullptr, WM_QUIT);
        break;
    default:
        break;
    }
}

void PumpEvents()
{
    // Before SDL's events are started there is nothing to poll; messages the program posted itself
    // still reach PeekMessageA.
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event{};
    while (SDL_PollEvent(&event)) {
        // Observers see every event, including those Translate makes no message of.
        for (auto& observer : State().observers)
            observer(event);
        Translate(event);
    }
}

} // namespace

// Starts SDL's video on demand, for CreateWindowExA or GetSystemMetrics, whichever asks first. It
// tries once: after a failure later calls answer false at once, unless video has been started
// elsewhere meanwhile.
bool MrStartSDLVideo()
{
    if (MrVideoBackend() == MeVideoBackend::kNull)
        return false;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    static bool tried = false;
    if (tried)
        return false;
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // With no display SDL falls back on a driver without a screen, where nobody would see the
    // window or answer a box: that counts as no display unless SDL_VIDEODRIVER asked for it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool screenless = driver && (SDL_strcmp(driver, "offscreen") == 0 ||
                                       SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "evdev") == 0);
    // With SDL_VIDEODRIVER set to "dummy" the dummy driver stays; the same driver picked by SDL as
    // a fallback is shut down again.
    if (screenless && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Set after the shutdown, so that nothing done there can replace the text CreateWindowExA
        // keeps for MrWindowFailure.
        SDL_SetError("no display was found");
        return false;
    }
    return true;
}

SDL_Window* MrGetSDLWindow(HWND window)
{
    return Alive(window) ? window->sdlWindow : nullptr;
}

void MrAddSDLEventObserver(std::function<void(const SDL_Event&)> observer)
{
    State().observers.push_back(std::move(observer));
}

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    // emplace leaves an existing entry as it is, so a second registration under the same name
    // changes nothing.
    auto [entry, added] = State().classes.emplace(windowClass->lpszClassName, *windowClass);
    if (!added)
        return 0;
    return ATOM(State().classes.size());
}

// Windows already made hold their own copy of the procedure and go on working without their class.
BOOL UnregisterClassA(const char* className, HINSTANCE)
{
    return className && State().classes.erase(className) ? 1 : 0;
}

HWND CreateWindowExA(DWORD, const char* className, const char* title, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, void*)
{
    const auto found = className ? State().classes.find(className) : State().classes.end();
    if (found == State().classes.end())
        return nullptr;
    auto window = std::make_unique<HWND__>();
    window->procedure = found->second.lpfnWndProc;
    window->style = style;
    // Cleared only once the class is found, so a call with an unknown class leaves the earlier
    // text standing.
    State().windowFailure.clear();
    if (MrVideoBackend() == MeVideoBackend::kGL) {
        // No display: the real backend has nowhere to put a window, and running on without
        // one is the headless backend's job, which is only ever chosen on purpose.
        if (!MrStartSDLVideo()) {
            State().windowFailure = SDL_GetError();
            return nullptr;
        }
        // SDL reads these attributes when it creates an OpenGL window, so they have to be set
        // before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL;
        flags |= (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
        // On a 1920 by 1080 desktop a pop-up of that size goes full-screen, while one of 1280 by
        // 720 is just a borderless window.
        if (style & WS_POPUP) {
            flags |= SDL_WINDOW_BORDERLESS;
            if (width == GetSystemMetrics(SM_CXSCREEN) && height == GetSystemMetrics(SM_CYSCREEN))
                flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        window->sdlWindow = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
        if (!window->sdlWindow) {
            State().windowFailure = SDL_GetError();
            return nullptr;
        }
    } else if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        // Without video only SDL's event queue hears SIGTERM and SIGINT; they close this
        // window as they would a real one.
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    // SDL's events may have been started elsewhere first (by the game controllers, say).
    MrEndOnASecondStopSignal();
    // The vector may move its unique_ptrs as it grows, but not the objects they own, so handles
    // given out earlier still point at their windows.
    State().windows.push_back(std::move(window));
    return State().windows.back().get();
}

const char* MrWindowFailure()
{
    return State().windowFailure.c_str();
}

BOOL DestroyWindow(HWND window)
{
    if (!Alive(window))
        return 0;
    // The window is still alive here, so its procedure can use the handle and the SDL window.
    // Messages it posts to that window are erased below, while a WM_QUIT from PostQuitMessage has
    // a null window and stays.
    window->procedure(window, WM_DESTROY, 0, 0);
    window->alive = false;
    if (window->sdlWindow)
        SDL_DestroyWindow(window->sdlWindow);
    window->sdlWindow = nullptr;
    auto& queue = State().queue;
    std::erase_if(queue, [window](const MSG& message) { return message.hwnd == window; });
    return 1;
}

BOOL IsWindow(HWND window)
{
    return Alive(window) ? 1 : 0;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (!Alive(window))
        return 0;
    // A headless window has nothing to move, and the call still succeeds.
    if (SDL_Window* sdl = window->sdlWindow) {
        if (!(flags & SWP_NOMOVE))
            SDL_SetWindowPosition(sdl, x, y);
        if (!(flags & SWP_NOSIZE) && width > 0 && height > 0)
            SDL_SetWindowSize(sdl, width, height);
        if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP)
            SDL_RaiseWindow(sdl);
    }
    return 1;
}

long GetWindowLongA(HWND window, int index)
{
    return Alive(window) && index == GWL_STYLE ? long(window->style) : 0;
}

HMENU GetMenu(HWND)
{
    return nullptr;
}

BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL)
{
    return rect ? 1 : 0;
}

HWND GetWindow(HWND, UINT)
{
    return nullptr;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Alive(window) ? window->procedure(window, message, wParam, lParam) : 0;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window is let through. DispatchMessageA ignores such messages, so the message loop
    // has to act on them itself.
    if (window && !window->alive)
        return 0;
    Post(window, message, wParam, lParam);
    return 1;
}

void PostQuitMessage(int exitCode)
{
    // Goes to the back of the queue, so messages already waiting come out before it.
    Post(nullptr, WM_QUIT, WPARAM(exitCode));
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

// WM_QUIT comes out like any other message, with 1 returned, so the caller must test for it.
BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT remove)
{
    PumpEvents();
    auto& queue = State().queue;
    if (queue.empty())
        return 0;
    *message = queue.front();
    // Without PM_REMOVE the message stays in front, and the next call gives the same one again.
    if (remove & PM_REMOVE)
        queue.pop_front();
    return 1;
}

BOOL TranslateMessage(const MSG*)
{
    // Translate already makes WM_CHAR from SDL's text input, so there is nothing left to do here.
    return 0;
}

LRESULT DispatchMessageA(const MSG* message)
{
    return message && Alive(message->hwnd)
               ? message->hwnd->procedure(message->hwnd, message->message, message->wParam, message->lParam)
               : 0;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD, DWORD)
{
    PumpEvents();
    // With a count of 2 a waiting message gives 2, the index just past the handles 0 and 1.
    return State().queue.empty() ? WAIT_TIMEOUT : WAIT_OBJECT_0 + count;
}

void MrCountAWaitingQuit()
{
    // A quit that was already pumped has left SDL's queue and sits here as WM_CLOSE or WM_QUIT, so
    // both queues have to be searched.
    const auto& queue = State().queue;
    const bool taken = std::any_of(queue.begin(), queue.end(), [](const MSG& message) {
        return message.message == WM_CLOSE || message.message == WM_QUIT;
    });
    if (taken)
        MrCountAQuitAsAStopRequest();
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    // SDL_HasEvent looks only at what is already queued, so events are gathered first. Neither
    // call removes anything, and PumpEvents still finds the quit later.
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT))
        MrCountAQuitAsAStopRequest();
}

void MrTakeWindowEvents()
{
    PumpEvents();
}

void MrDropWindowInput()
{
    // Pumped first, so that text still pending in SDL becomes WM_CHAR and goes with the rest
    // instead of turning up afterwards.
    PumpEvents();
    std::erase_if(State().queue, [](const MSG& message) { return message.message == WM_CHAR; });
    MrDirectInputDropInput();
}

bool MrStopAsked()
{
    MrCountAWaitingQuit();
    return MrStopRequests() > 0;
}

int GetSystemMetrics(int index)
{
    // Answered before the display is asked for, so a question about the mouse does not start SDL's
    // video.
    if (index == SM_CMOUSEBUTTONS)
        return MrSDLInputState().mouseButtonCount;
    SDL_DisplayMode mode{};
    // A real backend that finds no display gets the same 640 by 480 as the headless one.
    if (!MrStartSDLVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        mode.w = 640;
        mode.h = 480;
    }
    switch (index) {
    case SM_CXSCREEN:
        return mode.w;
    case SM_CYSCREEN:
        return mode.h;
    default:
        return 0;
    }
}

long ChangeDisplaySettingsA(DEVMODEA*, DWORD)
{
    return DISP_CHANGE_SUCCESSFUL;
}

int ShowCursor(BOOL show)
{
    // Hides and shows must pair up: two hides from 0 give -2, and a single show, giving -1, leaves
    // the cursor hidden.
    int& count = State().cursorCount;
    count += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return count;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    // Only remembers the handle and gives back the one before it; SDL is not told.
    return std::exchange(State().cursor, cursor);
}

HCURSOR LoadCursorA(HINSTANCE, const char*)
{
    return nullptr;
}
