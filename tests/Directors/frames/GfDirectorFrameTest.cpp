// What the game camera and the lights show, drawn on the GL device and compared with their
// references (QUARVINE_UPDATE_REFERENCES=1 rewrites them): the follow eye brought in front of a
// wall behind the hero, the eye following the hero under water, a conversation shot of two
// characters, the sample area are1 lit by its light table and spot light, and an animated light
// at two times.
#include "Area/GfGame.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Directors/Lighting/GfLightLoader.h"
#include "Directors/Lighting/GfSpotLoader.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfProcessManager.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "tests/gl/GLReference.h"
#include "tests/support/GLFrameFixture.h"
#include "tools/sample/MfSampleLights.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Draws small scenes on a GL device and compares the pixels with stored references, after checking
// key positions by number. The fixture sets up the renderer, a fixed clock and the static
// directors, and undoes them in TearDown. A test places its characters, collision squares or
// lights, calls Begin, lets the camera update and set its view, builds triangles, and passes them
// to Draw, which ends the scene and reads the picture back. Collision squares and drawn triangles
// are separate, so a scene must state both. For lit scenes GetNearest has to run before Draw, as
// it fills the groups that Draw renders.
constexpr UINT kSize = 128;
// Alpha, red, green, blue: opaque, with red 0x20, green 0x30 and blue 0x40.
constexpr DWORD kBackground = 0xFF203040;

// Holds both a normal and a colour, though the device is sent only one of them: Draw packs the
// normal for lit scenes and the colour for unlit ones.
struct MtVertex {
    float x, y, z, nx, ny, nz;
    D3DCOLOR colour;
};

// Splits the quad into the triangles a b c and a c d, so the corners must be given in order round
// the edge. All six vertices share one normal and one colour.
void Quad(std::vector<MtVertex>& out, const McPoint3d& a, const McPoint3d& b, const McPoint3d& c,
          const McPoint3d& d, const McPoint3d& n, D3DCOLOR colour)
{
    for (const McPoint3d* p : {&a, &b, &c, &a, &c, &d})
        out.push_back({p->mX, p->mY, p->mZ, n.mX, n.mY, n.mZ, colour});
}

// A level square of side 2 * half around centre, cut into cells so that the lights, worked
// out at the corners, show their falloff.
void Floor(std::vector<MtVertex>& out, const McPoint3d& centre, float half, int cells, D3DCOLOR colour)
{
    // The width of one cell: half 20 in 4 cells gives 10, half 700 in 48 cells gives about 29.
    const float step = 2 * half / float(cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const float x = centre.mX - half + step * float(i), z = centre.mZ - half + step * float(j);
            const float y = centre.mY;
            Quad(out, {x, y, z}, {x + step, y, z}, {x + step, y, z + step}, {x, y, z + step}, {0, 1, 0},
                 colour);
        }
}

// An upright box standing on its base point.
void Box(std::vector<MtVertex>& out, const McPoint3d& base, float half, float height, D3DCOLOR colour)
{
    // The base point is the centre of the bottom, so the box reaches half to each side and its
    // full height upwards. It has no bottom face.
    const float x0 = base.mX - half, x1 = base.mX + half, z0 = base.mZ - half, z1 = base.mZ + half;
    const float y0 = base.mY, y1 = base.mY + height;
    Quad(out, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1}, colour);
    Quad(out, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {0, 0, -1}, colour);
    // The mask drops the low six bits of each channel, so 0x30C040 becomes 0x00C040. With the top
    // face brightened below, the faces can be told apart without lighting.
    Quad(out, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {1, 0, 0}, colour & 0xFFC0C0C0);
    Quad(out, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {-1, 0, 0}, colour & 0xFFC0C0C0);
    Quad(out, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, {0, 1, 0}, colour | 0xFF404040);
}

// A square of side 2 * half around centre in the plane of u and v, facing along v x u.
GcPolyList* Square(const McPoint3d& centre, const McPoint3d& u, const McPoint3d& v, float half)
{
    const McPoint3d a = centre - u * half - v * half, b = centre + u * half - v * half;
    const McPoint3d c = centre + u * half + v * half, d = centre - u * half + v * half;
    auto* list = new GcPolyList;
    // The corner order decides which way the surface faces. With u along x and v along z it faces
    // up; with u along x and v along y it faces towards -z.
    list->Insert(GcPoly(GcPolyNC(a, d, b, 0)));
    list->Insert(GcPoly(GcPolyNC(b, d, c, 0)));
    return list;
}

