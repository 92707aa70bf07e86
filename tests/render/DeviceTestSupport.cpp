/*
 * Puts a recording device behind the two static device pointers for one test, sets the shared
 * render switches to known values, and turns the recorded calls into strings on request. The
 * destructor undoes the publishing before it gives up the device.
 */
#include "DeviceTestSupport.h"

#include "render/MfDeviceOptions.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"

DeviceTest::DeviceTest()
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    mDevice = new McRecordingDevice(parameters);
    // Recording starts before MrInitRenderer, so any state write made there belongs to the first
    // TakeStateWrites.
    mDevice->RecordCalls();
    McGraphicsDriver::mpDevice = mDevice;
    McDrawableContext::mD3DDevice = mDevice;
    gLastRenderMode = 0;
    MrInitRenderer(false);
    McDeviceOptions::sCanUseW = true;
    McDeviceOptions::sStencilCaps = false;
    McDeviceOptions::sFogTableCaps = true;
    McDeviceOptions::sFogVertexCaps = true;
    McDeviceOptions::sFog = false;
    // Fog values the device already holds, so switching fog on writes only the switches.
    McDeviceOptions::sFogColour = 0;
    McDeviceOptions::sFogStart = 0.0f;
    McDeviceOptions::sFogEnd = 1.0f;
    McDeviceOptions::sFogDensity = 1.0f;
}

DeviceTest::~DeviceTest()
{
    // Bound resources hold the device; the shared texture square outlives the test.
    mDevice->SetIndices(nullptr, 0);
    mDevice->SetStreamSource(0, nullptr, 0);
    // Both statics are cleared before the release, so neither is left pointing at a destroyed
    // device.
    McGraphicsDriver::mpDevice = nullptr;
    McDrawableContext::mD3DDevice = nullptr;
    mDevice->Release();
}

std::vector<std::string> DeviceTest::TakeStateWrites()
{
    std::vector<std::string> writes;
    const auto calls = mDevice->Calls();
    for (std::size_t i = mSeen; i < calls.size(); ++i) {
        const MtDeviceCall& c = calls[i];
        if (c.mCall == MeDeviceCall::kSetRenderState)
            writes.push_back("R" + std::to_string(c.mArgs[0]) + "=" + std::to_string(c.mArgs[1]));
        else if (c.mCall == MeDeviceCall::kSetTextureStageState)
            writes.push_back("T" + std::to_string(c.mArgs[0]) + "." + std::to_string(c.mArgs[1]) + "=" +
                             std::to_string(c.mArgs[2]));
    }
    // Counts calls of every kind, not just state writes. With 5 calls seen and 8 recorded, the
    // next pass reads indices 5 to 7.
    mSeen = calls.size();
    return writes;
}
