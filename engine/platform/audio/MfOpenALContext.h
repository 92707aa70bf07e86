#pragma once
// The OpenAL device and context, shared by the sound backend and its music graphs so that the
// device stays open until the last of them is gone. Made current for the whole process.

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <memory>
#include <string>

struct McOpenALContext {
    McOpenALContext(ALCdevice* device, ALCcontext* context);
    McOpenALContext(const McOpenALContext&) = delete;
    McOpenALContext& operator=(const McOpenALContext&) = delete;
    // Closes the device, waiting on it for a second at most (see MfBoundedCall.h).
    ~McOpenALContext();

    // The default device with a current context, or null with the reason; a device whose open
    // does not return within three seconds is left to it, and the game goes on without sound.
    static std::shared_ptr<McOpenALContext> Open(std::string& reason);

    // Brackets batched changes where the implementation offers it.
    void Defer() const;
    void Process() const;
    // False once the device is gone (OpenAL Soft's ALC_CONNECTED): it has stopped every source,
    // each of which then reports all it was given as played. A device that cannot tell reads true.
    bool Connected() const;

    ALCdevice* mDevice;
    ALCcontext* mContext;
    // How many sources the context grants.
    std::size_t mMaxSources = 256;

private:
    void (*mDeferUpdates)() = nullptr;
    void (*mProcessUpdates)() = nullptr;
};

// Hundredths of a decibel to an amplitude gain; -10000 and below is silence.
inline float MrGainOfVolume(long volume)
{
    return volume <= -10000 ? 0.0f : float(std::pow(10.0, double(volume) / 2000.0));
}
