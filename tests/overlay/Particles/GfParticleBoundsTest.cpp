// What the sample's emitters hold and draw after a step of any length, or one that is no span of
// time at all, at every particle detail: never more particles than an emitter's class allows,
// a draw never past its group, every point drawn at a finite place, and emitters that carry on
// (or end, for bursts) once the steps are right again.
#include "tests/overlay/Particles/ParticleTestSupport.h"

#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "overlay/Particles/GfParticleGroup.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfGraphicsDriver.h"
#include "tools/sample/MfSampleParticles.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// A point-sprite device that counts its draws and the points it was handed that were past their
// group or nowhere.
class McBoundsDevice : public McRecordingDevice {
public:
    explicit McBoundsDevice(const D3DPRESENT_PARAMETERS& parameters) : McRecordingDevice(parameters) {}

    int mDraws = 0;
    UINT mMostPoints = 0;
    int mPointsNowhere = 0;

protected:
    float BackendMaxPointSize() const override { return 64.0f; }
    void BackendDraw(const MtDrawCall& draw) override
    {
        ++mDraws;
        mMostPoints = std::max(mMostPoints, draw.mVertexCount);
        if (draw.mType != D3DPT_POINTLIST || draw.mStride != sizeof(MtParticleVertex))
            return;
        const auto* points = reinterpret_cast<const MtParticleVertex*>(draw.mVertices);
        for (UINT i = 0; i < std::min<UINT>(draw.mVertexCount, GcParticle::kMaxParticles); ++i)
            if (!std::isfinite(points[i].mX) || !std::isfinite(points[i].mY) ||
                !std::isfinite(points[i].mZ) || std::isnan(points[i].mSize))
                ++mPointsNowhere;
    }
};

struct MtSampleClass {
    MtULong mId;
    bool mKeepsEmitting; // false: a burst that ends with its last particle
};

// The portal and the fountain, a shot's ring and spark trails, and the one-off bursts: the
// explosion, the hero's dust and splash, its death, a token and a hit.
constexpr MtSampleClass kClasses[] = {{6, true},   {40, true},  {16, true},  {36, true},  {32, false},
                                      {10, false}, {11, false}, {23, false}, {27, false}, {33, false}};

constexpr double kFrame = 0.016;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

class ParticleBoundsTest : public ParticleTest {
protected:
    static constexpr int kEmittersPerClass = 3;

    ParticleBoundsTest()
    {
        const std::vector<MtUInt8> bytes = MrSampleEmitterClasses();
        std::ofstream(mRoot / "emitter.all.slb", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        EXPECT_EQ(MrGuard([] { GcEmitterLoader::GetSLKFile("Root/emitter.all.slb")->LoadClasses(); }).mError,
                  _kNoException);
        // Nearer than the portal's and the fountain's full-detail distance.
        mCamera = new GcZorvCamera({0, 10, 300}, {0, 0, 0}, {0, 1, 0}, 45.0f, 1.0f, 0.01f, 1000.0f);
        mCamera->mCameraPosition = {0, 10, 300};
        GcGame::sCamera = mCamera;
        D3DPRESENT_PARAMETERS screen{};
        screen.BackBufferWidth = 1280;
        screen.BackBufferHeight = 720;
        mDevice = new McBoundsDevice(screen);
        McGraphicsDriver::mpDevice = mDevice;
        GcParticle::create();
    }

    ~ParticleBoundsTest() override
    {
        GcParticle::release();
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
        GcGraphicsOptions::SetParticleDetail(100);
        GcGame::sCamera = nullptr;
    }

    // One update and one frame's draw of the emitters still out of their pool, checked against
    // their classes' limits; false once a limit is broken.
    bool UpdateAndDraw(std::vector<GcEmitter*>& emitters, double step, const std::string& where)
    {
        for (GcEmitter* emitter : emitters)
            if (!emitter->IsInPool())
                emitter->Process(0.0, step, nullptr);
        MtULong handed = 0;
        for (GcEmitter* emitter : emitters) {
            if (emitter->IsInPool())
                continue;
            EXPECT_LE(emitter->GetNumParticles(), emitter->GetMaxParticles()) << where;
            EXPECT_LE(emitter->GetVisitedCount(), emitter->GetNumParticles()) << where;
            if (emitter->GetNumParticles() > emitter->GetMaxParticles())
                return false;
            emitter->Render(nullptr);
            handed += emitter->GetVisitedCount();
        }
        MtULong grouped = 0;
        for (const GcParticleGroup* group : GcParticle::spGroups)
            grouped += group ? group->mNumVertices : 0;
        EXPECT_LE(grouped, handed) << where;
        GcParticle::Render();
        EXPECT_LE(mDevice->mMostPoints, GcParticle::kMaxParticles) << where;
        EXPECT_EQ(mDevice->mPointsNowhere, 0) << where;
        return mDevice->mPointsNowhere == 0;
    }

    McAutoRefPtr<GcZorvCamera> mCamera;
    McBoundsDevice* mDevice = nullptr;
};

TEST_F(ParticleBoundsTest, AnyStepAtAnyDetailKeepsEachEmitterWithinItsClassAndItsDrawWithinItsGroup)
{
    const double steps[] = {kFrame, 1.0, 60.0, kNaN, kInfinity, -kInfinity, -1.0, -300000.0};
    // 150 is a hand-edited setting, read as it stands.
    const MtUInt8 details[] = {100, 50, 0, 150};
    for (const MtSampleClass& sample : kClasses)
        for (double step : steps)
            for (MtUInt8 detail : details) {
                std::ostringstream where;
                where << "class " << sample.mId << ", a step of " << step << " at detail " << int(detail);
                SCOPED_TRACE(where.str());
                GcGraphicsOptions::SetParticleDetail(detail);
                std::vector<GcEmitter*> emitters;
                for (int i = 0; i < kEmittersPerClass; ++i)
                    emitters.push_back(Place(sample.mId, McPoint3d(float(i), 0, 0)));
                bool held = true;
                for (int update = 0; held && update < 10; ++update)
                    held = UpdateAndDraw(emitters, kFrame, where.str());
                held = held && UpdateAndDraw(emitters, step, where.str() + ", the odd step");
                // Long enough for every particle of the sample to end.
                for (int update = 0; held && update < 200; ++update)
                    held = UpdateAndDraw(emitters, kFrame, where.str() + ", after it");
                ASSERT_TRUE(held);

                MtULong live = 0;
                for (GcEmitter* emitter : emitters)
                    live += emitter->IsInPool() ? 0 : emitter->GetNumParticles();
                EXPECT_LE(live, GcEmitter::PoolSize(sample.mId) * emitters[0]->GetMaxParticles());
                for (GcEmitter* emitter : emitters) {
                    if (sample.mKeepsEmitting)
                        EXPECT_GT(emitter->GetNumParticles(), 0u) << "it carries on emitting";
                    else
                        EXPECT_TRUE(emitter->IsInPool()) << "the burst ends with its last particle";
                    if (!emitter->IsInPool())
                        GcEmitter::Release(&emitter, true);
                }
            }
}

} // namespace
