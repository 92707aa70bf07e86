// The mud, hydra and rock bosses in the middle of their fights on a 640 by 480 screen: the boss's
// body from the arena tool's archive, seen from the hero's side, and its health meter on the HUD
// with lights put out by the boss's own wounds; each compared with its reference picture
// (QUARVINE_UPDATE_REFERENCES=1 rewrites them).
#include "Character/Bosses/GfHydraBoss.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/Bosses/GfRockBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Events/GfEventManager.h"
#include "ProjectilesAndTools/GfVectorProjectile.h"
#include "platform/d3d/MfD3DXMath.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/bossarena/MfBossArenaWriter.h"

#include <functional>

namespace {

constexpr McIdentifier kController{MrFourCC("boss")};

// Draws the boss in the first pass of the HUD, before the meter, through a camera of its own.
class McBossDrawing : public McRenderObject {
public:
    explicit McBossDrawing(GcCharacter& boss) : mBoss(boss) {}
    int Render(McRenderNode*) override
    {
        IDirect3DDevice8& device = *McGraphicsDriver::mpDevice;
        D3DMATRIX view0, projection0;
        DWORD lighting = TRUE, ambient = 0, cull = 0, z = 0;
        device.GetTransform(D3DTS_VIEW, &view0);
        device.GetTransform(D3DTS_PROJECTION, &projection0);
        device.GetRenderState(D3DRS_LIGHTING, &lighting);
        device.GetRenderState(D3DRS_AMBIENT, &ambient);
        device.GetRenderState(D3DRS_CULLMODE, &cull);
        device.GetRenderState(D3DRS_ZENABLE, &z);
        device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
        D3DXMATRIX view, projection;
        const D3DXVECTOR3 eye{0.0f, 2.5f, -7.0f}, at{0.0f, 1.2f, 0.0f}, up{0.0f, 1.0f, 0.0f};
        D3DXMatrixLookAtRH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovRH(&projection, 1.0471976f, 640.0f / 480.0f, 1.0f, 50.0f);
        device.SetTransform(D3DTS_VIEW, &view);
        device.SetTransform(D3DTS_PROJECTION, &projection);
        device.SetRenderState(D3DRS_LIGHTING, FALSE);
        device.SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
        device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device.SetRenderState(D3DRS_ZENABLE, TRUE);
        mBoss.Render();
        device.SetTransform(D3DTS_VIEW, &view0);
        device.SetTransform(D3DTS_PROJECTION, &projection0);
        device.SetRenderState(D3DRS_LIGHTING, lighting);
        device.SetRenderState(D3DRS_AMBIENT, ambient);
        device.SetRenderState(D3DRS_CULLMODE, cull);
        device.SetRenderState(D3DRS_ZENABLE, z);
        return McRenderer::kDone;
    }
    GcCharacter& mBoss;
};

class BossFightFrame : public HudFrameFixture {
protected:
    BossFightFrame() : HudFrameFixture(640, 480) {}
    void SetUp() override
    {
        HudFrameFixture::SetUp();
        if (!mGL)
            return;
        McGraphicsDriver::mpContext = new McDrawableContext(0);
        GrInitEventManager(false);
        GcEventManager::sHandleEvents = true;
        mHero.mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, McIdentifier(MrFourCC("are1")));
        mHero.mMoveInterpreter->SetPosition(McPoint3d(0.0f, 0.0f, -7.0f), false);
        GcGame::sRuk = &mHero;
    }
    void TearDown() override
    {
        if (mGL) {
            GcGame::sRuk = nullptr;
            GrInitEventManager(true);
            McGraphicsDriver::mpContext = nullptr;
            McDrawableModel::FlushCache();
            McModelHierarchy::FlushCache();
        }
        HudFrameFixture::TearDown();
    }

