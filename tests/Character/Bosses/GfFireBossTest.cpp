// The fire boss in its arena: its states as a table of (state, event) -> state, its attack
// cycle against a recorded trace (tests/fixtures/bosses/fire_attack.txt;
// QUARVINE_UPDATE_REFERENCES=1 rewrites it), the pillars, the facings, strikes that come too late,
// the script class driven by an assembled script, a boss whose art is missing, and the fight from
// the drop to the elder on recorded keys in the arena tool's arena (fire_keys.txt,
// fire_keys_fight.txt).
#include "Character/Bosses/GfFireBoss.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "foundation/MfLittleEndian.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/Character/Bosses/BossKeys.h"
#include "tests/Character/Bosses/BossTrace.h"
#include "tests/Character/Bosses/FireBossArena.h"
#include "tests/Character/MoveScriptLog.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The boss goes by this one id throughout: the model director adds, finds and removes it under it,
// and collision, projectile and combat events are addressed to it.
constexpr McIdentifier kDrag = GcFireBoss::kFireBossID;
constexpr McIdentifier kElder{MrFourCC("6sav")};
// A binary fraction, so that the state times are met on exact frames.
constexpr double kStep = 0.125;

// Tells the boss that it ran into a pillar. Adding the number to the code changes its last
// character, so spike 3 gives 'tip3'. The boss has reacted by the time this returns, and tests
// read its state straight away.
void CollideWithPillar(int spike)
{
    GcCollisionEvent event(kDrag);
    event.mObjectCollided = McIdentifier(MrFourCC("tip0") + MtULong(spike));
    GcEventManager::HandleEvents(&event);
}
// The id is the thing hit, the boss or a pillar, and the projectile is the other party. The event
// has the same class as a pillar collision, so only the changed mEventType tells the two apart.
void ShootAt(McIdentifier id)
{
    GcCollisionEvent event(id);
    event.mEventType = kProjectileHitEventType;
    event.mObjectCollided = McIdentifier(MrFourCC("bpj0"));
    GcEventManager::HandleEvents(&event);
}

// SetUp lays out the arena, the hero and the art that the boss is built from. A test then takes a
// boss from Build or Fighting, puts it in a state with Enter, and moves time on with Run. Only the
// boss is stepped here, so floor and pillar heights are written by hand.
class FireBoss : public FireBossArena {
protected:
    void SetUp() override
    {
        FireBossArena::SetUp();
        BuildFireArena();
        AddHero();
        WriteFireBossArt();
    }

    // EXPECT_TRUE notes a failed build but carries on, and the pointer is then null; a test that
    // can go wrong here checks it first.
    GcFireBoss* Build()
    {
        EXPECT_TRUE(GcModelDirector::AddBoss(kDrag));
        return GcFireBoss::GetFireBoss();
    }
    // The boss as the intro leaves it: perched at 5, about to attack.
    GcFireBoss* Fighting()
    {
        GcFireBoss* boss = Build();
        // This flag picks where a finished drop leads: FE_Intro while it is set, FE_Delay once it
        // is clear.
        boss->mNeedsIntro = false;
        boss->Reset();
        return boss;
    }
    // Runs seconds / 0.125 frames, rounded up: 3.0 gives 24, 3.125 gives 25. The sum of steps is
    // exact, so no frame is gained or lost to rounding.
    static void Run(GcFireBoss& boss, double seconds)
    {
        for (double t = 0.0; t < seconds; t += kStep)
            boss.Process(0.0, kStep);
    }
    // Starts a state as new and runs its first frame, so whatever the state sets on entry is in
    // place before a test acts. Time given to Run afterwards comes on top of that frame.
    static void Enter(GcFireBoss& boss, GeFireState state, MtUInt8 stage = 0)
    {
        boss.mState = state;
        boss.mStage = stage;
        boss.mInitState = true;
        boss.Process(0.0, kStep);
    }
    // The floor's first platform piece where the drop takes it.
    static void PlaceDropped()
    {
        // The next Process finds the piece at this height and takes the drop as finished.
        GrBossArenaObject(McIdentifier(MrFourCC("pa01")))->mMoveInterpreter->mPosition.mY = -27.0f;
    }
    // Lowers the piece belonging to the boss's present perch, so the perch must already be set;
    // Fighting leaves it at 5. A slam then finds no platform and goes back to FE_Attack instead of
    // FE_Knockout.
    static void Fell(GcFireBoss& boss)
    {
        GrBossArenaObject(GrFirePlatformPiece(boss.mCurSpikePos, 3))->mMoveInterpreter->mPosition.mY =
            -32.01f;
    }
    void TearDown() override
    {
        // There may be no boss to clean up, as when its art is missing. It goes before the base
        // class takes the arena down.
        if (GcFireBoss* boss = GcFireBoss::GetFireBoss())
            boss->CleanUp();
        FireBossArena::TearDown();
    }
};

