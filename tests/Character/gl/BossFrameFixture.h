#pragma once
// A boss in the middle of its fight on a 640 by 480 screen: the boss drawn from the arena tool's
// archive, seen from a fixed eye, under the game's HUD with the boss's meter, compared with a
// reference picture. The boss is drawn by an object first in the HUD's pass, in its own
// perspective, which it hands back to the HUD afterwards.

#include "Character/GfCharacter.h"
#include "Object/Events/GfEventManager.h"
#include "platform/d3d/MfD3DXMath.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/bossarena/MfBossArenaWriter.h"

class McBossFrameDraw : public McRenderObject {
public:
    McBossFrameDraw(McGLDevice* device, GcCharacter* boss, D3DXVECTOR3 eye, D3DXVECTOR3 at)
        : mDevice(device), mBoss(boss), mEye(eye), mAt(at)
    {
    }
    int Render(McRenderNode*) override
    {
        D3DMATRIX view, projection;
        mDevice->GetTransform(D3DTS_VIEW, &view);
        mDevice->GetTransform(D3DTS_PROJECTION, &projection);
        D3DXMATRIX look, lens;
        const D3DXVECTOR3 up{0, 1, 0};
        D3DXMatrixLookAtRH(&look, &mEye, &mAt, &up);
        D3DXMatrixPerspectiveFovRH(&lens, 1.0471976f, 640.0f / 480.0f, 1.0f, 200.0f);
        mDevice->SetTransform(D3DTS_VIEW, &look);
        mDevice->SetTransform(D3DTS_PROJECTION, &lens);
        mDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
        mDevice->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
        mDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        mDevice->SetRenderState(D3DRS_ZENABLE, TRUE);
        mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        mBoss->Render();
        mDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
        mDevice->SetTransform(D3DTS_VIEW, &view);
        mDevice->SetTransform(D3DTS_PROJECTION, &projection);
        return McRenderer::kDone;
    }

private:
    McGLDevice* mDevice;
    GcCharacter* mBoss;
    D3DXVECTOR3 mEye, mAt;
};

class BossFrameFixture : public HudFrameFixture {
protected:
    BossFrameFixture() : HudFrameFixture(640, 480) {}

    void SetUp() override
    {
        HudFrameFixture::SetUp();
        if (!mGL)
            return;
        GrInitEventManager(false);
    }
    void TearDown() override
    {
        if (mGL)
            GrInitEventManager(true);
        HudFrameFixture::TearDown();
    }
    // The boss's archive as the arena tool writes it, below the mounted root.
    void WriteBoss(const MtBossArt& art) const
    {
        MtBossArena arena;
        arena.mBoss = art;
        ASSERT_TRUE(MrWriteBossArena(mRoot, arena));
    }
    // Poses the boss where it stands and compares the frame with the reference of that name.
    void ExpectBossFrame(GcCharacter& boss, const std::string& name, D3DXVECTOR3 eye, D3DXVECTOR3 at)
    {
        boss.Animate(0.0, 0.0);
        const McAutoRefPtr<McBossFrameDraw> draw = new McBossFrameDraw(mGL, &boss, eye, at);
        GrAttachNode(*GcHudDirector::sMainHudNode, new McRenderNode(draw));
        ExpectFrame(name);
    }
};
