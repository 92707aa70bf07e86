// The sample crate seen through the game camera, drawn on the GL device and compared with its
// reference (QUARVINE_UPDATE_REFERENCES=1 rewrites it): where the area places it, and after the
// script's "SetupMoveable" has let it fall through the object group onto a floor.
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "script/osi/MfOSISystem.h"
#include "tests/gl/GLReference.h"
#include "tests/support/GLFrameFixture.h"
#include "tests/support/GfMotionWorld.h"
#include "tools/sample/MfSampleMoveables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

constexpr UINT kSize = 128;
constexpr DWORD kBackground = 0xFF203040;

class MoveableFrameTest : public GLFrameFixture {
protected:
    void SetUp() override
    {
        SetUpOnGL(kSize);
        if (mGL == nullptr)
            return;
        MrInitModelHierarchy(false);
        McDrawableContext::mD3DDevice = mGL;
        McGraphicsDriver::mpContext = new McDrawableContext(0);
        McRendererDirector::sCurrentRenderer = new McRenderer;
        McBlockArchiveWriter archive;
        MrAddSampleMoveables(archive, "are1");
        Write("Data/Levels/lev1/are1.blk", archive.Bytes());
        // The area director makes the area's archive current while it builds an object.
        ASSERT_TRUE(GcAreaDirector::sAreaBlock.LoadHeader("Root/Data/Levels/lev1/are1.blk"));
        GcAreaDirector::sNearestNode = new McRenderNodeGroup;
    }
    void TearDown() override
    {
        if (mGL != nullptr) {
            GcAreaDirector::ResetNodes();
            GcAreaDirector::sAreaBlock.Cleanup();
            McRendererDirector::sCurrentRenderer = nullptr;
            McDrawableModel::FlushCache();
            MrInitModelHierarchy(true);
            McGraphicsDriver::mpContext = nullptr;
            McDrawableContext::mD3DDevice = nullptr;
        }
        GLFrameFixture::TearDown();
    }

    std::vector<BYTE> Frame(GcZorvCamera& camera, GcMoveableObj& crate)
    {
        EXPECT_EQ(mGL->BeginScene(), D3D_OK);
        mGL->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        mGL->SetRenderState(D3DRS_LIGHTING, FALSE);
        camera.Process(0.0, 0.01, nullptr);
        camera.Render(nullptr);
        crate.Animate(0.0, 0.01);
        EXPECT_EQ(crate.Render(), -1);
        EXPECT_EQ(mGL->EndScene(), D3D_OK);
        return mGL->ReadBackBuffer();
    }

    static bool Drawn(const std::vector<BYTE>& pixels, UINT x, UINT y)
    {
        const BYTE* p = &pixels[(std::size_t(y) * kSize + x) * 4];
        return !(p[0] == 0x20 && p[1] == 0x30 && p[2] == 0x40);
    }
};

MtOSIWord Float(float value)
{
    return std::bit_cast<MtULong>(value);
}

TEST_F(MoveableFrameTest, TheSampleCrateStandsThenFallsOntoTheFloorAsItsReferencesShow)
{
    MotionWorld world;
    GcBAGroup group;
    const McIdentifier crat(MrFourCC("crat"));
    McIdentifier id;
    ASSERT_TRUE(
        GcAreaDirector::AddMoveableObj("crat", crat, kNoIdentifier, "Root/Data/Levels/lev1/are1", id));
    auto* crate = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->mpModel->GetMesh(), nullptr);
    const float h = kSampleCrateHalf;
    crate->InitializeCollisionPhysics({-h, -h, -h}, {h, h, h}, id, kNoIdentifier, 0x400, "");
    crate->mMoveInterpreter->SetPosition({0, 3 * h, 10}, false);
    crate->mMotionSystem->SetObjLoc({0, 3 * h, 10});
    crate->ShowObject();
    // Chosen on the area's first frame, it stands at once rather than fading in; from the next
    // it is run by the object group.
    GcAreaDirector::sIsNewArea = true;
    GcAreaDirector::GetNearest({0, 3 * h, 10});
    GcAreaDirector::GetNearest({0, 3 * h, 10});

    McAutoRefPtr<GcZorvCamera> camera = new GcZorvCamera({4.5f * h, 4 * h, 10 + 8 * h}, {0, 1.75f * h, 10},
                                                         {0, 1, 0}, 60.0f, 1.0f, 0.1f, 1000.0f);
    const std::vector<BYTE> standing = Frame(*camera, *crate);
    EXPECT_TRUE(Drawn(standing, kSize / 2, kSize / 2 - 20));
    EXPECT_FALSE(Drawn(standing, 4, 4));
    CompareWithReference(standing, kSize, "sample_crate_standing");

    // The script lets it fall: a sphere of the crate's half side that drops and stays.
    GrLinkMoveableObjScript();
    const auto* setup = GetGlobalOSISystem().FindFunction(McOSISystem::GetToken("SetupMoveable"),
                                                          McOSISystem::GetToken("GcMoveableObj"));
    ASSERT_NE(setup, nullptr);
    setup->mFunction(nullptr, MtOSIWord(reinterpret_cast<std::uintptr_t>(crate)), Float(h), Float(0.8f), 1, 0,
                     0, Float(30.0f), 0, 0, 0);
    double time = 0.0;
    for (int frame = 0; frame < 300; ++frame, time += 1.0 / 60)
        group.Process(time, 1.0 / 60);
    EXPECT_NEAR(crate->mMoveInterpreter->mPosition.mY, h, 1.0f) << "it rests on the floor";
    EXPECT_EQ(crate->mMotionSystem->mNewVelocity.mY, 0.0f);
    // The collision model followed it down: a ray from above meets its top face.
    McPoint3d hit;
    EXPECT_TRUE(crate->CastRay({0, 200, 10}, {0, -10, 10}, hit));
    EXPECT_NEAR(hit.mY, 2 * h, 0.5f);
    const std::vector<BYTE> landed = Frame(*camera, *crate);
    CompareWithReference(landed, kSize, "sample_crate_landed");
    crate->HideObject();
}

} // namespace
