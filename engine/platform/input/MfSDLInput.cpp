/*
 * Keeps the one input state that the DirectInput devices read and turns SDL events into changes of
 * it. Fed events go straight to MrDirectInputTakeSDLEvent and take effect before the call returns.
 * Queued ones go into SDL's queue and change nothing until the window's pump takes them. Key
 * changes are also copied into each registered buffer, and losing the focus clears what is held
 * and advances a counter by which foreground devices detect the loss.
 */
#include "platform/input/MfSDLInput.h"

#include "platform/input/MfInputEvents.h"
#include "platform/window/MfSDLWindow.h"

#include <cstring>
#include <vector>

namespace {

// Several scancodes may share one code: the backslash and the non-US hash both give 0x2B.
struct MtScancodeToDIK {
    SDL_Scancode scancode;
    BYTE dik;
};

// Set-1 scan codes as DirectInput numbers them; extended keys carry 0x80.
constexpr MtScancodeToDIK kScancodeToDIK[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// SDL numbers the buttons left, middle, right, X1; DirectInput left, right, middle, X1.
int DIMouseButton(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        // Further buttons have no place in DIMOUSESTATE's four, so callers must test for -1 before
        // indexing.
        return -1;
    }
}

// Clears held keys and buttons, gathered motion and pending key changes. No release records are
// written, so a reader of buffered data sees no key going up. The buffers stay registered, and the
// cursor position and focus are untouched.
void ReleaseEverything(MtSDLInputState& state)
{
    for (MtKeyChangeBuffer* buffer : state.keyBuffers) {
        buffer->changes.clear();
        buffer->overflowed = false;
    }
    state.keys.fill(0);
    state.mouseButtons.fill(0);
    state.mouseX = state.mouseY = state.wheel = 0;
}

// Records a key's new value and passes the change to every registered buffer. All of them get the
// same sequence number, so one change can be recognised across devices.
void ChangeKey(MtSDLInputState& state, BYTE dik, BYTE value, Uint32 timestamp)
{
    // A second key-down without a release between them leaves 0x80 as it is and records nothing.
    if (state.keys[dik] == value)
        return;
    state.keys[dik] = value;
    // The number advances even when no buffer has room for the change, so dropped changes leave a
    // gap in the sequence.
    const DIDEVICEOBJECTDATA change{dik, value, timestamp, ++state.keyChanges, 0};
    for (MtKeyChangeBuffer* buffer : state.keyBuffers) {
        // A full buffer keeps its oldest changes and drops the new one. With a capacity of 2, a
        // third change is lost and only sets the overflow mark.
        if (buffer->changes.size() < buffer->capacity)
            buffer->changes.push_back(change);
        else
            buffer->overflowed = true;
    }
}

void LoseForeground(MtSDLInputState& state)
{
    // Key and button releases that happen elsewhere never arrive: nothing stays held.
    ReleaseEverything(state);
    // This comes after the clearing, so that the foreground devices' buffers are emptied while
    // still listed. Only the pointers are removed here; the buffers themselves are not freed.
    // Background devices' buffers stay and go on receiving changes.
    std::erase_if(state.keyBuffers, [](const MtKeyChangeBuffer* buffer) { return buffer->foreground; });
    state.foreground = false;
    // Each device compares this with the count it saved when acquired, so every foreground device
    // finds out on its own next check.
    ++state.foregroundLosses;
}

} // namespace

// The single state shared by events and devices, built on first use.
MtSDLInputState& MrSDLInputState()
{
    static MtSDLInputState state;
    return state;
}

// Searches the table from the start and returns 0 for a key it lacks. No row holds 0, so callers
// can test the result as a truth value.
BYTE MrDIKFromSDLScancode(SDL_Scancode scancode)
{
    for (const auto& entry : kScancodeToDIK)
        if (entry.scancode == scancode)
            return entry.dik;
    return 0;
}

