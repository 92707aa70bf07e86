#include "platform/audio/MfOpenALContext.h"

#include <AL/alext.h>

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound device the sound libraries print their own errors on standard error, which a
// player takes for the game failing; the game says in one line that it plays without sound. A
// player who asks OpenAL Soft for its log gets it, and ALSA's with it. ALSA is loaded here only
// to give it a silent error handler: the device layer loads the same library, and it stays loaded.
void QuietSoundLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (std::getenv("ALSOFT_LOGLEVEL"))
            return;
        ::setenv("ALSOFT_LOGLEVEL", "0", 0);
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL))
            if (auto* setHandler =
                    reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler")))
                setHandler(&IgnoreAlsaError);
    });
}

} // namespace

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
    QuietSoundLibraries();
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

bool McOpenALContext::Connected() const
{
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(mDevice, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}
