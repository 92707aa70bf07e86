#pragma once
// Shared pieces of the scene, renderer and viewport tests: the recording device installed as
// the graphics driver's device, and a render object that logs where it was drawn and answers
// with scripted deferral codes.

#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfRenderObject.h"

#include <functional>
#include <string>
#include <vector>

// Installs a recording device for the life of the object, with the renderer's light slots
// numbered and its shared switches at their start values.
class RecordingDeviceScope {
public:
    RecordingDeviceScope();
    ~RecordingDeviceScope();
    RecordingDeviceScope(const RecordingDeviceScope&) = delete;
    RecordingDeviceScope& operator=(const RecordingDeviceScope&) = delete;

    McRecordingDevice& operator*() const { return *mDevice; }
    McRecordingDevice* operator->() const { return mDevice; }
    // The logged calls of one kind, in order.
    std::vector<MtDeviceCall> CallsOf(MeDeviceCall call) const;

private:
    McRecordingDevice* mDevice;
};

// Logs "name@priority" (the current renderer's priority) at every Render and answers with
// mAnswer(priority), or -1 without one.
class LoggingObject : public McRenderObject {
public:
    LoggingObject(std::vector<std::string>& log, std::string name, std::function<int(int)> answer = {})
        : mLog(log), mName(std::move(name)), mAnswer(std::move(answer))
    {
    }
    int Render(McRenderNode* node) override;

    std::vector<std::string>& mLog;
    std::string mName;
    std::function<int(int)> mAnswer;
};
