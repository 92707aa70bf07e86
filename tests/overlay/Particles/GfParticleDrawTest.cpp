// Particles handed to their texture groups by visible emitters and drawn as point sprites where
// the device has them, else as camera-facing quads sized as the device sizes scaled point
// sprites, with the listed states set for the draw and put back after it.
#include "tests/overlay/Particles/ParticleTestSupport.h"

#include "overlay/Particles/GfParticleGroup.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"

#include <cmath>
#include <limits>

namespace {

// A recording device that keeps the corners of every draw.
class McCornerDevice : public McRecordingDevice {
public:
    // Mirrors the vertex the quad draw hands the device: place, colour and texture coordinates, 24
    // bytes in this order. BackendDraw copies raw bytes into it, so a change of order or type here
    // would misread every corner.
    struct MtCorner {
        float mX, mY, mZ;
        MtULong mColour;
        float mU, mV;
    };

    explicit McCornerDevice(const D3DPRESENT_PARAMETERS& parameters) : McRecordingDevice(parameters) {}

    std::vector<std::vector<MtCorner>> mDraws;

protected:
    void BackendDraw(const MtDrawCall& draw) override
    {
        std::vector<MtCorner>& corners = mDraws.emplace_back(draw.mVertexCount);
        std::memcpy(corners.data(), draw.mVertices, corners.size() * sizeof(MtCorner));
    }
};

// A recording device that draws point sprites up to 64 pixels and keeps every point list.
class McPointDevice : public McRecordingDevice {
public:
    explicit McPointDevice(const D3DPRESENT_PARAMETERS& parameters) : McRecordingDevice(parameters) {}

    std::vector<std::vector<MtParticleVertex>> mPointLists;
    std::vector<DWORD> mFVFs;

protected:
    float BackendMaxPointSize() const override { return 64.0f; }
    void BackendDraw(const MtDrawCall& draw) override
    {
        // Noted before the filter below, so mFVFs has an entry for each draw while mPointLists has
        // only the point lists of the expected stride. A stray draw of another kind would show as
        // an extra entry here.
        mFVFs.push_back(draw.mFVF);
        if (draw.mType != D3DPT_POINTLIST || draw.mStride != sizeof(MtParticleVertex))
            return;
        std::vector<MtParticleVertex>& points = mPointLists.emplace_back(draw.mVertexCount);
        std::memcpy(points.data(), draw.mVertices, points.size() * sizeof(MtParticleVertex));
    }
};

D3DPRESENT_PARAMETERS Screen()
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    return parameters;
}

class ParticleDrawTest : public ParticleTest {
protected:
    ParticleDrawTest()
    {
        mDevice = new McCornerDevice(Screen());
        mDevice->RecordCalls();
        Use(mDevice);
        EXPECT_EQ(LoadClasses({Roomy(1, 200)}).mError, _kNoException);
    }

    ~ParticleDrawTest() override
    {
        // The base destructor releases the groups too, but it runs after this one, when the device
        // is gone. So they go here first, then the global pointer, then the fixture's reference to
        // the device.
        GcParticle::release();
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
    }

    static void Use(IDirect3DDevice8* device)
    {
        // The old groups go before the device pointer changes and new ones are made last, after
        // the transform and viewport are set, so no group made under one device is drawn with
        // another.
        GcParticle::release();
        McGraphicsDriver::mpDevice = device;
        // The eye at the origin looking along +z, a quarter turn of view, 600 pixels high.
        D3DMATRIX projection{};
        // The 0.75 is 600 / 800, which makes a unit equally long on both axes: at depth z it
        // covers 300 / z pixels, since 0.75 x 400 and 1 x 300 are both 300. At depth 10 that is 30
        // pixels. The tests turn expected pixels back into units with this.
        projection._11 = 0.75f, projection._22 = 1.0f, projection._33 = 1.0f, projection._34 = 1.0f;
        projection._43 = -1.0f;
        device->SetTransform(D3DTS_PROJECTION, &projection);
        const D3DVIEWPORT8 viewport{0, 0, 800, 600, 0.0f, 1.0f};
        device->SetViewport(&viewport);
        GcParticle::create();
    }

