#include "platform/audio/MfOpenALContext.h"

#include <AL/alext.h>

McOpenALContext::McOpenALContext(ALCdevice* device, ALCcontext* context) : mDevice(device), mContext(context)
{
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        mDeferUpdates = reinterpret_cast<void (*)()>(alGetProcAddress("alDeferUpdatesSOFT"));
        mProcessUpdates = reinterpret_cast<void (*)()>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    ALCint mono = 0;
    ALCint stereo = 0;
    alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(device, ALC_STEREO_SOURCES, 1, &stereo);
    if (mono + stereo > 0)
        mMaxSources = std::size_t(mono + stereo);
    alDistanceModel(AL_EXPONENT_DISTANCE_CLAMPED);
}

McOpenALContext::~McOpenALContext()
{
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(mContext);
    alcCloseDevice(mDevice);
}

std::shared_ptr<McOpenALContext> McOpenALContext::Open(std::string& reason)
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        reason = "no sound device opens";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        reason = "the sound device gives no context";
        return nullptr;
    }
    return std::make_shared<McOpenALContext>(device, context);
}

void McOpenALContext::Defer() const
{
    if (mDeferUpdates)
        mDeferUpdates();
}

void McOpenALContext::Process() const
{
    if (mProcessUpdates)
        mProcessUpdates();
}
