/*
 * Puts a call-recording device in place as the graphics driver's for the life of a scope object,
 * picks calls of one kind from its log, and logs each render of an object with the current
 * renderer's priority.
 */
#include "SceneTestSupport.h"

#include "render/MfDeviceOptions.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

RecordingDeviceScope::RecordingDeviceScope()
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 1024;
    parameters.BackBufferHeight = 768;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    mDevice = new McRecordingDevice(parameters);
    mDevice->RecordCalls();
    McGraphicsDriver::mpDevice = mDevice;
    gLastRenderMode = 0;
    MrInitRenderer(false);
    McDeviceOptions::sCanUseW = true;
    McDeviceOptions::sStencilCaps = false;
}

RecordingDeviceScope::~RecordingDeviceScope()
{
    // The shared pointer is cleared first, so that it does not outlast the reference released
    // next.
    McGraphicsDriver::mpDevice = nullptr;
    mDevice->Release();
}

std::vector<MtDeviceCall> RecordingDeviceScope::CallsOf(MeDeviceCall call) const
{
    std::vector<MtDeviceCall> calls;
    for (const MtDeviceCall& logged : mDevice->Calls())
        if (logged.mCall == call)
            calls.push_back(logged);
    return calls;
}

int LoggingObject::Render(McRenderNode*)
{
    const McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    // Without a current renderer, -1 is both logged and passed to the scripted answer.
    const int priority = renderer ? renderer->GetRenderPriority() : -1;
    mLog.push_back(mName + "@" + std::to_string(priority));
    return mAnswer ? mAnswer(priority) : McRenderer::kDone;
}