// Sets only what the follow camera tests and the circling light start from, a position and a
// facing. The motion system is left to the test that needs one.
McAutoRefPtr<GcRuk> Hero(const McPoint3d& at, const McVector& facing)
{
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    hero->mMoveInterpreter->mPosition = at;
    hero->mMoveInterpreter->mForwardVector = facing;
    return hero;
}

class DirectorFrameTest : public GLFrameFixture {
protected:
    void SetUp() override
    {
        SetUpOnGL(kSize);
        // Without a GL device nothing below is set up; TearDown checks the same pointer and then
        // has nothing of this to undo.
        if (mGL == nullptr)
            return;
        McDrawableContext::mD3DDevice = mGL;
        McRendererDirector::sCurrentRenderer = new McRenderer;
        MrInitRenderer(false);
        gProcessManager = &mManager;
        // The clock stands still at 1000, so no picture depends on when the test runs.
        MrSetTimeSource([] { return DWORD(1000); });
        // An empty function stands in for the selection of the nearest object, which plays no part
        // in these pictures.
        GcZorvCamera::sSelectNearest = [](const McPoint3d&, const McPoint3d&) {};
        GcHudDirector::Init();
    }
    void TearDown() override
    {
        if (mGL != nullptr) {
            GcGame::sCamera = nullptr;
            GcGame::sRuk = nullptr;
            GcOctreeDirector::DestroyOctrees();
            GrInitHudDirector(true);
            // The director goes before the game's light nodes that its groups hang under.
            GrInitLightDirector(true);
            GcGame::sMainStaticLightNode = nullptr;
            GcGame::sMainMovingLightNode = nullptr;
            GcLightDirector::SetUnderWaterLighting(false);
            GcZorvCamera::sSelectNearest = nullptr;
            MrSetTimeSource({});
            // The manager is a member of this fixture, so the global pointer must not outlive it.
            gProcessManager = nullptr;
            McRendererDirector::sCurrentRenderer = nullptr;
            McDrawableContext::mD3DDevice = nullptr;
        }
        // Comes last, so that the renderer and the directors are let go before the base class
        // finishes with the device.
        GLFrameFixture::TearDown();
    }