TEST_F(FireBoss, StatesFollowTheirEvents)
{
    using Step = std::function<void(GcFireBoss&)>;
    const Step nothing = [](GcFireBoss&) {};
    // One row is one transition. The before step runs ahead of Enter and prepares the world; the
    // event runs after the state's first frame. A value which that frame could overwrite belongs
    // in the event.
    const struct Row {
        const char* name;
        GeFireState from;
        MtUInt8 stage;
        Step before;
        Step event;
        GeFireState to;
        MtUInt8 toStage;
    } rows[] = {
        {"a pillar hit during the spit", FE_Attack, 0, nothing, [](GcFireBoss&) { CollideWithPillar(2); },
         FE_React, 0},
        {"a pillar hit once the boss cannot be hit", FE_Attack, 1, nothing,
         [](GcFireBoss& b) {
             // Closed after Enter, so the state's first frame cannot open the boss again before
             // the collision arrives.
             b.mCanHitMe = false;
             CollideWithPillar(2);
         },
         FE_Attack, 1},
        {"a pillar hit during the taunt", FE_Taunt, 0, nothing, [](GcFireBoss&) { CollideWithPillar(4); },
         FE_Tail, 0},
        {"the delay's 3 s", FE_Delay, 0, nothing, [](GcFireBoss& b) { Run(b, 3.0); }, FE_Attack, 0},
        {"a slam that finds its platform", FE_React, 0, nothing, [](GcFireBoss& b) { Run(b, 3.0); },
         FE_Knockout, 0},
        {"a slam where the platform has fallen", FE_React, 0, Fell, [](GcFireBoss& b) { Run(b, 3.0); },
         FE_Attack, 1},
        {"a knock-out with two strikes", FE_Knockout, 0, nothing,
         [](GcFireBoss& b) {
             // Two strikes are one too few to cost a life, so the boss gets up and goes on to its
             // flame jet.
             b.mHitCount = 2;
             Run(b, 5.5);
         },
         FE_Mow, 0},
        {"a knock-out with three strikes on the last life", FE_Knockout, 0, nothing,
         [](GcFireBoss& b) {
             // With a single life left, three strikes end the fight rather than lead to FE_Mow.
             b.mLife = 1;
             b.mHitCount = 3;
             Run(b, 5.5);
         },
         FE_Dead, 0},
        {"a flame jet after three strikes", FE_Mow, 0, nothing,
         [](GcFireBoss& b) {
             b.mHitCount = 3;
             Run(b, 5.0);
         },
         FE_Tail, 0},
        {"a flame jet after none", FE_Mow, 0, nothing, [](GcFireBoss& b) { Run(b, 5.0); }, FE_Taunt, 0},
        {"the taunt's 3 s and one frame", FE_Taunt, 0, nothing, [](GcFireBoss& b) { Run(b, 3.125); },
         FE_Attack, 1},
        {"the tail sweep's 1.73 s", FE_Tail, 0, nothing, [](GcFireBoss& b) { Run(b, 1.75); }, FE_Attack, 1},
        {"a drop with the hero on the pad", FE_Idle, 0, nothing, [](GcFireBoss& b) { b.Drop(); }, FE_Drop, 0},
        {"a drop with the hero off the pad", FE_Idle, 0,
         [this](GcFireBoss&) { mHero->mMoveInterpreter->mPosition = McPoint3d(4.5001f, 0.0f, 0.0f); },
         [](GcFireBoss& b) { b.Drop(); }, FE_Idle, 0},
        {"the floor arrives with the intro due", FE_Drop, 0, [](GcFireBoss& b) { b.mNeedsIntro = true; },
         [](GcFireBoss& b) {
             PlaceDropped();
             b.Process(0.0, kStep);
         },
         FE_Intro, 0},
        {"the floor arrives after the intro", FE_Drop, 0, nothing,
         [](GcFireBoss& b) {
             PlaceDropped();
             b.Process(0.0, kStep);
         },
         FE_Delay, 0},
        {"the intro's 8.5 s", FE_Intro, 0, nothing, [](GcFireBoss& b) { Run(b, 8.75); }, FE_Attack, 0},
        {"the last shot of the second life", FE_Attack, 0, nothing,
         [](GcFireBoss& b) {
             // mLife at 0 means the second life, the only one that shots wear down. It lasts 25
             // shots, and the row after this one stops at 24 to pin the limit from the other side.
             b.mLife = 0;
             for (int i = 0; i < 25; ++i)
                 ShootAt(kDrag);
         },
         FE_Dead, 0},
        {"all but the last shot of the second life", FE_Attack, 0, nothing,
         [](GcFireBoss& b) {
             b.mLife = 0;
             for (int i = 0; i < 24; ++i)
                 ShootAt(kDrag);
         },
         FE_Attack, 0},
        {"a pillar met after the last shot", FE_Attack, 0, nothing,
         [](GcFireBoss& b) {
             b.mLife = 0;
             for (int i = 0; i < 25; ++i)
                 ShootAt(kDrag);
             // The same collision takes a living boss from FE_Attack to FE_React, so this row
             // shows that a pillar cannot bring a dead one back.
             CollideWithPillar(b.mCurSpikePos);
         },
         FE_Dead, 0},
        {"shots while lives are left", FE_Attack, 0, nothing,
         [](GcFireBoss&) {
             // More shots than the second life would stand, yet none counts while mLife is above
             // 0.
             for (int i = 0; i < 30; ++i)
                 ShootAt(kDrag);
         },
         FE_Attack, 0},
    };
    for (const Row& row : rows) {
        // Each row gets a newly built boss. The hero and the arena come from SetUp and are shared,
        // so a row's change to them can reach the rows below it.
        GcFireBoss* boss = Fighting();
        ASSERT_NE(boss, nullptr);
        row.before(*boss);
        Enter(*boss, row.from, row.stage);
        row.event(*boss);
        EXPECT_EQ(boss->mState, row.to) << row.name;
        EXPECT_EQ(boss->mStage, row.toStage) << row.name;
        // Cleaned up and then removed from the director, so that the next pass can add the boss
        // under the same id.
        boss->CleanUp();
        GcModelDirector::Remove(kDrag);
    }
}

