// 32 positioned looping sources for 10 s of game frames (300 at 30 a second) through OpenAL
// Soft's wave output, driven by the sound backend beside the same sources driven through
// OpenAL directly. The device mixes on its own thread in both runs; what differs is the frame
// work: each frame every source gets its 3D parameters, deferred, and the listener commits them.
// Goal: the backend within 1.1 times the direct calls. OpenAL is reached here through dlsym,
// by its stable entry points and enumeration values, so that only the platform layer includes
// its headers.

#include "bench/MfRatioReporter.h"
#include "platform/audio/MfOpenALSoundBackend.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// One timed iteration makes kSources x kFrames = 32 x 300 = 9,600 source updates. Both runs take
// their counts and sample rate from here, so a change keeps the two workloads equal.
constexpr int kSources = 32;
constexpr int kFrames = 300;
constexpr int kRate = 22050;

// One second of a quiet tone, mono 16-bit.
std::vector<MtInt16> Tone()
{
    // kRate samples last one second; at two bytes each, both runs pass kRate * 2 = 44,100 as the
    // size in bytes.
    std::vector<MtInt16> samples(kRate);
    for (int i = 0; i < kRate; ++i)
        samples[std::size_t(i)] = MtInt16(3000.0 * std::sin(i * 0.05));
    return samples;
}

// Where source s stands in frame f: circling the listener.
MtSoundVector Place(int s, int f)
{
    // Neighbouring sources stand 0.2 radians apart, so 32 of them span 31 x 0.2 = 6.2, nearly the
    // full circle of 6.28. Each frame turns them by 0.01, so every update brings a new position.
    const float angle = float(s) * 0.2f + float(f) * 0.01f;
    return {10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)};
}

// Makes OpenAL Soft write its mix to /dev/null, so a run needs no sound hardware and leaves no
// recording. It has to come before a device is opened, because the library reads these variables
// when it initialises.
void UseWaveOutput()
{
    // The static's initialiser runs once per process, however often the benchmark library calls
    // the two functions.
    static const bool done = [] {
        const std::filesystem::path config =
            std::filesystem::temp_directory_path() / "quarvine-bench-alsoft.conf";
        // The temporary stream closes at the end of this statement, so the settings are written
        // out before the library looks for them.
        std::ofstream(config) << "[general]\nhrtf = false\n[wave]\nfile = /dev/null\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        return true;
    }();
    (void)done;
}

// Times the frame loop alone: opening the backend and starting the sources happen before the state
// loop, where timing begins. The benchmark library may call this function several times to settle
// on an iteration count, and each call opens its own backend, released by the unique_ptr on
// return.
void Backend(benchmark::State& state)
{
    UseWaveOutput();
    std::string reason;
    std::unique_ptr<McSoundBackend> backend = McOpenALSoundBackend::Open(reason);
    if (!backend) {
        // Marks the run as failed; the return is needed so that the state loop is not entered
        // without a backend.
        state.SkipWithError(reason.c_str());
        return;
    }
    const std::vector<MtInt16> tone = Tone();
    // The fields have to agree: one channel of 16 bits makes a block of 2 bytes, and 22,050 blocks
    // a second make 44,100 bytes a second.
    WAVEFORMATEX format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kRate;
    format.nAvgBytesPerSec = kRate * 2;
    format.nBlockAlign = 2;
    format.wBitsPerSample = 16;
    std::vector<MtSoundBufferID> buffers;
    for (int s = 0; s < kSources; ++s) {
        // Every source has a buffer of its own, as in Direct, and looping lets one second of sound
        // last through all iterations.
        const MtSoundBufferID buffer = backend->CreateBuffer(format, kRate * 2, 0x400B0);
        backend->WriteData(buffer, reinterpret_cast<const MtUInt8*>(tone.data()), kRate * 2);
        backend->Play(buffer, 0, DSBPLAY_LOOPING);
        buffers.push_back(buffer);
    }
    DS3DLISTENER listener;
    // The same rolloff that Direct sets on each source.
    listener.flRolloffFactor = 0.15f;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            for (int s = 0; s < kSources; ++s) {
                DS3DBUFFER parameters;
                parameters.vPosition = Place(s, f);
                parameters.flMaxDistance = 10000.0f;
                // Per source and frame: one status query, one volume, one set of 3D parameters,
                // matching Direct's inner loop. The volume is in hundredths of a decibel, so -600
                // is -6 dB, a gain of about 0.501 beside Direct's 0.5.
                backend->GetStatus(buffers[std::size_t(s)]);
                backend->SetVolume(buffers[std::size_t(s)], -600);
                backend->Set3DParameters(buffers[std::size_t(s)], parameters, DS3D_DEFERRED);
            }
            backend->SetListenerParameters(listener, DS3D_DEFERRED);
            // The 3D and listener settings above are deferred, so this one call applies the whole
            // frame, as processUpdates does in Direct.
            backend->CommitDeferredSettings();
        }
    }
}