    // The follow camera of the game, 7 behind and 3 above the hero.
    McAutoRefPtr<GcZorvCamera> FollowCamera()
    {
        McAutoRefPtr<GcZorvCamera> camera =
            new GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 1000.0f);
        camera->mFollowDistance = 7.0f;
        camera->mFollowHeight = 3.0f;
        camera->mTargetHeight = 2.5f;
        camera->SetCameraAIMode(GcZorvCamera::kFollowMode);
        // The camera is also made the game's current one; TearDown clears that pointer.
        GcGame::sCamera = camera;
        return camera;
    }

    // One frame of the camera: its update, long enough to show this frame's placement alone,
    // then its view; the view matrix stays finite.
    void Look(GcZorvCamera& camera)
    {
        camera.mResetFollow = false;
        camera.Process(0.0, 0.2, nullptr);
        camera.Render(nullptr);
        const McMatrix& view = *camera.GetViewMatrix();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                ASSERT_TRUE(std::isfinite(view[r][c])) << r << " " << c;
    }

    // The triangles in their own colours, unlit, or lit by the lights the light director chose
    // (each taking the next device light slot), in a white material.
    std::vector<BYTE> Draw(const std::vector<MtVertex>& triangles, bool lit)
    {
        mGL->SetRenderState(D3DRS_LIGHTING, lit ? TRUE : FALSE);
        // Both sides of each triangle are drawn, so the winding of the quads does not matter, and
        // the water surface can be seen from below.
        mGL->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        mGL->SetRenderState(D3DRS_FOGENABLE, FALSE);
        // No ambient light, so the lit floor shows the device lights alone.
        mGL->SetRenderState(D3DRS_AMBIENT, 0);
        mGL->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        // With no texture set, the pixel takes the diffuse colour: the vertex's own when unlit,
        // the lighting result when lit.
        mGL->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        mGL->SetTexture(0, nullptr);
        D3DMATRIX identity{};
        // The vertices are already in world coordinates, so the world transform changes nothing.
        identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
        mGL->SetTransform(D3DTS_WORLD, &identity);
        if (lit) {
            D3DMATERIAL8 material{};
            // The lit vertex format carries no colour, so the material supplies it. White lets the
            // lights show in their own colours, and the colours given to Floor are ignored.
            material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
            material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
            mGL->SetMaterial(&material);
            // Fixed lights first, then moving ones. The conversions are written out because the
            // braced list needs both elements to be of one plain pointer type.
            for (McRenderNodeGroup* group : {GcLightDirector::sLightNode.operator McRenderNodeGroup*(),
                                             GcLightDirector::sMovingLightNode.operator McRenderNodeGroup*()})
                for (McRenderNode* node : *group)
                    node->mRenderObject->Render(node);
        }
        // In Direct3D 8 a vertex format code can be passed in place of a shader handle. The bytes
        // packed below must follow its order: position, then normal or colour.
        mGL->SetVertexShader(lit ? D3DFVF_XYZ | D3DFVF_NORMAL : D3DFVF_XYZ | D3DFVF_DIFFUSE);
        std::vector<BYTE> packed;
        for (const MtVertex& v : triangles) {
            const float position[3] = {v.x, v.y, v.z}, normal[3] = {v.nx, v.ny, v.nz};
            packed.insert(packed.end(), reinterpret_cast<const BYTE*>(position),
                          reinterpret_cast<const BYTE*>(position) + sizeof(position));
            if (lit)
                packed.insert(packed.end(), reinterpret_cast<const BYTE*>(normal),
                              reinterpret_cast<const BYTE*>(normal) + sizeof(normal));
            else
                packed.insert(packed.end(), reinterpret_cast<const BYTE*>(&v.colour),
                              reinterpret_cast<const BYTE*>(&v.colour) + sizeof(v.colour));
        }
        // Six floats make 24 bytes; three floats and a four-byte colour make 16.
        const UINT stride = lit ? 24 : 16;
        EXPECT_EQ(mGL->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(triangles.size() / 3), packed.data(), stride),
                  D3D_OK);
        // The renderer finishes inside the scene, and the pixels are read only after the scene has
        // ended.
        McRendererDirector::sCurrentRenderer->Finish();
        EXPECT_EQ(mGL->EndScene(), D3D_OK);
        return mGL->ReadBackBuffer();
    }

    // Opens the scene that Draw closes, so each call needs one Draw after it. Depth is cleared to
    // 1, the farthest value.
    void Begin()
    {
        EXPECT_EQ(mGL->BeginScene(), D3D_OK);
        mGL->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
    }

    // The light director's groups under the game's light nodes.
    void StartLights()
    {
        GcGame::sMainStaticLightNode = new McRenderNodeGroup;
        GcGame::sMainMovingLightNode = new McRenderNodeGroup;
        GcLightDirector::Init();
    }

    static bool Shows(const std::vector<BYTE>& pixels, UINT x, UINT y, int r, int g, int b)
    {
        // Four bytes a pixel, row by row, with red first: x = 64, y = 4 starts at (4 * 128 + 64) *
        // 4 = 2304. Each channel may be off by up to 23.
        const BYTE* p = &pixels[(std::size_t(y) * kSize + x) * 4];
        return std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24;
    }

    McProcessManager mManager;
};

constexpr D3DCOLOR kGround = 0xFF707070, kWall = 0xFFA03020, kHeroColour = 0xFF30C040, kPartner = 0xFFE0C020;
constexpr D3DCOLOR kWater = 0xFF2060C0;

TEST_F(DirectorFrameTest, TheFollowEyeComesInFrontOfAWallBehindTheHero)
{
    McAutoRefPtr<GcZorvCamera> camera = FollowCamera();
    const McAutoRefPtr<GcRuk> hero = Hero({0, 0, 0}, {0, 0, 1});
    GcGame::sRuk = hero;
    // The eye wants (0, 4, -7); the wall stands at z = -3.
    GcOctreeDirector::sMain = std::make_unique<GcSurfaceOctree>(
        Square({0, 5, -3}, {1, 0, 0}, {0, 1, 0}, 20.0f), McPoint3d(-20, -15, -4), McPoint3d(20, 25, -2));
    Begin();
    Look(*camera);
    // The limit is the plane of the wall drawn below, which stands 1.5 behind the collision wall
    // at z = -3. An eye past it would have the red wall in view.
    EXPECT_GT(camera->mCameraPosition.mZ, -4.5f) << "in front of the wall";
    std::vector<MtVertex> scene;
    Floor(scene, {0, 0, 0}, 20.0f, 4, kGround);
    Quad(scene, {-20, 0, -4.5f}, {20, 0, -4.5f}, {20, 20, -4.5f}, {-20, 20, -4.5f}, {0, 0, 1}, kWall);
    Box(scene, {0, 0, 0}, 0.5f, 3.0f, kHeroColour);
    // A lower box ahead of the hero and to one side, which shows in the picture which way the
    // camera looks.
    Box(scene, {3, 0, 4}, 0.5f, 1.0f, kPartner);
    const std::vector<BYTE> frame = Draw(scene, false);
    // Looks at the middle column, four rows below the top.
    EXPECT_FALSE(Shows(frame, kSize / 2, 4, 0xA0, 0x30, 0x20)) << "the wall is behind the eye";
    CompareWithReference(frame, kSize, "camera_wall");
}

