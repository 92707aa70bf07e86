#pragma once
// A recording device published as the graphics driver's device for the length of a test,
// with the renderer's shared switches back at their start values, and the state writes it
// received written out as short strings ("R7=2" render state 7 set to 2, "T1.4=5" stage 1
// state 4 set to 5) so a test can compare whole sequences.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/d3d/MfRecordingDevice.h"

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest();
    ~DeviceTest() override;

    // The state writes since the last call (or since the fixture was made).
    std::vector<std::string> TakeStateWrites();
    std::uint32_t Count(MeDeviceCall call) const { return mDevice->CallCount(call); }

    McRecordingDevice* mDevice = nullptr;

private:
    std::size_t mSeen = 0;
};