// A line whenever the state, stage, perch, next fireball or openness to a pillar changes.
std::vector<std::string> AttackTrace(GcFireBoss& boss, double seconds)
{
    std::vector<std::string> lines;
    std::string last;
    int frame = 0;
    for (double t = 0.0; t < seconds; t += kStep) {
        // The step comes first and the events of a frame last, so their effect shows in the next
        // frame's line at the earliest: the pillar met at frame 205 can appear from 206 on.
        boss.Process(0.0, kStep);
        ++frame;
        char what[96];
        std::snprintf(what, sizeof what, "state %d stage %d perch %d fireball %d open %d life %u",
                      int(boss.mState), int(boss.mStage), int(boss.mCurSpikePos), int(boss.mProjIdx),
                      int(boss.mCanHitMe), unsigned(boss.mLife));
        // Frame number and position are kept out of the comparison. The position changes while the
        // boss moves and would add a line for nearly every frame.
        if (what != last) {
            const McPoint3d at = boss.mMoveInterpreter->mPosition;
            char where[48];
            std::snprintf(where, sizeof where, " at %.2f %.2f %.2f", double(at.mX), double(at.mY),
                          double(at.mZ));
            lines.push_back(std::to_string(frame) + " " + what + where);
            last = what;
        }
        // The hero runs it into a pillar in its second spit, and strikes it three times.
        if (frame == 205)
            CollideWithPillar(boss.mCurSpikePos);
        // One strike every 12 frames, or 1.5 s, counted from the start of the trace and not from
        // the start of the knock-out.
        if (boss.mState == FE_Knockout && (frame % 12) == 0)
            boss.Hit();
    }
    return lines;
}