    // The boss's archive with the sample body, striped as given, and its target "targ".
    void WriteBoss(const char* kind, MtULong light, MtULong dark, std::vector<std::string> targets = {"targ"})
    {
        MtBossArena arena;
        arena.mBoss = {kind, light, dark, {}, 0, std::move(targets), true, 4};
        ASSERT_TRUE(MrWriteBossArena(mRoot, arena));
    }
    // The boss posed at the origin facing the hero, drawn before the HUD.
    void Frame(GcCharacter& boss, const std::string& name)
    {
        boss.SetPosition(McPoint3d(0.0f, 0.0f, 0.0f));
        boss.SetOrientation(180.0f);
        boss.Animate(0.0, 0.0);
        auto& hud = *GcHudDirector::sMainHudNode;
        hud.insert(hud.begin(), new McRenderNode(new McBossDrawing(boss)));
        ExpectFrame(name);
        hud.erase(hud.begin());
    }

    GcRuk mHero;
};

TEST_F(BossFightFrame, TheMudBossTauntsWithThreeOfItsFourLightsLeft)
{
    WriteBoss("mudb", 0xFF806040u, 0xFF604020u);
    McAutoRefPtr<GcMudBoss> boss = GcMudBoss::CreateMudBoss("mudb", kController);
    ASSERT_NE(boss, nullptr);
    boss->SetUp(0.0f, 0.0f, 0.0f, 180.0f, 30.0f);
    boss->mMudFlags = GcMudBoss::kMudWounded | GcMudBoss::kMudStep;
    boss->Process(0.0, 1.0 / 150); // the wound
    ASSERT_EQ(boss->mLife, 3u);
    boss->SwitchMask(McIdentifier(MrFourCC("targ")));
    Frame(*boss, "boss_mud_fight");
    boss->CleanUp();
    GcModelDirector::Remove(kController);
}

TEST_F(BossFightFrame, TheRockBossRoarsWithTwoOfItsFourLightsLeft)
{
    WriteBoss("rock", 0xFF808078u, 0xFF505048u);
    McAutoRefPtr<GcRockBoss> boss = GcRockBoss::CreateRockBoss("rock", kController);
    ASSERT_NE(boss, nullptr);
    boss->SetUp(0.0f, 0.0f, 0.0f, 180.0f);
    boss->Reset(0.0f, 0.0f, 0.0f, 180.0f);
    boss->Ouch(true);
    boss->Ouch(true);
    ASSERT_EQ(boss->mLife, 2u);
    boss->mRockState = GcRockBoss::RE_Roar;
    boss->mRockFlags = GcRockBoss::kRockStep;
    boss->Process(0.0, 1.0 / 150); // the roar shows the target
    Frame(*boss, "boss_rock_fight");
    for (const auto& boulder : boss->mBoulders)
        if (boulder)
            boulder->Cleanup();
    boss->CleanUp();
    GcModelDirector::Remove(kController);
}

TEST_F(BossFightFrame, TheHydraRecoilsWithThreeOfItsFourLightsLeft)
{
    WriteBoss("hydr", 0xFF4080C0u, 0xFF204060u, {"ltrg", "mtrg", "rtrg"});
    ASSERT_TRUE(GcModelDirector::AddBoss(GcHydraBoss::kHydraBossID));
    GcHydraBoss* boss = GcHydraBoss::GetHydraBoss();
    ASSERT_NE(boss, nullptr);
    boss->mState = GcHydraBoss::kSuck;
    boss->mStage = 2;
    boss->mInitStage = false;
    for (int shot = 0; shot < 5; ++shot) {
        GcCollisionEvent event(McIdentifier(MrFourCC("mtrg")));
        event.mEventType = kProjectileHitEventType;
        GcEventManager::HandleEvents(&event);
    }
    ASSERT_EQ(boss->mLife, 3u);
    Frame(*boss, "boss_hydra_fight");
    boss->CleanUp();
    GcModelDirector::Remove(GcHydraBoss::kHydraBossID);
}

} // namespace