TEST_F(DirectorFrameTest, TheEyeFollowsTheHeroUnderWater)
{
    McAutoRefPtr<GcZorvCamera> camera = FollowCamera();
    const McAutoRefPtr<GcRuk> hero = Hero({0, 0, 0}, {0, 0, 1});
    hero->mMotionSystem = new GcMotionSystem;
    // Marks the hero's head as under water, the state in which the eye is expected to stay below
    // the surface too.
    hero->mMotionSystem->mMS2_Flags |= GcMotionSystem::kHeadUnderWater;
    GcGame::sRuk = hero;
    // The water surface at y = 5 is in the secondary tree, in a thin box from 4 to 6.
    GcOctreeDirector::sSecondary = std::make_unique<GcSurfaceOctree>(
        Square({0, 5, 0}, {1, 0, 0}, {0, 0, 1}, 20.0f), McPoint3d(-20, 4, -20), McPoint3d(20, 6, 20));
    // The main tree's only square is 50 below, well away from the eye. The floor drawn at y = 0 is
    // for the picture only.
    GcOctreeDirector::sMain = std::make_unique<GcSurfaceOctree>(
        Square({0, -50, 0}, {1, 0, 0}, {0, 0, 1}, 20.0f), McPoint3d(-20, -51, -20), McPoint3d(20, -49, 20));
    Begin();
    Look(*camera);
    EXPECT_TRUE(camera->IsUnderWater());
    // The eye has to stay under the surface at 5, or the view from below would be lost.
    EXPECT_LT(camera->mCameraPosition.mY, 5.0f);
    std::vector<MtVertex> scene;
    Floor(scene, {0, 0, 0}, 20.0f, 4, kGround);
    Floor(scene, {0, 5, 0}, 20.0f, 1, kWater);
    Box(scene, {0, 0, 0}, 0.5f, 2.0f, kHeroColour);
    const std::vector<BYTE> frame = Draw(scene, false);
    EXPECT_TRUE(Shows(frame, kSize / 2, 2, 0x20, 0x60, 0xC0)) << "the surface seen from below";
    CompareWithReference(frame, kSize, "camera_under_water");
}

TEST_F(DirectorFrameTest, AConversationShotFramesBothCharactersFromTheSide)
{
    McAutoRefPtr<GcZorvCamera> camera = FollowCamera();
    McAutoRefPtr<GcCharacter> hero = new GcCharacter;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    hero->mMoveInterpreter->mPosition = {0, 0, 0};
    hero->mMoveInterpreter->mForwardVector = {0, 0, 1};
    McAutoRefPtr<GcCharacter> partner = new GcCharacter;
    partner->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("prt1"), 0);
    partner->mMoveInterpreter->mPosition = {0, 0, 10};
    // The conversation is given its partner by identifier only, so both characters are registered
    // before it starts.
    ASSERT_TRUE(GcModelDirector::Insert(hero, McIdentifier(MrFourCC("cnt1"))));
    ASSERT_TRUE(GcModelDirector::Insert(partner, McIdentifier(MrFourCC("prt1"))));
    camera->SetCameraAIMode(GcZorvCamera::kConversationMode);
    // Side, both, from the left: the eye a quarter turn off the line, 9 from its midpoint.
    camera->InitConversation(1.5f, 1.0f, 2.0f, McIdentifier(MrFourCC("prt1")), 1.5f, 0.0f, 3.0f,
                             GcZorvCamera::kConvSide | GcZorvCamera::kConvBoth | GcZorvCamera::kConvLeft);
    camera->SetConversationDistance(9.0f);
    Begin();
    Look(*camera);
    // The two stand at z = 0 and z = 10, so the midpoint is at z = 5. A quarter turn off that line
    // points along x, and the distance of 9 is then all in x.
    EXPECT_NEAR(camera->mCameraPosition.mX, 9.0f, 1e-4f);
    std::vector<MtVertex> scene;
    Floor(scene, {0, 0, 5}, 20.0f, 4, kGround);
    Box(scene, {0, 0, 0}, 0.5f, 2.0f, kHeroColour);
    Box(scene, {0, 0, 10}, 0.5f, 2.0f, kPartner);
    const std::vector<BYTE> frame = Draw(scene, false);
    CompareWithReference(frame, kSize, "camera_conversation");
    // TearDown does not clear the model director, so the test takes out its own two entries.
    GcModelDirector::Remove(McIdentifier(MrFourCC("cnt1")));
    GcModelDirector::Remove(McIdentifier(MrFourCC("prt1")));
}

