#pragma once
// Shared pieces of the view and camera tests: a recording device with a current renderer, a
// primary screen of a given size, a published process manager, and the check that a process
// runs between two priorities.

#include "foundation/MfProcessManager.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfFrameStamp.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class McViewTestBase : public ::testing::Test {
protected:
    McViewTestBase(float width = 640.0f, float height = 480.0f)
    {
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 640;
        parameters.BackBufferHeight = 480;
        mDevice = new McRecordingDevice(parameters);
        McGraphicsDriver::mpDevice = mDevice;
        MrInitScreenManager(false);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(width, height);
        gProcessManager = &mManager;
    }
    ~McViewTestBase() override
    {
        gProcessManager = nullptr;
        MrInitScreenManager(true);
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
    }

    // Whether the process, run by the frame scheduler, runs after the processes of priority
    // - 1 and before those of priority + 1 (watched over a few frames).
    bool RunsAtPriority(McProcess* process, int priority)
    {
        bool dueBefore = false, dueAfter = true;
        McAutoRefPtr<McProbe> before = new McProbe([&] { dueBefore = MrIsDue(*process); });
        McAutoRefPtr<McProbe> after = new McProbe([&] { dueAfter = MrIsDue(*process); });
        mManager.AddProcess(before, McProcessManager::MeProcessPriority(priority - 1));
        mManager.AddProcess(after, McProcessManager::MeProcessPriority(priority + 1));
        for (int frame = 0; frame < 4; ++frame)
            mManager.Process();
        mManager.RemoveProcess(before, McProcessManager::MeProcessPriority(priority - 1));
        mManager.RemoveProcess(after, McProcessManager::MeProcessPriority(priority + 1));
        mManager.Process();
        return dueBefore && !dueAfter;
    }

    // The primary screen's views in draw order.
    static std::vector<McViewPort*> Views()
    {
        std::vector<McViewPort*> views;
        for (const McAutoRefPtr<McViewPort>& view : McScreenManager::sPrimaryScreen->mViewPorts)
            views.push_back(view);
        return views;
    }

    McRecordingDevice* mDevice;
    McProcessManager mManager;

private:
    class McProbe : public McProcess {
    public:
        explicit McProbe(std::function<void()> look) : mLook(std::move(look)) {}
        bool Process(double, double) override
        {
            mLook();
            return true;
        }
        std::function<void()> mLook;
    };
};
