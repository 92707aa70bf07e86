#pragma once
// A boss arena for the boss tests: a 640 by 480 screen with the HUD, the model and area
// directors and the event manager; the fire boss's arena (six pillars on a ring of radius 30
// around 'cntr', the platform pieces beside them, the floor chunks and the glyph pad) and the
// boss's own archive with the sample body as its model, written by the arena tool; a hero standing
// on the pad; on request the elder and the game's conversation engine.

#include "Area/GfGame.h"
#include "Character/Bosses/GfBossArena.h"
#include "Character/Bosses/GfFireBoss.h"
#include "Character/Bosses/GfFirePlatforms.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfProcessManager.h"
#include "overlay/GfRenderNodeGroup.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"
#include "render/MfScreen.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/bossarena/MfBossArenaWriter.h"

#include <cmath>
#include <fstream>
#include <string>

class FireBossArena : public MfFileFixture {
protected:
    static constexpr float kRingRadius = 30.0f;

    void SetUp() override
    {
        MfFileFixture::SetUp();
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 640;
        parameters.BackBufferHeight = 480;
        mDevice = new McRecordingDevice(parameters);
        McGraphicsDriver::mpDevice = mDevice;
        MrInitScreenManager(false);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(640.0f, 480.0f);
        gProcessManager = &mManager;
        GrInitEventManager(false);
        GcHudDirector::Init();
        GcGame::sMainNode = new GcRenderNodeGroup;
        GcModelDirector::Init();
        GcGame::sMainAreaNode = new GcRenderNodeGroup;
        GcAreaDirector::Init();
        GrBossArenaForgetMisses();
        GcModelDirector::sSafeRemoveIDs.clear();
    }
    void TearDown() override
    {
        gConversationEngine = nullptr;
        mConversations = nullptr;
        gConvInfo.clear();
        GcGame::sRuk = nullptr;
        mHero = nullptr;
        McContextManager::RemoveContextProvider(kCont1);
        // A hero shown in the arena is a target until cleared, for any later creature to aim at.
        GcCandidateTargetsArray::ClearTargetsArray();
        GcModelDirector::Remove(GcFireBoss::kFireBossID);
        GrInitModelDirector(true);
        GcAreaDirector::ResetNodes();
        GrInitAreaDirector(true);
        GcGame::sMainNode = nullptr;
        GcGame::sMainAreaNode = nullptr;
        GrInitHudDirector(true);
        GrInitEventManager(true);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        gProcessManager = nullptr;
        MrInitScreenManager(true);
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
        MfFileFixture::TearDown();
    }

    GcMoveableObj* AddObject(McIdentifier id, const McPoint3d& at)
    {
        const McAutoRefPtr<GcMoveableObj> object = new GcMoveableObj("objt", id);
        object->mMoveInterpreter->mPosition = at;
        EXPECT_TRUE(GcAreaDirector::Add(object, id));
        return object;
    }
    static McPoint3d PillarAt(int spike)
    {
        const float angle = float(spike - 1) * 1.0471976f;
        return {kRingRadius * std::sin(angle), -40.0f, kRingRadius * std::cos(angle)};
    }
    // Every object the fire boss names, at ground height 0 before the drop.
    void BuildFireArena()
    {
        AddObject(McIdentifier(MrFourCC("cntr")), {0.0f, 0.0f, 0.0f});
        AddObject(McIdentifier(MrFourCC("gpad")), {0.0f, 0.0f, 0.0f});
        for (int spike = 1; spike <= 6; ++spike) {
            AddObject(McIdentifier(MrFourCC("tip0") + MtULong(spike)), PillarAt(spike));
            for (int piece : {1, 3, 4}) {
                McPoint3d at = PillarAt(spike);
                at.mX *= 0.8f;
                at.mZ *= 0.8f;
                at.mY = 0.0f;
                AddObject(GrFirePlatformPiece(MtInt8(spike), piece), at);
            }
        }
        for (MtULong i = 0; i < 8; ++i)
            AddObject(McIdentifier(MrFourCC("ch00") + i), {float(i), 0.0f, 5.0f});
    }
    // The hero on the glyph pad.
    void AddHero(const McPoint3d& at = {1.0f, 0.0f, 0.0f})
    {
        mHero = new GcRuk;
        mHero->mControllerID = kCont1;
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        mHero->mMoveInterpreter->mPosition = at;
        GcGame::sRuk = mHero;
    }
    // The boss's archive: the sample body as its model.
    void WriteFireBossArt(const std::string& elder = "")
    {
        WriteBossArt({"drag", 0xFFC04020u, 0xFF802010u, {}, 0, {}, false, 0}, elder);
    }
    // The boss's archive as the arena tool writes it; with an elder, his archive and his closing
    // talk with the hero in "lev1/are1" too.
    void WriteBossArt(const MtBossArt& art, const std::string& elder = "")
    {
        MtBossArena arena;
        arena.mBoss = art;
        arena.mElder = elder;
        arena.mLevel = "lev1";
        arena.mArea = "are1";
        ASSERT_TRUE(MrWriteBossArena(mRoot, arena));
    }
    // The game's conversation engine, its talks read from "lev1/are1".
    void StartConversations()
    {
        mConversations = new GcConversationEngine;
        mConversations->LoadConversation(_McBaseString("lev1"), _McBaseString("are1"));
        gConversationEngine = mConversations;
    }

    static int LogLines(const std::string& text)
    {
        std::ifstream log("ReleaseInform.log", std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }

    McRecordingDevice* mDevice = nullptr;
    McProcessManager mManager;
    McAutoRefPtr<GcRuk> mHero;
    McAutoRefPtr<GcConversationEngine> mConversations;
};