// The sample area's origin.
constexpr std::array<float, 3> kAre1{0.0f, -400.0f, 3000.0f};

TEST_F(DirectorFrameTest, AreaOneIsLitByItsLightTableAndItsSpotLight)
{
    // The tables must be on disk before the loaders ask for them; the loaders name the same files
    // with Root in front.
    Write("Data/Levels/lev1/are1/are1_light.slb", MrSampleLightTable(kAre1));
    Write("Data/Levels/lev1/are1/are1_spot.slb", MrSampleSpotTable(kAre1));
    // The director must be running before the tables are loaded, because loading registers the
    // lights with it.
    StartLights();
    std::vector<_GcAreaInfo> records;
    GcLightLoader::GetSLKFile("Root/Data/Levels/lev1/are1/are1_light.slb")->LoadLights(records, 1);
    GcSpotLoader::GetSLKFile("Root/Data/Levels/lev1/are1/are1_spot.slb")->LoadLights(records);
    // One light from each table is looked up, so a table that did not load fails here and not as a
    // dark picture.
    ASSERT_NE(GcLightDirector::GetLight(McIdentifier(MrFourCC("fli1"))), nullptr);
    ASSERT_NE(GcLightDirector::GetLight(McIdentifier(MrFourCC("spo1"))), nullptr);
    const McPoint3d centre{kAre1[0], kAre1[1], kAre1[2]};
    GcLightDirector::GetNearest(centre);

    // 900 up and 900 back looks down at 45 degrees. The floor's centre is about 1273 away, well
    // inside the far plane at 5000.
    McAutoRefPtr<GcZorvCamera> camera = new GcZorvCamera({centre.mX, centre.mY + 900, centre.mZ + 900},
                                                         centre, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 5000.0f);
    Begin();
    camera->Process(0.0, 0.01, nullptr);
    camera->Render(nullptr);
    std::vector<MtVertex> scene;
    // Lighting is worked out at the corners only, so 48 cells a side are needed for smooth pools
    // of light.
    Floor(scene, centre, 700.0f, 48, kGround);
    const std::vector<BYTE> frame = Draw(scene, true);
    CompareWithReference(frame, kSize, "lights_are1");
}

TEST_F(DirectorFrameTest, AnAnimatedLightCirclesTheHeroOverTime)
{
    StartLights();
    const McPoint3d centre{0, 0, 0};
    const McAutoRefPtr<GcRuk> hero = Hero(centre, {0, 0, 1});
    GcGame::sRuk = hero;
    const McIdentifier id(MrFourCC("sin1"));
    // The starting position does not last: the first step moves the light onto its path round the
    // hero.
    ASSERT_TRUE(GcLightDirector::AddPointLight(id, {1.0f, 0.9f, 0.6f, 1.0f}, 1.0f, {0, 60, 0}, kLS_Sine,
                                               MeAttenuationAlgorithm(2), 200.0f));
    GcLightDirector::Show(id);
    GcLight* light = GcLightDirector::GetLight(id);
    ASSERT_NE(light, nullptr);
    // A turn in 40 frames, 150 out and 40 above the hero.
    light->SetOrbit(40.0f, 150.0f, 40.0f);
    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 700, 500}, centre, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 5000.0f);
    std::vector<MtVertex> scene;
    Floor(scene, centre, 400.0f, 48, kGround);

    // The steps add up over both passes: the first picture is taken after 1 step, the second after
    // 1 + 10 = 11.
    for (const auto& [frames, name] :
         {std::pair{1, "lights_animated_early"}, std::pair{10, "lights_animated_late"}}) {
        for (int f = 0; f < frames; ++f)
            light->Process(0.0, 1.0 / 60, nullptr);
        // Chosen again after the steps, so that the choice is made with the light where it now
        // stands.
        GcLightDirector::GetNearest(centre);
        Begin();
        camera->Process(0.0, 0.01, nullptr);
        camera->Render(nullptr);
        CompareWithReference(Draw(scene, true), kSize, name);
    }
    // After eleven steps of a fortieth of a turn (and half that across), hand-worked.
    const float angle = 11 * GcLight::kTwoPi / 40.0f;
    const McPoint3d at = light->GetPosition();
    EXPECT_NEAR(at.mX, 150.0f * std::cos(angle / 2), 1e-2f);
    EXPECT_NEAR(at.mY, 40.0f, 1e-4f);
    EXPECT_NEAR(at.mZ, 150.0f * std::sin(angle), 1e-2f);
}

} // namespace
