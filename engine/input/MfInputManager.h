#pragma once
// The list of input drivers, in registration order: the keyboard first, then one driver per
// attached joystick, so that controller 'cnt1' is the keyboard. The list owns the drivers.

#include "input/MfInputDriver.h"

class McInputManager {
public:
    // The address of the first driver; count receives how many there are.
    static McInputDriver** GetDrivers(MtUInt16& count);
    static void AddDriver(McInputDriver* driver);
    // Removes the first entry equal to driver, without deleting it.
    static void RemoveDriver(McInputDriver* driver);
    // Reads the real-time clock once and gives that time to every driver, in list order.
    static void GoCacheYourself();
    // Removes and deletes every driver (the input manager's stop).
    static void DeleteDrivers();
};
