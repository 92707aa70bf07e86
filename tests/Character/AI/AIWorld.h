#pragma once
// A creature, the hero and a small world for the AI tests. The creature "crea" is registered
// with the model director from an archive this fixture writes (its AI table as the test wants
// it; moves idle, walk (slot 16, which times spline paths) and run, an attack "bite" (or as
// many as a test asks, the last of them thrown from slots 31 and 32), the reaction "hurt" in
// slot 6, "stun" in 20, "dies" in 22; the projectile art "spit0000.tga"). The hero is a bare
// hero with a move interpreter; a test may add faces to the world. Y up; seen from above:
//
//   x -40..40, z -40..40   floor at y 0, but for the ravine
//   z 20..40, x -40..-20   a ravine: no floor, its own floor 30 below
//   z 30                   a wall across x 0..40, 40 high, facing -z

#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/GfMotionWorld.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfMoveListWriter.h"
#include "tools/formats/MfTGAWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AIWorld : public MfFileFixture {
protected:
    static constexpr MtULong kKind = MrFourCC("crea");
    static constexpr MtULong kIdle = MrFourCC("idle"), kWalk = MrFourCC("walk"), kRun = MrFourCC("run_");
    static constexpr MtULong kBite = MrFourCC("bite"), kHurt = MrFourCC("hurt"), kStun = MrFourCC("stun");
    static constexpr MtULong kDies = MrFourCC("dies");
    static constexpr float kWallZ = 30.0f, kRavineX = -20.0f, kRavineZ = 20.0f;
    using Ai = GcCharacterAIController;

    void SetUp() override
    {
        MfFileFixture::SetUp();
        GrInitEventManager(false);
        GcEventManager::sHandleEvents = true;
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcNoLightDirector::Init();
        BuildWorld();
        mHero.mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, McIdentifier(MrFourCC("are1")));
        mHero.mMoveInterpreter->SetOrientation(McPoint3d()); // facing +z
        GcGame::sRuk = &mHero;
        gProcessManager = &mClock;
    }
    void TearDown() override
    {
        GcGame::sRuk = nullptr;
        gProcessManager = nullptr;
        mCreature = nullptr;
        GcCandidateTargetsArray::ClearTargetsArray();
        GcModelDirector::Remove(kCont1);
        GcModelDirector::Remove(McIdentifier(kKind));
        GcOctreeDirector::DestroyOctrees();
        GcCollisionPhysicsGroup::ResetNodes();
        GrInitNoLightDirector(true);
        GcGame::sMainNoLightNode = nullptr;
        GrInitEventManager(true);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    // The world drawn above, with the extra faces a test adds.
    void BuildWorld(const std::vector<GcPolyNC>& extra = {})
    {
        std::vector<GcPolyNC> main;
        MotionWorld::Face(main, {-40, 0, -40}, {0, 0, 60}, {80, 0, 0}, 1);
        MotionWorld::Face(main, {kRavineX, 0, kRavineZ}, {0, 0, 20}, {60, 0, 0}, 1);
        MotionWorld::Face(main, {-40, -30, kRavineZ}, {0, 0, 20}, {20, 0, 0}, 1);
        MotionWorld::Face(main, {0, 0, kWallZ}, {0, 40, 0}, {40, 0, 0}, 2);
        main.insert(main.end(), extra.begin(), extra.end());
        GcOctreeDirector::sMain = MotionWorld::Octree(main, {-40, -31, -40}, {40, 41, 40});
    }

    // The creature at position facing +z, with the AI table info; attacks of the move list
    // as many as asked, the last shots of them projectile attacks (forceable slots 31 and 32).
    GcCharacter* Make(const MtAIInfo& info, McPoint3d position = {}, int attacks = 1, int shots = 0)
    {
        WriteKind(info, attacks, shots);
        McIdentifier id(kKind);
        EXPECT_TRUE(GcModelDirector::AddCharacter("crea", McIdentifier(kKind), MrFourCC("are1"), kAIInput, id,
                                                  nullptr));
        mCreature = dynamic_cast<GcCharacter*>(GcModelDirector::Get(McIdentifier(kKind)));
        EXPECT_NE(mCreature, nullptr);
        mCreature->mMoveInterpreter->SetPosition(position, false);
        return mCreature;
    }
    // The archive of the kind "crea" with the AI table info.
    void WriteKind(const MtAIInfo& info, int attacks = 1, int shots = 0)
    {
        McBlockArchiveWriter archive;
        archive.Add("AIInfo.slb", MrAIInfoImage(info));
        archive.Add("cylinder.slb", MrCylinderImage({-0.5f, 0.0f, -0.5f}, {0.5f, 2.0f, 0.5f}));
        archive.Add("spit0000.tga", MrBuildTGA(2, 2, {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00}));
        const MtMoveListSplit walk{0x100000, kWalk}, run{0x1000000, kRun};
        std::vector<MtMoveListSplit> toAttacks;
        for (int i = 0; i < attacks; ++i)
            toAttacks.push_back({0x04000000u << i, kBite + MtULong(i)});
        const auto move = [&](MtULong id, float speed, MtInt16 slot) {
            MtMoveListEntry entry;
            entry.mAnimID = id;
            entry.mLinkedAnimationID = kIdle;
            entry.mHorzVelocity = speed;
            entry.mForceable = slot;
            entry.mSplits = {walk, run};
            entry.mSplits.insert(entry.mSplits.end(), toAttacks.begin(), toAttacks.end());
            return entry;
        };
        std::vector<MtMoveListEntry> moves = {move(kIdle, 0.0f, 0),  move(kWalk, 4.0f, 16),
                                              move(kRun, 6.0f, -1),  move(kHurt, 0.0f, 6),
                                              move(kStun, 0.0f, 20), move(kDies, 0.0f, 22)};
        std::vector<MtMoveListEntry> bites;
        for (int i = 0; i < attacks; ++i)
            bites.push_back(move(kBite + MtULong(i), 0.0f,
                                 MtInt16(i < attacks - shots ? -1 : 31 + i - (attacks - shots))));
        archive.Add("movelist.slb", MrMoveListImage(kKind, moves, bites));
        Write("Data/Characters/crea.blk", archive.Bytes());
    }

    Ai& AI() { return *mCreature->mAIController; }
    _GcAIInfo& Info() { return mCreature->mAIInfo; }
    GcCharacterMoveInterpreter& Moves() { return *mCreature->mMoveInterpreter; }
    void PlaceHero(McPoint3d at) { mHero.mMoveInterpreter->SetPosition(at, false); }
    // The hero's body where the hero stands, registered under 'cnt1' and listed as the hero's
    // target record, so that a targeteer can see it.
    void HeroBody()
    {
        const McAutoRefPtr<GcCharacter> body = new GcCharacter;
        body->mID = body->mControllerID = kCont1;
        body->mMoveInterpreter = mHero.mMoveInterpreter;
        body->mCollisionPhysics = new GcCollisionPhysics(body->mMoveInterpreter);
        body->mCollisionPhysics->Init(kCharacter, kCont1, {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, kCreateCylinder,
                                      nullptr);
        body->mCollisionPhysics->ResetPosition(mHero.mMoveInterpreter->mPosition);
        EXPECT_TRUE(GcModelDirector::Insert(body, kCont1));
        GcCandidateTargetsArray::AddTarget(kCont1, kNoIdentifier, kTargetTypeCharacter);
    }
    // One AI step at the game time mTime, then the creature's timer as the timer tree runs it.
    void Step(double step = 1.0 / 150)
    {
        mTime += step;
        mClock.mTime = mTime;
        AI().AIProcess(mTime, step, Info());
        AI().mTimer->Process();
    }
    // The move interpreter playing the move (its velocity feeds the probes).
    void Play(MtULong move) { Moves().SetCurrentAnimationID(McIdentifier(move), true); }

    McProcessManager mClock; // the game clock
    GcRuk mHero;
    GcCharacter* mCreature = nullptr;
    double mTime = 0.0;
};
