#pragma once
// The file fixture with a hidden GL device as the graphics driver's device, for the tests that
// draw a frame and read it back. Without a display with OpenGL the test is skipped and mGL stays
// null: a derived fixture's own set-up and clean-up run only with a device.

#include "platform/d3d/MfGLDevice.h"
#include "render/MfGraphicsDriver.h"
#include "tests/foundation/MfFileFixture.h"

class GLFrameFixture : public MfFileFixture {
protected:
    // A square device of size pixels.
    void SetUpOnGL(UINT size)
    {
        MfFileFixture::SetUp();
        mGL = McGLDevice::CreateHidden(size, size);
        if (mGL == nullptr)
            GTEST_SKIP() << "no display with OpenGL";
        McGraphicsDriver::mpDevice = mGL;
    }
    void TearDown() override
    {
        if (mGL != nullptr) {
            McGraphicsDriver::mpDevice = nullptr;
            mGL->Release();
            mGL = nullptr;
        }
        MfFileFixture::TearDown();
    }

    McGLDevice* mGL = nullptr;
};