TEST_F(FireBoss, TheAttackCycleRunsAsRecorded)
{
    GcFireBoss* boss = Fighting();
    const std::vector<std::string> trace = AttackTrace(*boss, 60.0);
    MrCheckBossTrace("fire_attack", trace);
}

TEST_F(FireBoss, PerchesLieBeyondThePillarsAndMovesWrapAroundTheRing)
{
    for (int spike = 1; spike <= 6; ++spike) {
        McPoint3d perch;
        GcFireBoss::GetSpikePos(MtInt8(spike), perch);
        // The distance is taken in the ground plane only, since the perches lie far below it at
        // -55.
        EXPECT_NEAR(std::sqrt(perch.mX * perch.mX + perch.mZ * perch.mZ), kRingRadius + 10.0f, 0.001f)
            << spike;
        EXPECT_EQ(perch.mY, -55.0f) << spike;
    }
    GcFireBoss* boss = Fighting();
    // The ring is numbered from 1 to 6, so a move must never give 0 or 7: 5 + 3 is 8 and wraps to
    // 2, while 1 - 1 is 0 and wraps to 6.
    const struct {
        MtInt8 from, amount, to;
    } moves[] = {{5, 3, 2}, {1, 5, 6}, {6, 1, 1}, {3, 2, 5}, {2, 4, 6}, {2, -1, 1}, {1, -1, 6}};
    for (const auto& move : moves) {
        // GetSpikeNum counts from the current perch, so it is set anew for each row.
        boss->mCurSpikePos = move.from;
        EXPECT_EQ(boss->GetSpikeNum(move.amount), move.to) << int(move.from) << " + " << int(move.amount);
    }
}

TEST_F(FireBoss, TheResetBossAndTheHeroFaceEachOther)
{
    // The headings fit a boss at x -34.64, z -20, with angles measured from +z towards +x. For the
    // hero at x 1 the differences are 35.64 and 20, and atan(35.64 / 20) is 60.70 degrees. The
    // other two rows put him straight along +z and straight along +x.
    const struct {
        McPoint3d hero;
        float bossHeading;
    } rows[] = {{{1.0f, 0.0f, 0.0f}, 60.701f}, {{-34.64f, 0.0f, 0.0f}, 0.0f}, {{0.0f, 0.0f, -20.0f}, 90.0f}};
    for (const auto& row : rows) {
        mHero->mMoveInterpreter->mPosition = row.hero;
        GcFireBoss* boss = Fighting();
        ASSERT_NE(boss, nullptr);
        EXPECT_NEAR(boss->mMoveInterpreter->mEulerAngles.mY * 57.29578f, row.bossHeading, 0.01f)
            << row.hero.mX;
        // fmod keeps the sign of its first argument, so 720 is added to make it positive. A hero
        // at -90 and a boss at 90 give -180 + 720 = 540, which comes down to 180: face to face.
        const float turned = std::fmod(
            mHero->mMoveInterpreter->mEulerAngles.mY * 57.29578f - row.bossHeading + 720.0f, 360.0f);
        EXPECT_NEAR(turned, 180.0f, 0.01f) << "the hero turned to the boss, " << row.hero.mX;
        boss->CleanUp();
        GcModelDirector::Remove(kDrag);
    }
}