    // A visible emitter of group 0 holding particles at the points, the first one newest.
    static GcEmitter* Holding(const std::vector<McPoint3d>& points, MtUInt8 alpha = 200)
    {
        GcEmitter* emitter = Place(1);
        emitter->mTextureID = 0;
        // The newest particle is read first, so adding the points from last to first makes
        // points[0] particle 0 and the first vertex in the group.
        for (auto point = points.rbegin(); point != points.rend(); ++point) {
            MtULong* data = emitter->ParticleAdd(GcEmitter::CreateParticle(1), 0, 0);
            // Words 0 to 2 are the place, 3 the size and 4 the colour, which Render() turns into
            // an MtParticleVertex.
            data[0] = FloatWord(point->mX), data[1] = FloatWord(point->mY), data[2] = FloatWord(point->mZ);
            data[3] = FloatWord(0.5f);
            data[4] = ColorWord(10, 20, 30, alpha);
        }
        return emitter;
    }

    static const GcParticleGroup& Group(MtULong g) { return *GcParticle::spGroups[g]; }

    McCornerDevice* mDevice = nullptr;
};

TEST_F(ParticleDrawTest, VisibleEmittersHandTheirParticlesToTheirGroupInOrder)
{
    GcEmitter* first = Holding({{1, 2, 3}, {4, 5, 6}});
    GcEmitter* relative = Holding({{1, 2, 3}});
    relative->mFlags |= GcEmitter::kEmitterRelative;
    relative->SetPosition({10, 0, 0});
    relative->mTransparency = 0.5f;
    GcEmitter* hidden = Holding({{7, 7, 7}});
    hidden->Show(false);
    GcEmitter* clear = Holding({{8, 8, 8}}, 0);
    // Render() gives -1 for the hidden and the clear emitter as well, so only the group's count
    // tells whether anything was handed over.
    for (GcEmitter* emitter : {first, relative, hidden, clear})
        EXPECT_EQ(emitter->Render(nullptr), -1);

    const GcParticleGroup& group = Group(0);
    ASSERT_EQ(group.mNumVertices, 3u) << "nothing hidden, nothing without alpha";
    // Bytes 10, 20, 30, 200 come out as 0xC80A141E, alpha on top. The relative emitter adds its
    // position, 1 + 10 = 11, and its transparency halves the alpha, 200 x 0.5 = 100 or 0x64.
    const MtParticleVertex expected[] = {
        {1, 2, 3, 0.5f, 0xC80A141E}, {4, 5, 6, 0.5f, 0xC80A141E}, {11, 2, 3, 0.5f, 0x640A141E}};
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(group.mVertices[v].mX, expected[v].mX) << v;
        EXPECT_EQ(group.mVertices[v].mY, expected[v].mY) << v;
        EXPECT_EQ(group.mVertices[v].mSize, expected[v].mSize) << v;
        EXPECT_EQ(group.mVertices[v].mColour, expected[v].mColour) << v;
    }
}

TEST_F(ParticleDrawTest, AnEmitterThatWouldOverfillItsGroupOrNamesNoneIsLeftOut)
{
    ASSERT_EQ(LoadClasses({Roomy(2, 4000)}).mError, _kNoException);
    GcEmitter* big = GcEmitter::Create(2);
    big->Set(kZeroPoint3d, true, nullptr);
    big->mTextureID = 0;
    for (int i = 0; i < 4000; ++i) {
        big->ParticleAdd(GcEmitter::CreateParticle(2), 0, 0)[4] = ColorWord(1, 1, 1, 1);
    }
    GcEmitter* small = Holding(std::vector<McPoint3d>(100, {0, 0, 5}));
    small->Render(nullptr);
    // The group has 100 vertices by now and 100 + 4000 = 4100 exceeds 4096. The emitter is left
    // out whole: filling up to the limit would give 4096, not the 100 expected.
    big->Render(nullptr);
    EXPECT_EQ(Group(0).mNumVertices, 100u) << "4000 more would pass 4096";
    for (MtULong texture : {14u, 15u, 16u, GcEmitter::kNoTexture}) {
        small->mTextureID = texture;
        small->Render(nullptr);
    }
    EXPECT_EQ(Group(0).mNumVertices, 100u);
}