// The one place where SDL events change the input state, for pumped and fed events alike. Event
// types without a case here are ignored.
void MrDirectInputTakeSDLEvent(const SDL_Event& event)
{
    auto& state = MrSDLInputState();
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The keyboard's own repeats are no presses: a key dropped while held stays up until
        // pressed again.
        if (event.key.repeat)
            break;
        if (const BYTE dik = MrDIKFromSDLScancode(event.key.keysym.scancode))
            ChangeKey(state, dik, event.type == SDL_KEYDOWN ? 0x80 : 0, event.common.timestamp);
        break;
    case SDL_MOUSEMOTION:
        // Motion is added up, so several events between two reads are not lost. The same distance
        // goes to the cursor separately, because dropping input clears the mouse totals but must
        // not move the cursor.
        state.mouseX += event.motion.xrel;
        state.mouseY += event.motion.yrel;
        state.cursorX += event.motion.xrel;
        state.cursorY += event.motion.yrel;
        break;
    // A wheel event with y of 2 adds 240, or takes away 240 when SDL marks the direction as
    // flipped.
    case SDL_MOUSEWHEEL:
        // DirectInput counts one notch as 120 (WHEEL_DELTA), away from the user positive.
        state.wheel +=
            (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y) * 120;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The button test keeps an unknown button, which gives -1, from indexing the array.
        if (const int button = DIMouseButton(event.button.button); button >= 0)
            state.mouseButtons[button] = event.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            LoseForeground(state);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            state.foreground = true;
        break;
    default:
        break;
    }
}

// Forgets held and pending input without a loss of focus: devices stay acquired and their buffers
// stay registered. A key still physically down reads as up until a new press arrives.
void MrDirectInputDropInput()
{
    ReleaseEverything(MrSDLInputState());
}

bool MrStartSDLJoysticks()
{
    // Asked first on each call, so a subsystem started elsewhere counts even after an attempt here
    // has failed.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        return true;
    // A failed start is not tried again, which spares callers that enumerate repeatedly the cost
    // of another attempt.
    static bool tried = false;
    if (tried)
        return false;
    tried = true;
    // Joysticks are read in the background, whether or not the window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Starting the game-controller subsystem also starts SDL's joystick subsystem.
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Calls the handler directly, so it needs neither a window nor a running SDL event system. The
// zeroed event leaves the repeat flag off and the timestamp at 0, which is what buffered changes
// from fed keys carry.
void MrFeedKey(int sdlScancode, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_Scancode(sdlScancode);
    MrDirectInputTakeSDLEvent(event);
}

// The distances are relative and add to what earlier events left: feeding 5 and then -2 leaves 3
// more in the totals.
void MrFeedMouseMotion(int dx, int dy)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    MrDirectInputTakeSDLEvent(event);
}

void MrFeedMouseButton(int sdlButton, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = Uint8(sdlButton);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    MrDirectInputTakeSDLEvent(event);
}

void MrFeedMouseWheel(int notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    MrDirectInputTakeSDLEvent(event);
}

// Written straight into the state, since no SDL event carries a button count.
void MrFeedMouseButtonCount(int count)
{
    MrSDLInputState().mouseButtonCount = count;
}

// Each fed loss advances the loss count, even if the focus was already gone. A gain only allows
// acquiring again; it does not reacquire devices.
void MrFeedFocus(bool gained)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    MrDirectInputTakeSDLEvent(event);
}

namespace {

// Stamps the event and pushes a copy of it onto SDL's queue. SDL_PushEvent returns 1 only when the
// event was added; 0 means an event filter dropped it and a negative value is an error, so both
// give false.
bool Queue(SDL_Event& event)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    event.common.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&event) == 1;
}

} // namespace

bool MrQueueKey(int sdlScancode, bool down, bool repeat)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = SDL_Scancode(sdlScancode);
    // The key symbol follows the current keyboard layout, while the DirectInput state uses only
    // the scancode.
    event.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(sdlScancode));
    return Queue(event);
}

bool MrQueueText(HWND window, const char* text)
{
    SDL_Window* sdl = MrGetSDLWindow(window);
    if (!sdl || !text)
        return false;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(sdl);
    // The zeroed event and the spare byte keep the text terminated; SDL's field holds 32 bytes, so
    // longer text is cut to 31.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return Queue(event);
}

bool MrQueueQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    return Queue(event);
}

// Unlike MrFeedFocus, a focus change made here reaches the input state only when the pump takes
// it, in order with the other queued events.
bool MrQueueWindowChange(HWND window, MeWindowChange change)
{
    SDL_Window* sdl = MrGetSDLWindow(window);
    if (!sdl)
        return false;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(sdl);
    switch (change) {
    case MeWindowChange::kFocusGained:
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case MeWindowChange::kFocusLost:
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case MeWindowChange::kExposed:
        event.window.event = SDL_WINDOWEVENT_EXPOSED;
        break;
    case MeWindowChange::kPointerIn:
        event.window.event = SDL_WINDOWEVENT_ENTER;
        break;
    case MeWindowChange::kPointerOut:
        event.window.event = SDL_WINDOWEVENT_LEAVE;
        break;
    }
    return Queue(event);
}