TEST_F(FireBoss, APillarSinksAfterTwoShotsAndReturnsAfterThirtySeconds)
{
    GcFireBoss* boss = Fighting();
    GcMoveableObj* pillar = GrBossArenaObject(McIdentifier(MrFourCC("tip3")));
    ShootAt(McIdentifier(MrFourCC("tip3")));
    // mSpike counts from 0 while the pillars count from 1, so 'tip3' is entry 2. A timer of -1
    // means that the pillar is not waiting to return.
    EXPECT_EQ(boss->mSpike[2].mLife, 1);
    EXPECT_EQ(boss->mSpike[2].mTimer, -1.0);
    ShootAt(McIdentifier(MrFourCC("tip3")));
    // A third shot at a pillar already spent must neither take its life below 0 nor disturb the
    // timer the second one started.
    ShootAt(McIdentifier(MrFourCC("tip3")));
    EXPECT_EQ(boss->mSpike[2].mLife, 0);
    EXPECT_EQ(boss->mSpike[2].mTimer, 0.0);
    // Put down by hand, so that the last check can tell a pillar set back in its place from one
    // that never moved.
    pillar->mMoveInterpreter->mPosition.mY = -140.0f;
    boss->mState = FE_Idle;
    // 240 frames of 0.125 s add up to exactly 30, and the pillar returns only when its time is
    // above that, on frame 241.
    Run(*boss, 30.0);
    EXPECT_EQ(boss->mSpike[2].mLife, 0) << "not at exactly 30 s";
    boss->Process(0.0, kStep);
    EXPECT_EQ(boss->mSpike[2].mLife, 2);
    EXPECT_EQ(boss->mSpike[2].mTimer, -1.0);
    EXPECT_EQ(pillar->mMoveInterpreter->mPosition.mY, FireBossArena::PillarAt(3).mY);
}

TEST_F(FireBoss, StrikesCountOnlyDuringTheKnockOutOnceAFlashIsOver)
{
    GcFireBoss* boss = Fighting();
    Enter(*boss, FE_Knockout);
    boss->Hit();
    boss->Hit();
    EXPECT_EQ(boss->mHitCount, 1) << "the second strike falls in the flash";
    // No frame runs in this test, so the flash would not end by itself.
    boss->mFlashing = false;
    boss->Hit();
    EXPECT_EQ(boss->mHitCount, 2);
    for (GeFireState late : {FE_Mow, FE_Dead}) {
        // Clearing the flash leaves the state as the only reason for the strike to be refused.
        boss->mFlashing = false;
        boss->mState = late;
        boss->Hit();
        EXPECT_EQ(boss->mHitCount, 2) << int(late);
    }
    // A dead boss takes no more shots either: its second life is spent and it is closed.
    boss->mLife = 0;
    // The boss is still in FE_Dead from the last pass of the loop. With nothing left of the second
    // life, one more shot must not take mLife2 past 0.
    boss->mLife2 = 0;
    boss->mCanHitMe = false;
    ShootAt(kDrag);
    EXPECT_EQ(boss->mLife2, 0);
    CollideWithPillar(1);
    EXPECT_EQ(boss->mState, FE_Dead);
}

