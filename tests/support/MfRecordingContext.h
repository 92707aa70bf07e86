#pragma once
// A small recording device published as the drawing context's, for tests that load, pose and
// draw models without a window. Going, it empties the model caches that hold its buffers.

#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"

class McRecordingContext {
public:
    McRecordingContext()
    {
        MrInitModelHierarchy(false);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        mDevice = new McRecordingDevice(parameters);
        McGraphicsDriver::mpDevice = mDevice;
        McDrawableContext::mD3DDevice = mDevice;
        McGraphicsDriver::mpContext = new McDrawableContext(0);
    }
    ~McRecordingContext()
    {
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MrInitModelHierarchy(true);
        mDevice->SetIndices(nullptr, 0);
        McGraphicsDriver::mpContext = nullptr;
        McDrawableContext::mD3DDevice = nullptr;
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
    }
    McRecordingContext(const McRecordingContext&) = delete;
    McRecordingContext& operator=(const McRecordingContext&) = delete;

    McRecordingDevice* mDevice = nullptr;
};
