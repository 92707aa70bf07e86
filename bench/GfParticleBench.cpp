// Particles moved by their class's lists (velocity under gravity, a shrinking size) and drawn
// as quads, per frame, for 1,000, 10,000 and 100,000 live particles in emitters of 1,000; beside
// a plain loop doing the same arithmetic on a flat array. Drawing is measured apart: a frame of
// updates alone, and a frame of updates, submission and quad building on the recording device
// (each texture group takes at most 4,096 particles a frame, so not all of 100,000 are drawn;
// the draw calls a frame are counted).
// Beside them the same updates one particle at a time, as lists that cannot run as batches do.
// Goal: the updates cost at most 1.5 times the plain loop per particle.

#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFunc.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "overlay/Particles/GfParticle.h"
#include "overlay/Particles/GfParticleGroup.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfGraphicsDriver.h"
#include "tests/Area/EmitterTestSupport.h"

#include "bench/MfBenchFolder.h"
#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr MtULong kPerEmitter = 1000;
constexpr MtULong kClass = 40;
// The same class with a particle die list that does nothing, which keeps its lists from batches.
constexpr MtULong kOneByOneClass = 41;

// Emitter words 4 to 6 gravity, 7 the size's rate; particle words 0 to 2 position, 3 size,
// 4 colour, 6 to 8 velocity.
GtEmitterClass Spray(MtULong id)
{
    GtEmitterClass c = MrEmitterClass(id, id, 8);
    c.particleSize = 9;
    c.maxParticles = kPerEmitter;
    c.initList = {{53, {{0, 4}, {2, 0}, {2, -9.8f}, {2, 0}}}, {51, {{0, 7}, {2, -0.001f}}}, {0, {{3, 0}}}};
    c.particleProcessList = {{30, {{1, 0}, {1, 6}, {0, 4}}}, {132, {{1, 3}, {0, 7}}}};
    if (id == kOneByOneClass)
        c.particleDieList = {{190, {}}};
    return c;
}