TEST_F(ParticleDrawTest, AParticleAtNoPlaceOrOfASizeThatIsNoNumberIsLeftOut)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct {
        MtULong mWord;
        float mValue;
        bool mDrawn;
    } rows[] = {
        {0, kNaN, false}, {1, kInfinity, false}, {2, -kInfinity, false},
        {3, kNaN, false}, {3, kInfinity, true}, // the device takes it at its largest size
        {3, -1.0f, true},                       // and this one at its smallest
        {0, 1e30f, true},
    };
    for (const auto& row : rows) {
        GcEmitter* emitter = Holding({{0, 0, 10}, {1, 0, 5}});
        // Particle 0 is the one at (0, 0, 10); the other, at (1, 0, 5), is left as it was and must
        // be drawn in each row.
        emitter->GetParticle(0)[row.mWord] = FloatWord(row.mValue);
        emitter->Render(nullptr);
        EXPECT_EQ(Group(0).mNumVertices, row.mDrawn ? 2u : 1u) << row.mWord << " " << row.mValue;
        // If the changed particle is dropped, the other one moves up to vertex 0 with x = 1.
        // Otherwise vertex 0 has the particle's own x, 1e30 in the last row and 0 in the size
        // rows.
        EXPECT_EQ(Group(0).mVertices[0].mX,
                  row.mDrawn ? std::bit_cast<float>(emitter->GetParticle(0)[0]) : 1.0f);
        // Drawing empties the group, so the next row counts from zero again.
        GcParticle::Render();
        GcEmitter::Release(&emitter, true);
    }
}

TEST_F(ParticleDrawTest, AFrameWithoutParticlesTouchesNoState)
{
    mDevice->ResetCounts();
    GcParticle::Render();
    EXPECT_EQ(mDevice->StateChanges(), 0u);
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kDrawPrimitiveUP), 0u);
}

TEST_F(ParticleDrawTest, EachGroupWithParticlesIsOneDrawOfQuadsSizedLikePointSprites)
{
    Holding({{0, 0, 10}, {1, 0, 5}})->Render(nullptr);
    GcEmitter* other = Holding({{0, 0, -3}});
    other->mTextureID = 4;
    other->Render(nullptr);
    DWORD cull = 0;
    mDevice->GetRenderState(D3DRS_CULLMODE, &cull);

    GcParticle::Render();

    ASSERT_EQ(mDevice->mDraws.size(), 1u) << "one draw for group 0; group 4's particle is behind the eye";
    const std::vector<McCornerDevice::MtCorner>& corners = mDevice->mDraws[0];
    ASSERT_EQ(corners.size(), 12u);
    // Size 0.5 at distance 10 is 600 x 0.5 / 10 = 30 pixels, half a unit either side at that
    // depth; clockwise on screen from the top left.
    const float quad[6][4] = {{-0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 1, 0},  {0.5f, -0.5f, 1, 1},
                              {-0.5f, 0.5f, 0, 0}, {0.5f, -0.5f, 1, 1}, {-0.5f, -0.5f, 0, 1}};
    for (int c = 0; c < 6; ++c) {
        EXPECT_FLOAT_EQ(corners[c].mX, quad[c][0]) << c;
        EXPECT_FLOAT_EQ(corners[c].mY, quad[c][1]) << c;
        EXPECT_EQ(corners[c].mZ, 10.0f);
        EXPECT_EQ(corners[c].mU, quad[c][2]);
        EXPECT_EQ(corners[c].mV, quad[c][3]);
        EXPECT_EQ(corners[c].mColour, 0xC80A141Eu);
    }
    // At (1, 0, 5) the eye distance is sqrt(26): 600 x 0.5 / 5.099 pixels.
    const float half = 600 * 0.5f / std::sqrt(26.0f) * 0.5f * 5 / 300;
    // Pixels are worked out from the distance to the eye but turned back into units by depth. That
    // gives 58.8 pixels at 60 pixels a unit, so the quad is about 0.98 wide, not the 1 that depth
    // 5 alone would give.
    EXPECT_NEAR(corners[7].mX - corners[6].mX, 2 * half, 1e-5f);
    EXPECT_EQ(Group(0).mNumVertices, 0u);
    EXPECT_EQ(Group(4).mNumVertices, 0u);

    // The drawing states went back; the point scale is left set.
    DWORD after = 0;
    mDevice->GetRenderState(D3DRS_CULLMODE, &after);
    EXPECT_EQ(after, cull);
    mDevice->GetRenderState(D3DRS_ALPHABLENDENABLE, &after);
    EXPECT_EQ(after, DWORD(FALSE));
    EXPECT_EQ(mDevice->RenderStateWrites(D3DRS_ZWRITEENABLE), (std::vector<DWORD>{FALSE, TRUE}));
    // Direct3D scales a point to height x size / sqrt(A + B d + C d^2) pixels. With C alone at 1
    // this is the 600 x size / distance used above.
    mDevice->GetRenderState(D3DRS_POINTSCALE_C, &after);
    EXPECT_EQ(after, FloatWord(1.0f));
}

