#pragma once
// Platform-internal: one SDL joystick as a DirectInput joystick with the standard joystick
// format. A device SDL knows as a game controller shows a fixed layout (left stick X and Y,
// right stick Rz and first slider, the pad as hat 0, thirteen buttons); any other joystick
// shows its axes, hats and buttons in SDL's order. Axes read in the range set on them
// (DirectInput's 0 to 65535 until then), with both ends of travel reached exactly.

#include "platform/input/MfSDLDevice.h"

#include <SDL.h>

#include <map>
#include <vector>

class McSDLJoystickDevice : public McSDLDevice {
public:
    // Opens the joystick at SDL's device index; Attached() tells whether that worked.
    explicit McSDLJoystickDevice(int deviceIndex);
    ~McSDLJoystickDevice() override;
    bool Opened() const { return mJoystick != nullptr; }

    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD flags) override;
    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override;

    // The instance GUID DirectInput gives an SDL joystick, and back (-1 for other GUIDs).
    static GUID InstanceGuid(SDL_JoystickID id);
    static SDL_JoystickID InstanceId(const GUID& guid);

protected:
    bool Attached() const override;
    void UpdateDevice() override;
    void Read(void* data) override;

private:
    struct MtObject {
        DWORD offset;
        DWORD type;
    };
    std::int32_t Scale(DWORD offset, Sint16 raw) const;
    void ReadController(DIJOYSTATE& state) const;
    void ReadJoystick(DIJOYSTATE& state) const;

    SDL_Joystick* mJoystick = nullptr;
    SDL_GameController* mController = nullptr;
    std::vector<MtObject> mObjects;
    std::map<DWORD, std::pair<std::int32_t, std::int32_t>> mRanges;
};