// A temporary "Root" with the class loaded, the function table, and a recording device.
class McParticleScene {
public:
    explicit McParticleScene(MtULong particles, MtULong classId = kClass)
    {
        MrMountSystemVolume("Root", mRoot.Path().c_str());
        const std::vector<MtUInt8> bytes = MrEmitterTable({Spray(kClass), Spray(kOneByOneClass)});
        std::ofstream(mRoot.Path() / "classes.slb", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        GcEmitterLoader::GetSLKFile("Root/classes.slb")->LoadClasses();
        GcEmitterFunc::Init();
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 800;
        parameters.BackBufferHeight = 600;
        mDevice = new McRecordingDevice(parameters);
        McGraphicsDriver::mpDevice = mDevice;
        D3DMATRIX projection{};
        projection._11 = 0.75f, projection._22 = 1.0f, projection._33 = 1.0f, projection._34 = 1.0f;
        mDevice->SetTransform(D3DTS_PROJECTION, &projection);
        GcParticle::create();

        for (MtULong made = 0; made < particles; made += kPerEmitter) {
            GcEmitter* emitter = GcEmitter::Create(classId);
            emitter->Set({0, 0, 50}, true, nullptr);
            emitter->mTextureID = MtULong(mEmitters.size()) % GcParticle::kTexturedGroups;
            for (MtULong i = 0; i < kPerEmitter; ++i) {
                MtULong* particle = emitter->ParticleAdd(GcEmitter::CreateParticle(classId), 0, 0);
                const float spread = float(i % 100) * 0.1f;
                const float data[] = {spread, 0, 50, 1e6f, 0, 0, 1, 100, spread};
                for (MtULong w = 0; w < 9; ++w)
                    particle[w] = std::bit_cast<MtULong>(data[w]);
                particle[4] = 0xFF808080;
            }
            mEmitters.push_back(emitter);
        }
    }

    ~McParticleScene()
    {
        GcEmitter::Exit();
        GcEmitterLoader::UnloadClasses();
        GcEmitterFunc::Exit();
        GcParticle::release();
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
        MrInitFileManager(true);
    }

    void Update(double time)
    {
        for (GcEmitter* emitter : mEmitters)
            emitter->Process(time, kStep, nullptr);
    }

    // Draw calls the device has taken so far.
    MtULong Draws() const
    {
        return mDevice->CallCount(MeDeviceCall::kDrawPrimitiveUP) +
               mDevice->CallCount(MeDeviceCall::kDrawPrimitive);
    }

    MtULong Draw()
    {
        for (GcEmitter* emitter : mEmitters)
            emitter->Render(nullptr);
        MtULong drawn = 0;
        for (const GcParticleGroup* group : GcParticle::spGroups)
            drawn += group ? group->mNumVertices : 0;
        GcParticle::Render();
        return drawn;
    }

private:
    McBenchFolder mRoot;
    McRecordingDevice* mDevice = nullptr;
    std::vector<GcEmitter*> mEmitters;
};

void ParticleUpdate(benchmark::State& state)
{
    McParticleScene scene(MtULong(state.range(0)));
    double time = 0.0;
    for (auto _ : state) {
        scene.Update(time);
        time += kStep;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ParticleUpdateOneByOne(benchmark::State& state)
{
    McParticleScene scene(MtULong(state.range(0)), kOneByOneClass);
    double time = 0.0;
    for (auto _ : state) {
        scene.Update(time);
        time += kStep;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ParticleUpdateAndDraw(benchmark::State& state)
{
    McParticleScene scene(MtULong(state.range(0)));
    double time = 0.0;
    MtULong drawn = 0;
    MtULong draws = 0;
    for (auto _ : state) {
        scene.Update(time);
        const MtULong before = scene.Draws();
        drawn = scene.Draw();
        draws = scene.Draws() - before;
        time += kStep;
    }
    // Each texture group that holds particles is one draw a frame, its vertices sent once.
    state.counters["drawn"] = double(drawn);
    state.counters["draws"] = double(draws);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same arithmetic on a flat array: velocity and position under gravity, a size at a rate
// that stops at zero.
struct MtFlatParticle {
    float mPosition[3];
    float mSize;
    MtULong mColour;
    float mVelocity[3];
};

void PlainLoop(benchmark::State& state)
{
    std::vector<MtFlatParticle> particles(std::size_t(state.range(0)), {{0, 0, 50}, 1e6f, 0, {1, 100, 0}});
    const float gravity[3] = {0, -9.8f, 0};
    const float rate = -0.001f;
    for (auto _ : state) {
        const float s = float(kStep);
        for (MtFlatParticle& p : particles) {
            for (int axis = 0; axis < 3; ++axis) {
                p.mVelocity[axis] += gravity[axis] * s;
                p.mPosition[axis] += p.mVelocity[axis] * s;
            }
            const double size = p.mSize + rate * kStep;
            p.mSize = size < 0.0 ? 0.0f : float(size);
        }
        benchmark::DoNotOptimize(particles.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(ParticleUpdate)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(ParticleUpdateOneByOne)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(ParticleUpdateAndDraw)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(PlainLoop)->Arg(1000)->Arg(10000)->Arg(100000);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* count : {"1000", "10000", "100000"}) {
        const double plain = reporter.Time(std::string("PlainLoop/") + count);
        const double update = reporter.Time(std::string("ParticleUpdate/") + count);
        const double oneByOne = reporter.Time(std::string("ParticleUpdateOneByOne/") + count);
        const double drawn = reporter.Time(std::string("ParticleUpdateAndDraw/") + count);
        if (plain > 0.0 && update > 0.0)
            std::printf("%s particles: updates / plain loop = %.2f (goal 1.5), one particle at a time / "
                        "plain loop = %.2f, with drawing / plain loop = %.2f\n",
                        count, update / plain, oneByOne / plain, drawn / plain);
    }
    benchmark::Shutdown();
    return 0;
}