TEST_F(FireBoss, TheDeadBossFadesThenHandsOverToTheElderOnce)
{
    // The elder is built at the moment of the handover, so its art has to be on disk before the
    // boss dies.
    WriteFireBossArt("6sav");
    StartConversations();
    GcFireBoss* boss = Fighting();
    Enter(*boss, FE_Dead);
    // This is -1 / 3.3: the boss fades from full to nothing in 3.3 s.
    EXPECT_FLOAT_EQ(boss->mFadeSpeed, -0.3030303f);
    // 26 frames make 3.25 s, just short of the fade's end; the single frame below brings 3.375 and
    // crosses it. Enter's own frame does not count, or the end would already have been reached
    // here.
    Run(*boss, 3.25);
    EXPECT_EQ(boss->mStage, 0) << "not before 3.3 s";
    EXPECT_FALSE(mConversations->mInConversation);
    boss->Process(0.0, kStep);
    EXPECT_EQ(boss->mStage, 1);
    EXPECT_FALSE(GcModelDirector::IsShown(kDrag));
    ASSERT_NE(GcModelDirector::Get(kElder), nullptr);
    EXPECT_TRUE(mConversations->mInConversation) << "the elder's talk is forced on the hero";
    EXPECT_EQ(mConversations->mPartnerID, kElder);
}

TEST_F(FireBoss, TheScriptFetchesDropsResetsAndClosesTheFight)
{
    GrLinkFireBossScript();
    GcFireBoss* boss = Build();
    // Starts away from idle, so that ending in FE_Drop also proves that the script's Reset took
    // effect before its Drop.
    boss->mState = FE_Attack;
    // The number after a call is how many arguments it takes from the stack, the object being the
    // first. Each call uses up the boss, so Dup keeps a copy for the next one and Pop throws away
    // the result. The last call needs no Dup and leaves its result for Return.
    const char* text = ".function F 0\n"
                       " CallGameFunction \"GcFireBoss\" \"GetFireBoss\" 0\n"
                       " Dup\n"
                       " CallGameFunction \"GcFireBoss\" \"Reset\" 1\n"
                       " Pop\n"
                       " Dup\n"
                       " CallGameFunction \"GcFireBoss\" \"StartNow\" 1\n"
                       " Pop\n"
                       " CallGameFunction \"GcFireBoss\" \"Drop\" 1\n"
                       " Return\n"
                       ".function G 0\n"
                       " CallGameFunction \"GcFireBoss\" \"GetFireBoss\" 0\n"
                       " CallGameFunction \"GcFireBoss\" \"FinishConversation\" 1\n"
                       " Return\n";
    MtOSIAssembly assembly = MrOSIAssemble(text);
    ASSERT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    // An error raised inside the script comes back as a code through MrGuard, and the message then
    // shows the interpreter's own text.
    EXPECT_EQ(MrGuard([&] { vm->Call("F"); }).mError, _kNoException) << MrOSILastErrorText();
    EXPECT_EQ(boss->mState, FE_Drop) << "reset to idle, then dropped";
    EXPECT_EQ(boss->mLife, 6u);
    EXPECT_EQ(boss->mCurSpikePos, 5);
    EXPECT_EQ(MrGuard([&] { vm->Call("G"); }).mError, _kNoException) << MrOSILastErrorText();
    // Both are only put on the list for later removal, the boss ahead of the elder.
    EXPECT_EQ(GcModelDirector::sSafeRemoveIDs, (std::vector<McIdentifier>{kDrag, kElder}));
}

TEST_F(FireBoss, WithoutItsArtTheBossIsNotBuiltAndTheLogSaysWhy)
{
    // Takes away one file of the art that SetUp wrote, leaving the rest in place.
    std::filesystem::remove(mRoot / "Data/Characters/drag.blk");
    EXPECT_FALSE(GcModelDirector::AddBoss(kDrag));
    EXPECT_EQ(GcFireBoss::GetFireBoss(), nullptr);
    // Two separate lines are due, once each: the build names the missing model, and the director
    // then reports that the boss was not added.
    EXPECT_EQ(LogLines("Boss drag is not built: no model"), 1);
    EXPECT_EQ(LogLines("Boss drag is not added: it could not be built (error 'fnfd')"), 1);
}

