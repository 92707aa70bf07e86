#include "platform/audio/MfOpenALContext.h"

#include "platform/process/MfBoundedCall.h"
#include "platform/win32/MfPlatformLog.h"

#include <AL/alext.h>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <string>

namespace {

// A device opens in a few hundredths of a second, a sound server's in a second at worst; one
// whose output is never taken (a FIFO no one reads) would hold the game's start for ever.
constexpr std::chrono::seconds kOpenBound{3};
// A close ends the device's mixing thread, which may be waiting on a write its output never takes.
constexpr std::chrono::seconds kCloseBound{1};

// What the open made, or why it made nothing; the thread that opens may outlive the wait for it.
struct McOpenedDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    const char* failure = nullptr;
};

void OpenDefaultDevice(McOpenedDevice& opened)
{
    opened.device = alcOpenDevice(nullptr);
    if (!opened.device) {
        opened.failure = "no sound device opens";
        return;
    }
    opened.context = alcCreateContext(opened.device, nullptr);
    if (!opened.context)
        opened.failure = "the sound device gives no context";
}

void CloseDevice(ALCdevice* device, ALCcontext* context)
{
    if (context)
        alcDestroyContext(context);
    if (device)
        alcCloseDevice(device);
}

// A device left closing is said once: the process then ends without waiting on it.
void CloseDeviceWithin(ALCdevice* device, ALCcontext* context)
{
    if (MrCallWithin(kCloseBound, [device, context] { CloseDevice(device, context); }))
        return;
    const std::string line = "Sound: the sound device does not close within " +
                             std::to_string(kCloseBound.count()) + " s; the game does not wait for it";
    MrPlatformLog(line.c_str());
}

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
    CloseDeviceWithin(mDevice, mContext);
}

std::shared_ptr<McOpenALContext> McOpenALContext::Open(std::string& reason)
{
    QuietSoundLibraries();
    auto opened = std::make_shared<McOpenedDevice>();
    if (!MrCallWithin(
            kOpenBound, [opened] { OpenDefaultDevice(*opened); },
            [opened] { CloseDevice(opened->device, opened->context); })) {
        reason = "the sound device does not open within " + std::to_string(kOpenBound.count()) + " s";
        return nullptr;
    }
    if (opened->failure || !alcMakeContextCurrent(opened->context)) {
        if (opened->device)
            CloseDeviceWithin(opened->device, opened->context);
        reason = opened->failure ? opened->failure : "the sound device gives no context";
        return nullptr;
    }
    return std::make_shared<McOpenALContext>(opened->device, opened->context);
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