// The entry points the direct run calls, by name from the library.
struct McAL {
    // Null when the library does not load, which Direct tests before its first Get.
    void* mLibrary = dlopen("libopenal.so.1", RTLD_NOW);
    // F must match the C signature of the named function exactly: the cast checks nothing, and a
    // mismatch would show only when the function is called.
    template <class F> F Get(const char* name) const { return reinterpret_cast<F>(dlsym(mLibrary, name)); }
};

// Does by hand the frame work of Backend. A change to the calls per source in one of them belongs
// in the other too, or the ratio compares different jobs.
void Direct(benchmark::State& state)
{
    UseWaveOutput();
    const McAL al;
    if (!al.mLibrary) {
        state.SkipWithError("libopenal.so.1 does not load");
        return;
    }
    constexpr int AL_BUFFER = 0x1009, AL_LOOPING = 0x1007, AL_POSITION = 0x1004, AL_VELOCITY = 0x1006,
                  AL_DIRECTION = 0x1005, AL_GAIN = 0x100A, AL_PITCH = 0x1003, AL_SOURCE_STATE = 0x1010,
                  AL_REFERENCE_DISTANCE = 0x1020, AL_MAX_DISTANCE = 0x1023, AL_ROLLOFF_FACTOR = 0x1021,
                  AL_CONE_INNER_ANGLE = 0x1001, AL_CONE_OUTER_ANGLE = 0x1002, AL_CONE_OUTER_GAIN = 0x1022,
                  AL_FORMAT_MONO16 = 0x1101, AL_ORIENTATION = 0x100F, AL_DISTANCE_MODEL = 0xD006;
    auto openDevice = al.Get<void* (*)(const char*)>("alcOpenDevice");
    auto createContext = al.Get<void* (*)(void*, const int*)>("alcCreateContext");
    auto makeCurrent = al.Get<char (*)(void*)>("alcMakeContextCurrent");
    auto destroyContext = al.Get<void (*)(void*)>("alcDestroyContext");
    auto closeDevice = al.Get<char (*)(void*)>("alcCloseDevice");
    auto genBuffers = al.Get<void (*)(int, unsigned*)>("alGenBuffers");
    auto bufferData = al.Get<void (*)(unsigned, int, const void*, int, int)>("alBufferData");
    auto genSources = al.Get<void (*)(int, unsigned*)>("alGenSources");
    auto sourcei = al.Get<void (*)(unsigned, int, int)>("alSourcei");
    auto sourcef = al.Get<void (*)(unsigned, int, float)>("alSourcef");
    auto source3f = al.Get<void (*)(unsigned, int, float, float, float)>("alSource3f");
    auto getSourcei = al.Get<void (*)(unsigned, int, int*)>("alGetSourcei");
    auto play = al.Get<void (*)(unsigned)>("alSourcePlay");
    auto listener3f = al.Get<void (*)(int, float, float, float)>("alListener3f");
    auto listenerfv = al.Get<void (*)(int, const float*)>("alListenerfv");
    auto distanceModel = al.Get<void (*)(int)>("alDistanceModel");
    auto deferUpdates = al.Get<void (*)()>("alDeferUpdatesSOFT");
    auto processUpdates = al.Get<void (*)()>("alProcessUpdatesSOFT");
    auto deleteSources = al.Get<void (*)(int, const unsigned*)>("alDeleteSources");
    auto deleteBuffers = al.Get<void (*)(int, const unsigned*)>("alDeleteBuffers");

    void* device = openDevice(nullptr);
    // createContext runs only on an opened device, so the null test below covers both failures.
    void* context = device ? createContext(device, nullptr) : nullptr;
    if (!context) {
        state.SkipWithError("no device opens");
        return;
    }
    // The al functions act on the current context, so this has to precede all of them.
    makeCurrent(context);
    distanceModel(AL_DISTANCE_MODEL);
    const std::vector<MtInt16> tone = Tone();
    unsigned buffers[kSources];
    unsigned sources[kSources];
    genBuffers(kSources, buffers);
    genSources(kSources, sources);
    for (int s = 0; s < kSources; ++s) {
        // The data goes in before the buffer is attached, since OpenAL refuses to refill a buffer
        // that a source uses.
        bufferData(buffers[s], AL_FORMAT_MONO16, tone.data(), kRate * 2, kRate);
        sourcei(sources[s], AL_BUFFER, int(buffers[s]));
        sourcei(sources[s], AL_LOOPING, 1);
        play(sources[s]);
    }
    // The facing direction, then the up direction: along -z, with +y up.
    const float orientation[6] = {0, 0, -1, 0, 1, 0};
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            // Holds back the changes that follow until processUpdates, so the mixer sees all 32
            // sources and the listener move together.
            deferUpdates();
            for (int s = 0; s < kSources; ++s) {
                int playing = 0;
                getSourcei(sources[s], AL_SOURCE_STATE, &playing);
                const MtSoundVector p = Place(s, f);
                sourcef(sources[s], AL_GAIN, 0.5f);
                sourcef(sources[s], AL_PITCH, 1.0f);
                // OpenAL's axes are right-handed with the listener facing -z, DirectSound's
                // left-handed with +z ahead, hence the sign change: a source at z = 10 goes to -10
                // and stays in front.
                source3f(sources[s], AL_POSITION, p.x, p.y, -p.z);
                source3f(sources[s], AL_VELOCITY, 0, 0, 0);
                source3f(sources[s], AL_DIRECTION, 0, 0, -1);
                // With both cone angles at 360 a source is equally loud in all directions, so the
                // direction set above does not affect its gain.
                sourcef(sources[s], AL_CONE_INNER_ANGLE, 360);
                sourcef(sources[s], AL_CONE_OUTER_ANGLE, 360);
                sourcef(sources[s], AL_CONE_OUTER_GAIN, 1);
                sourcef(sources[s], AL_REFERENCE_DISTANCE, 1);
                sourcef(sources[s], AL_MAX_DISTANCE, 10000);
                sourcef(sources[s], AL_ROLLOFF_FACTOR, 0.15f);
            }
            listener3f(AL_POSITION, 0, 0, 0);
            listener3f(AL_VELOCITY, 0, 0, 0);
            listenerfv(AL_ORIENTATION, orientation);
            processUpdates();
        }
    }
    // The order counts: a buffer cannot be deleted while a source holds it, and the context must
    // be released and destroyed before its device closes.
    deleteSources(kSources, sources);
    deleteBuffers(kSources, buffers);
    makeCurrent(nullptr);
    destroyContext(context);
    closeDevice(device);
}

BENCHMARK(Backend)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must be those of the registered functions, which BENCHMARK uses as the run names.
    const double backend = reporter.Time("Backend");
    const double direct = reporter.Time("Direct");
    // Printed only when both runs have a time, which also keeps the division away from zero.
    if (backend > 0.0 && direct > 0.0)
        std::printf("sound backend time / direct OpenAL time = %.3f (goal: at most 1.1)\n", backend / direct);
    benchmark::Shutdown();
    return 0;
}