// The fire arena for the fight on recorded keys, with the elder.
class FireArena : public FireBoss {
protected:
    // Key records count in these frames, 150 to the second, so another step length would shift
    // every recorded press and the whole trace with it.
    static constexpr double kFrame = 1.0 / 150;

    void SetUp() override
    {
        FireBoss::SetUp();
        WriteFireBossArt("6sav");
        StartConversations();
        // The entry's first four bytes hold the move's id in little-endian order; the others stay
        // zero.
        MrStoreLE32(mStrike, MrFourCC("t074"));
    }
    // Every object the arena tool's level would hold for this fight.
    static std::vector<GcMoveableObj*> ArenaObjects()
    {
        std::vector<McIdentifier> ids{McIdentifier(MrFourCC("cntr")), McIdentifier(MrFourCC("gpad"))};
        for (MtULong n = 1; n <= 6; ++n)
            ids.push_back(McIdentifier(MrFourCC("tip0") + n));
        for (const McIdentifier piece : GrFirePlatformPieces())
            ids.push_back(piece);
        for (MtULong i = 0; i < 8; ++i)
            ids.push_back(McIdentifier(MrFourCC("ch00") + i));
        std::vector<GcMoveableObj*> objects;
        // An id with no object in the arena is passed over, so the list holds no null pointers.
        for (const McIdentifier id : ids)
            if (GcMoveableObj* object = GrBossArenaObject(id))
                objects.push_back(object);
        return objects;
    }
    // What the game's passes do around the boss's step: the arena's objects move and fade, and
    // the collision system reports a pillar that sinks past the boss's perch height beside it.
    void Frame(GcFireBoss& boss)
    {
        // The order matters: the clock first, then the objects, then collisions found at their new
        // places, and the boss last, so that it acts on this frame's pillars and floor.
        mManager.mTime += kFrame;
        for (GcMoveableObj* object : ArenaObjects()) {
            object->mMoveInterpreter->Process(mManager.mTime, kFrame, object);
            object->Process(mManager.mTime, kFrame);
        }
        const McPoint3d at = boss.mMoveInterpreter->mPosition;
        for (int spike = 1; spike <= 6; ++spike) {
            const McPoint3d pillar = GrBossArenaObject(McIdentifier(MrFourCC("tip0") + MtULong(spike)))
                                         ->mMoveInterpreter->mPosition;
            // Touches only within 12 of the boss and less than 20 below it: for a boss at -55, a
            // pillar between -75 and -55. The pillar is reported on every frame it spends in that
            // band, so the boss has to bear repeats.
            if (pillar.mY < at.mY && pillar.mY > at.mY - 20.0f &&
                MrDistanceBetweenPoints(at, pillar, true) < 12.0f)
                CollideWithPillar(spike);
        }
        boss.PreProcess(mManager.mTime, kFrame);
        boss.Process(mManager.mTime, kFrame);
    }
    // The hero's blow, with his strike move playing, landing on the boss.
    void Strike()
    {
        GcCharacterMoveInterpreter& hero = *mHero->mMoveInterpreter;
        const GcMoveListBasicEntry was = hero.mCurrentEntry;
        // The strike is made the hero's current move just while the event is handled, and his own
        // entry is put back afterwards, so his animation is not left changed.
        hero.mCurrentEntry = GcMoveListBasicEntry(mStrike, 0);
        GcCombatHitEvent blow(kDrag);
        blow.mObjectCollided = kCont1;
        GcEventManager::HandleEvents(&blow);
        hero.mCurrentEntry = was;
    }

    MtUInt8 mStrike[GcMoveListBasicEntry::kSize] = {};
};

