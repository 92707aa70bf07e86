#pragma once
// One attached joystick as an input driver, read through DirectInput 8 with the standard
// joystick format: two two-axis sticks (X and Y; Rz and the first slider), up to thirteen
// buttons and the four directions of the first hat, as the device reports them. Every query
// reads the device.

#include "input/MfInputDriver.h"
#include "platform/input/MfDirectInput8.h"

class McJoyDriver : public McInputDriver {
public:
    // Takes the next joystick that InitDirectInput recorded; none left: no device.
    McJoyDriver();
    ~McJoyDriver() override;

    // Creates the joystick drivers' own DirectInput object, records the attached joysticks
    // (at most four) and registers one driver per joystick that opens.
    static void InitDirectInput(HWND window);
    static void FreeDirectInput();
    static MtUInt16 GetNumJoysticks() { return mNumJoy; }

    bool HasDevice() const { return mDevice != nullptr; }
    bool QueryElement(McInputDriverElement* element) override;
    void GoCacheYourself(const double& time) override { mStamp = time; }
    void RegisterInterruptInputCallback(MtInterruptInputCallback) override { RefuseInterruptInput(); }

    static constexpr MtLong AXIS_SCALE = -1000;
    static constexpr MtULong POV_UP = 1000;
    static constexpr MtULong POV_RIGHT = 1001;
    static constexpr MtULong POV_DOWN = 1002;
    static constexpr MtULong POV_LEFT = 1003;

    IDirectInputDevice8A* mDevice = nullptr;

    static IDirectInput8A* mDirectInput;
    static HWND mhWnd;
    static MtUInt16 mNumJoy;
    static MtUInt16 mCurJoy;
    static GUID mJoyGuid[4];

protected:
    static BOOL EnumJoysticksCallback(const DIDEVICEINSTANCEA* instance, void* context);
    static BOOL EnumObjectsCallback(const DIDEVICEOBJECTINSTANCEA* object, void* context);

private:
    // Reads the device into state; false when it cannot be read now.
    bool ReadDevice(DIJOYSTATE& state);
};

// The joystick driver's init function: stop releases the DirectInput object.
void MrInitJoyDriver(bool stop);
