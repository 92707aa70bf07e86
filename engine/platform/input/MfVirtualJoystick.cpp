/*
 * Creates SDL virtual joysticks and feeds them axis, button and hat values. A caller's handle is
 * an index into one list of open joysticks. Detaching empties the slot instead of erasing it, so
 * other handles keep their meaning and old ones are not reused.
 */
#include "platform/input/MfInputEvents.h"

#include "platform/input/MfSDLInput.h"

#include <vector>

namespace {

std::vector<SDL_Joystick*>& Opened()
{
    static std::vector<SDL_Joystick*> joysticks;
    return joysticks;
}

SDL_Joystick* Find(int joystick)
{
    auto& opened = Opened();
    // Negative, too large and detached handles all give null, which the setters ignore.
    return joystick >= 0 && std::size_t(joystick) < opened.size() ? opened[std::size_t(joystick)] : nullptr;
}

} // namespace

int MrAttachVirtualJoystick(int axes, int buttons, int hats)
{
    if (!MrStartSDLJoysticks())
        return -1;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats);
    if (index < 0)
        return -1;
    // SDL takes the values of a virtual joystick only while someone holds it open.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        // A joystick that cannot be opened is detached again, so a failed attach leaves no device
        // behind.
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    Opened().push_back(joystick);
    return int(Opened().size() - 1);
}

void MrSetVirtualJoystickAxis(int joystick, int axis, std::int16_t value)
{
    if (SDL_Joystick* opened = Find(joystick))
        SDL_JoystickSetVirtualAxis(opened, axis, value);
}

void MrSetVirtualJoystickButton(int joystick, int button, bool down)
{
    if (SDL_Joystick* opened = Find(joystick))
        SDL_JoystickSetVirtualButton(opened, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void MrSetVirtualJoystickHat(int joystick, int hat, std::uint8_t value)
{
    if (SDL_Joystick* opened = Find(joystick))
        SDL_JoystickSetVirtualHat(opened, hat, value);
}

void MrDetachVirtualJoystick(int joystick)
{
    SDL_Joystick* opened = Find(joystick);
    if (!opened)
        return;
    // SDL's device indexes shift as joysticks come and go, so the present index is looked up by
    // instance id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(opened);
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == id) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    SDL_JoystickClose(opened);
    Opened()[std::size_t(joystick)] = nullptr;
    SDL_JoystickUpdate();
}