// The fight from the drop to the elder's talk on recorded keys (tests/fixtures/bosses/
// fire_keys.txt) at the game's fixed step. "Glyph" is the hero reading the glyph on the pad,
// whose script drops the floor; "1" to "6" fire once per press at that pillar (two shots sink
// it); "Attack" strikes once per press, the blow landing on the boss.
TEST_F(FireArena, TheFightOnRecordedKeysRunsFromTheDropToTheElder)
{
    // Has to live through the whole fight, as the events it gathers are read at the end.
    const MoveScriptLog script;
    GcFireBoss* built = Build();
    ASSERT_NE(built, nullptr);
    GcFireBoss& boss = *built;
    const MtBossKeys keys = MrReadBossKeys("fire");
    ASSERT_FALSE(keys.empty());

    std::vector<std::string> trace;
    std::set<std::string> held;
    std::string last;
    // Ends when the elder's talk begins, or after 60000 frames, which is 400 s, so a fight that
    // goes astray still finishes and fails on its trace.
    for (int frame = 1; frame <= 150 * 400 && !mConversations->mInConversation; ++frame) {
        // Held keeps the keys of the frame before. A key counts as pressed only when it is down
        // now and was not down then, so holding it fires once.
        const std::set<std::string> now = MrBossKeysAt(keys, frame, held);
        if (MrBossKeyPressed(now, held, "Glyph")) {
            trace.push_back(std::to_string(frame) + " the glyph is read");
            boss.Drop();
        }
        for (int spike = 1; spike <= 6; ++spike)
            if (MrBossKeyPressed(now, held, std::to_string(spike))) {
                trace.push_back(std::to_string(frame) + " shot at pillar " + std::to_string(spike));
                ShootAt(McIdentifier(MrFourCC("tip0") + MtULong(spike)));
            }
        if (MrBossKeyPressed(now, held, "Attack")) {
            trace.push_back(std::to_string(frame) + " strike");
            Strike();
        }
        held = now;
        Frame(boss);
        char line[160];
        // The number of lit lights is BossHealth + 1, and an empty meter's 0xFFFFFFFF wraps round
        // to 0. Before InitMeter the field means nothing yet, so 0 is written instead.
        std::snprintf(line, sizeof line, "state %d stage %d perch %d open %d strikes %d life %u lit %u",
                      int(boss.mState), int(boss.mStage), int(boss.mCurSpikePos), int(boss.mCanHitMe),
                      int(boss.mHitCount), unsigned(boss.mLife),
                      unsigned(boss.mHealthMeter.InitCalled ? boss.mHealthMeter.BossHealth + 1 : 0));
        // Compares without frame or position, so a line is added only when the fight itself
        // changes.
        if (line != last) {
            const McPoint3d at = boss.mMoveInterpreter->mPosition;
            char where[48];
            std::snprintf(where, sizeof where, " at %.2f %.2f", double(at.mX), double(at.mZ));
            trace.push_back(std::to_string(frame) + " " + line + where);
        }
        last = line;
    }
    // Checked ahead of the end state, so a run that leaves the recorded course reports its trace
    // as well as the final values.
    MrCheckBossTrace("fire_keys_fight", trace);
    EXPECT_EQ(boss.mState, FE_Dead);
    EXPECT_EQ(boss.mLife, 0u);
    EXPECT_EQ(boss.mHealthMeter.BossHealth, 0xFFFFFFFFu) << "every light out";
    EXPECT_TRUE(mConversations->mInConversation);
    EXPECT_EQ(mConversations->mPartnerID, kElder);
    const auto& events = MoveScriptLog::Events();
    ASSERT_FALSE(events.empty());
    // Looks at the last event only: after the defeat nothing more may be sent to the script before
    // the talk begins.
    EXPECT_EQ(events.back(), (std::pair<MtLong, MtLong>{43, MtLong(kDrag.mIdentifier)}))
        << "the script hears of the defeat";
}

} // namespace