TEST_F(ParticleDrawTest, PointSpritesKeepTheDevicesLargestSize)
{
    // Size 2 at distance 10 would be 120 pixels; the device draws at most 64.
    Holding({{0, 0, 10}})->Render(nullptr);
    GcParticle::spGroups[0]->mVertices[0].mSize = 2.0f;
    GcParticle::Render();
    ASSERT_EQ(mDevice->mDraws.size(), 1u);
    // Corners 0 and 1 are the top edge: 64 pixels at 30 pixels a unit are 2.13 units, where 120
    // pixels would be 4.
    EXPECT_FLOAT_EQ(mDevice->mDraws[0][1].mX - mDevice->mDraws[0][0].mX, 64.0f * 10 / 300);
}

TEST_F(ParticleDrawTest, ADeviceWithPointSpritesTakesEachGroupAsOnePointList)
{
    McPointDevice* device = new McPointDevice(Screen());
    Use(device);
    Holding({{0, 0, 10}, {1, 0, 5}})->Render(nullptr);
    GcEmitter* other = Holding({{0, 0, -3}});
    other->mTextureID = 4;
    other->Render(nullptr);

    GcParticle::Render();

    ASSERT_EQ(device->mPointLists.size(), 2u) << "groups 0 and 4, in that order";
    EXPECT_EQ(device->mFVFs, (std::vector<DWORD>{0x62, 0x62}));
    const std::vector<MtParticleVertex>& first = device->mPointLists[0];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].mX, 1.0f);
    EXPECT_EQ(first[1].mZ, 5.0f);
    EXPECT_EQ(first[1].mSize, 0.5f) << "the size stays in world units for the device to scale";
    EXPECT_EQ(first[1].mColour, 0xC80A141Eu);
    EXPECT_EQ(device->mPointLists[1][0].mZ, -3.0f)
        << "the device, not the particles, drops points behind the eye";
    EXPECT_EQ(Group(0).mNumVertices, 0u);
    DWORD sprites = 0;
    device->GetRenderState(D3DRS_POINTSPRITEENABLE, &sprites);
    EXPECT_EQ(sprites, DWORD(FALSE)) << "put back";

    // The groups and the global pointer move back to mDevice before this device is released, so
    // the fixture's destructor does not release groups made under a device already gone.
    Use(mDevice);
    device->Release();
}

} // namespace
