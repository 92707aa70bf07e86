/*
 * Takes over three OpenAL calls so that a test can count, refuse or delay them at chosen moments.
 * Each replacement finds the library's own function through dlsym with RTLD_NEXT and calls it. The
 * watch's methods set or read the atomics below, and the replacements act on them only while a
 * watch lives. That state belongs to the whole process, so a second watch made while one lives
 * resets the first one's counts and requests.
 */
#include "tests/support/MfOpenALQueueWatch.h"

#include <AL/al.h>

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <thread>

namespace {

std::atomic<int> sWatches{0};
std::atomic<std::size_t> sMade{0};
std::atomic<bool> sRefused{false};
std::atomic<bool> sHoldNext{false};
std::atomic<bool> sHeldWhilePlaying{false};
std::atomic<ALuint> sLastSource{0};
// The thread whose read is held; no thread is held while it is the default.
std::atomic<std::thread::id> sHeldReader{};
std::atomic<bool> sReadInTheLastBuffer{false};

ALint SourceState(ALuint source)
{
    // Stays AL_STOPPED if the query fails and writes nothing, so a wait on a bad source ends at
    // once.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

void WaitUntilStopped(ALuint source)
{
    // The deadline keeps a source that never stops from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SourceState(source) == AL_PLAYING && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

McOpenALQueueWatch::McOpenALQueueWatch()
{
    sMade = 0;
    sRefused = false;
    sHoldNext = false;
    sHeldWhilePlaying = false;
    sHeldReader = std::thread::id();
    ++sWatches;
}

McOpenALQueueWatch::~McOpenALQueueWatch()
{
    sRefused = false;
    sHoldNext = false;
    sHeldReader = std::thread::id();
    --sWatches;
}

std::size_t McOpenALQueueWatch::BuffersMade() const
{
    return sMade;
}

void McOpenALQueueWatch::RefuseBuffers(bool refused)
{
    sRefused = refused;
}

void McOpenALQueueWatch::HoldNextQueueing()
{
    sHoldNext = true;
}

bool McOpenALQueueWatch::HeldWhilePlaying() const
{
    return sHeldWhilePlaying;
}

void McOpenALQueueWatch::HoldReadInTheLastBuffer()
{
    // Cleared before the reader is set, so the hold starts with no read noted yet.
    sReadInTheLastBuffer = false;
    sHeldReader = std::this_thread::get_id();
}

bool McOpenALQueueWatch::LastSourcePlaying() const
{
    return SourceState(sLastSource) == AL_PLAYING;
}

extern "C" void alGenBuffers(ALsizei n, ALuint* buffers)
{
    static const auto library =
        reinterpret_cast<void (*)(ALsizei, ALuint*)>(::dlsym(RTLD_NEXT, "alGenBuffers"));
    if (sWatches > 0 && sRefused) {
        // OpenAL's own refusal: a negative count makes nothing and sets AL_INVALID_VALUE.
        library(-1, buffers);
        return;
    }
    library(n, buffers);
    if (sWatches > 0 && n > 0)
        sMade += std::size_t(n);
}

extern "C" void alSourceQueueBuffers(ALuint source, ALsizei n, const ALuint* buffers)
{
    static const auto library = reinterpret_cast<void (*)(ALuint, ALsizei, const ALuint*)>(
        ::dlsym(RTLD_NEXT, "alSourceQueueBuffers"));
    if (sWatches > 0) {
        sLastSource = source;
        // The exchange takes the request, so one queueing is held and later ones pass straight
        // through.
        if (sHoldNext.exchange(false)) {
            sHeldWhilePlaying = SourceState(source) == AL_PLAYING;
            WaitUntilStopped(source);
        }
    }
    library(source, n, buffers);
}

extern "C" void alGetSourcei(ALuint source, ALenum param, ALint* value)
{
    static const auto library =
        reinterpret_cast<void (*)(ALuint, ALenum, ALint*)>(::dlsym(RTLD_NEXT, "alGetSourcei"));
    library(source, param, value);
    // SourceState comes through here too, but asks for AL_SOURCE_STATE and so returns at this
    // check instead of recursing.
    if (sWatches == 0 || param != AL_BUFFERS_PROCESSED || *value != 0 ||
        sHeldReader.load() != std::this_thread::get_id())
        return;
    ALint queued = 0;
    ALint offset = 0;
    library(source, AL_BUFFERS_QUEUED, &queued);
    library(source, AL_SAMPLE_OFFSET, &offset);
    if (queued != 1 || offset <= 0 || SourceState(source) != AL_PLAYING)
        return;
    // The first read in the last buffer is only noted; the next one is held. Its answer of 0 was
    // fetched before the wait, so the caller gets it after the source has stopped.
    if (!sReadInTheLastBuffer.exchange(true))
        return;
    sHeldReader = std::thread::id();
    WaitUntilStopped(source);
}
