#pragma once
// The model fixture drawing on a hidden GL device.

#include "platform/d3d/MfGLDevice.h"
#include "tests/render/ModelTestSupport.h"

class GLModelFixture : public ModelFixture {
protected:
    // A square device of size pixels; without a display with OpenGL the test is skipped and
    // mGL stays null.
    void SetUpOnGL(UINT size)
    {
        ModelFixture::SetUp();
        mGL = McGLDevice::CreateHidden(size, size);
        if (mGL == nullptr)
            GTEST_SKIP() << "no display with OpenGL";
        UseDevice(mGL);
    }

    McGLDevice* mGL = nullptr;
};
