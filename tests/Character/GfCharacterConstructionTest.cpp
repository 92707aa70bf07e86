// Building a character from its kind's block archive: the parts it loads, the archives it
// leaves as it found them, the bone map, what a refused character leaves behind, and its
// registration and body box.
#include "Area/GfGame.h"
#include "Area/Loading/GfCharacterLoader.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveListSplitTrigger.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventHandler.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfTimer.h"
#include "input/MfTriggerManager.h"
#include "input/MfTriggerTree.h"
#include "platform/clock/MfTimeGetTime.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfBoneHierarchyWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfMoveListWriter.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/xfile/MfXModelWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr McIdentifier kGrub{kSampleCharacterKind};

// A one-triangle mesh skinned to the named bones, one vertex each (the rest share the last).
std::vector<MtUInt8> SkinnedModel(const std::vector<std::string>& bones)
{
    McXMeshData mesh;
    mesh.mName = "Body";
    mesh.mPositions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.mFaces = {{0, 1, 2}};
    for (std::size_t b = 0; b < bones.size(); ++b)
        mesh.mSkin.push_back({bones[b], {MtULong(std::min<std::size_t>(b, 2))}, {1.0f}, kXIdentity});
    McXFrameData scene{"Scene", kXIdentity, {mesh}, {}};
    // Each bone also needs a frame of the same name, since skin weights in an X file refer to
    // frames by name.
    for (const std::string& bone : bones)
        scene.mFrames.push_back({bone, kXIdentity, {}, {}});
    McXModelData model;
    model.mFrames.push_back(scene);
    model.mDeclareStandardTemplates = true;
    return MrXWriteModel(model, MeXFileForm::kBinary);
}

// Bone 0 is its own parent, which marks the root, and each later bone hangs under the one before:
// Chain(3) has the parents 0, 0, 1.
std::vector<MtUInt8> Chain(MtULong count)
{
    std::vector<McBoneData> bones;
    for (MtULong b = 0; b < count; ++b)
        bones.push_back({b == 0 ? 0 : b - 1});
    return MrWriteBoneHierarchy(bones);
}

// Asks for the tree without creating one, so a controller with no triggers gives an empty list.
// The list holds bare pointers, so use it while the character that filed the triggers is alive.
std::vector<McTrigger*> Triggers(McIdentifier context, McIdentifier controller)
{
    std::vector<McTrigger*> triggers;
    if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(context, controller, false))
        for (const auto& element : tree->mElements)
            triggers.push_back(element.first());
    return triggers;
}

class CharacterConstruction : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        Write("Data/Characters/grub.blk", MrSampleCharacterArchive());
    }
    void TearDown() override
    {
        // Registered characters go first, because they still hold models and hierarchies. The
        // caches are static and are flushed next, so a later test loads from its own archives, and
        // the fixture's files go last.
        for (McIdentifier id : mRegistered)
            GcModelDirector::Remove(id);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    // The buffer has room for four characters and the terminator. The character is not registered
    // with the model director and gets no collision physics here; tests that need these use
    // AddCharacter or call InitializeCollisionPhysics.
    McAutoRefPtr<GcCharacter> Build(McIdentifier kind, McIdentifier input, McIdentifier controller)
    {
        char name[5];
        kind.GetText(name);
        return new GcCharacter(name, kind, MrFourCC("are1"), input, controller, nullptr);
    }

    // Identifiers that TearDown removes from the director. Add one here right after each
    // successful AddCharacter, or the character lives on into the next test.
    std::vector<McIdentifier> mRegistered;
};

TEST_F(CharacterConstruction, TheSampleCreatureLoadsEverythingInItsOwnArchive)
{
    McBlockFile current, second;
    // Loading makes the creature's own archive current for a while. Putting known ones in place
    // first shows that the constructor gives both back.
    MrSetCurBlockFile(&current);
    MrSetCurSecondBlockFile(&second);
    const McIdentifier controller{MrFourCC("gr07")};
    McAutoRefPtr<GcCharacter> grub = Build(kGrub, kAIInput, controller);
    EXPECT_EQ(MrGetCurBlockFile(), &current);
    EXPECT_EQ(MrGetCurSecondBlockFile(), &second);
    // The globals point at local objects and must be cleared before those go out of scope.
    MrSetCurBlockFile(nullptr);
    MrSetCurSecondBlockFile(nullptr);

    EXPECT_EQ(grub->GetInputState(), kAIInput);
    EXPECT_FALSE(grub->mHumanPlayer);
    EXPECT_EQ(grub->mAreaID, kNoIdentifier);
    ASSERT_TRUE(grub->mpModel && grub->mpModel->GetModelHierarchy());
    EXPECT_EQ(grub->mpShadowModel, grub->mpModel);
    EXPECT_EQ(grub->GetNumMatrices(), 3u);
    EXPECT_FALSE(grub->mBipModel);
    const char* const names[] = {"root", "Dummy01", "Dummy02"};
    for (MtULong slot = 0; slot < 3; ++slot) {
        // The table leads from a fixed slot to a bone of the mesh, whose order is the file's own.
        // Comparing names and not numbers keeps the check independent of that order; a negative
        // entry must be caught first because it is converted to an unsigned index.
        ASSERT_GE(grub->mMatrixMapTable[slot], 0) << slot;
        EXPECT_STREQ(grub->mpModel->GetBoneName(MtULong(grub->mMatrixMapTable[slot])), names[slot]);
    }
    for (MtULong slot = 3; slot < GcCharacter::kNumBoneSlots; ++slot)
        EXPECT_EQ(grub->mMatrixMapTable[slot], -1) << slot;

    // Moves are numbered, each with its own hierarchy; the first move plays from its start.
    GcCharacterMoveInterpreter& mover = *grub->mMoveInterpreter;
    ASSERT_TRUE(mover.mMoveList && mover.mZirivuv);
    EXPECT_EQ(mover.mMoveList->Move(1).AnimIndex(), 1);
    ASSERT_EQ(mover.mAnimHierarchies.size(), 7u)
        << "idle, walk, trot, hurt, dies, the cut-scene walk and the bite";
    EXPECT_TRUE(mover.GetAnimHierarchy(0) && mover.GetAnimHierarchy(1));
    EXPECT_EQ(mover.mCurrentEntry.AnimID(), McIdentifier(MrFourCC("idle")));
    EXPECT_TRUE(mover.mZirivuv->IsPlaying());
    EXPECT_EQ(mover.mZirivuv->GetTime(), 0.0f);

    // The creature's split is filed for the AI, which presses no buttons.
    const std::vector<McTrigger*> splits = Triggers(kNormalInput, controller);
    ASSERT_EQ(splits.size(), 1u);
    EXPECT_EQ(dynamic_cast<GcMoveListSplitTrigger*>(splits[0])->mStateMask, 0);

    // The AI shares the creature's move interpreter and targeteer, which follows the creature.
    ASSERT_TRUE(grub->mAIController && grub->mTargeteer && grub->mMotionSystem);
    EXPECT_EQ(grub->mAIController->mMoves, grub->mMoveInterpreter);
    EXPECT_EQ(grub->mAIController->mTargeteer, grub->mTargeteer);
    EXPECT_EQ(grub->mAIController->mMaxHitPoints, 30);
    EXPECT_EQ(grub->mAIController->mDamageForce, 2);
    // The targeteer holds the addresses of the interpreter's vectors, not copies. It follows the
    // creature without being updated, but it depends on the interpreter staying alive and in
    // place.
    EXPECT_EQ(grub->mTargeteer->GetPosition(), &mover.mPosition);
    EXPECT_EQ(grub->mTargeteer->GetDirection(), &mover.mForwardVector);
    EXPECT_EQ(grub->mTargeteer->mObjectID, controller);
    EXPECT_EQ(grub->mAIInfo.forceID, -1);
}

TEST_F(CharacterConstruction, FirstPoseStandsTheModelUpright)
{
    // No Animate call follows: the matrices must already hold a full pose when the constructor
    // returns.
    McAutoRefPtr<GcCharacter> grub = Build(kGrub, kNoInput, MrFourCC("gr08"));
    ASSERT_EQ(grub->GetNumMatrices(), 3u);
    const McFastMatrix* bones = grub->mMatrixList.data();
    // The root turns the model's z up into the world's y up, at the origin.
    EXPECT_NEAR(bones[0]._23, -1.0f, 1e-6f);
    // The names count rows and columns from 1, so _32 = 1 and _23 = -1 say that z goes to y and y
    // to -z.
    EXPECT_NEAR(bones[0]._32, 1.0f, 1e-6f);
    EXPECT_NEAR(bones[0]._41, 0.0f, 1e-6f);
    // Each bone a body length above its parent; the upper ones lean 6 degrees at the idle's start.
    EXPECT_NEAR(bones[1]._42, 1.0f, 1e-5f);
    EXPECT_NEAR(bones[1]._43, 0.0f, 1e-5f);
    // The upper bone stands at 1 + cos 6° = 1.9945 and is shifted by sin 6° = 0.1045. A chain
    // without the lean would stand at 2, which is 0.0055 away and so just outside the tolerance.
    // The sideways check takes the absolute value and leaves the direction of the lean open.
    EXPECT_NEAR(bones[2]._42, 1.0f + std::cos(6.0 * 3.14159265358979 / 180.0), 5e-3);
    EXPECT_NEAR(std::fabs(bones[2]._43), std::sin(6.0 * 3.14159265358979 / 180.0), 5e-3);
}

// The start is on the game's clock, which the draws time the blink by, not on the real one (here
// 5,000 s on).
TEST_F(CharacterConstruction, TheHeroAndTheSpeakersBlinkFromAStaggeredStartOnTheGameClock)
{
    McProcessManager manager;
    McProcessManager* const before = gProcessManager;
    gProcessManager = &manager;
    // The game's clock reads 20 while the time source reports 5,000,000 ms. A blink started from
    // the real clock would be thousands of seconds off and fail the limit of 9.5 below.
    manager.mTime = 20.0;
    MrSetTimeSource([] { return DWORD(5'000'000); });
    struct Case {
        MtULong controller;
        McIdentifier speaker;
        bool blinks;
    };
    // The same controller blinks only once its kind is listed as a speaker, so speakers are
    // matched by kind and not by controller. With cnt1 the character blinks without being listed.
    for (const Case c : {Case{MrFourCC("gr08"), kNoIdentifier, false}, Case{MrFourCC("gr08"), kGrub, true},
                         Case{MrFourCC("cnt1"), kNoIdentifier, true}}) {
        GcCharacter::sBlinkingSpeakers[4] = c.speaker;
        McAutoRefPtr<GcCharacter> grub = Build(kGrub, kNoInput, McIdentifier(c.controller));
        // The list is static, so it is cleared right after construction. The blink flag must
        // survive this, since it is decided while the character is built.
        GcCharacter::sBlinkingSpeakers[4] = kNoIdentifier;
        EXPECT_EQ(grub->mpModel->mBlink, c.blinks) << c.controller;
        if (c.blinks) {
            EXPECT_LE(std::fabs(double(grub->mpModel->mBlinkTime) - manager.mTime), 9.5);
        }
    }
    MrSetTimeSource({});
    // The global still points at the local manager and has to be put back before the function
    // ends.
    gProcessManager = before;
}

TEST_F(CharacterConstruction, WhoDrivesDecidesTheParts)
{
    struct Case {
        McIdentifier input;
        bool ai, human, hierarchies;
        MtUInt8 splitMask;
    };
    // Normal input makes a human player without an AI and without a hierarchy for each animation.
    // The other two load the hierarchies, and AI input alone adds the controller and files the
    // split with a button mask of 0 in place of 7.
    const Case cases[] = {
        {kNormalInput, false, true, false, 7},
        {kNoInput, false, false, true, 7},
        {kAIInput, true, false, true, 0},
    };
    for (const Case& c : cases) {
        const McIdentifier controller{MrFourCC("gr09")};
        {
            // The inner block ends the character's life before the checks that follow, which look
            // for what it might have left in the static registries.
            McAutoRefPtr<GcCharacter> grub = Build(kGrub, c.input, controller);
            EXPECT_EQ(bool(grub->mAIController), c.ai);
            EXPECT_EQ(grub->mHumanPlayer, c.human);
            EXPECT_EQ(grub->mMoveInterpreter->mAnimHierarchies.empty(), !c.hierarchies);
            const std::vector<McTrigger*> splits = Triggers(kNormalInput, controller);
            ASSERT_EQ(splits.size(), 1u);
            EXPECT_EQ(dynamic_cast<GcMoveListSplitTrigger*>(splits[0])->mStateMask, c.splitMask);
        }
        // Nothing of the character outlives it.
        EXPECT_EQ(McContextManager::GetContextProvider(controller, false), nullptr);
        EXPECT_TRUE(Triggers(kNormalInput, controller).empty());
    }
}

TEST_F(CharacterConstruction, BonesAreMappedByNameWithBlanksAsUnderscores)
{
    McBlockArchiveWriter archive;
    // The mesh lists Dummy01 as 0, the hand with blanks as 1, root as 2 and the hand with
    // underscores as 3. Slot 0 wants the root and gets 2, slot 1 wants Dummy01 and gets 0, and
    // both spellings fit slot 18.
    archive.Add("bone.x", SkinnedModel({"Dummy01", "Bip01 R Hand", "root", "Bip01_R_Hand"}));
    archive.Add("bone.bhd", Chain(30));
    MtMoveListEntry idle, walk;
    idle.mAnimID = MrFourCC("idle");
    walk.mAnimID = MrFourCC("walk");
    archive.Add("movelist.slb", MrMoveListImage(0, {idle, walk}, {}));
    // Five bones do not fit the model's 30, so this hierarchy must be missing at index 0, while
    // the one for walk is kept at index 1. The gap stays, so the numbering of the moves does not
    // shift.
    archive.Add("idle.bhd", Chain(5));
    archive.Add("walk.bhd", Chain(30));
    Write("Data/Characters/bone.blk", archive.Bytes());
    McAutoRefPtr<GcCharacter> character = Build(MrFourCC("bone"), kNoInput, MrFourCC("bn01"));
    ASSERT_FALSE(character->mMatrixMapTable.empty());
    EXPECT_EQ(character->mMatrixMapTable[0], 2);
    EXPECT_EQ(character->mMatrixMapTable[1], 0);
    EXPECT_EQ(character->mMatrixMapTable[18], 1); // the lower of two matching bones
    // Slot 2 looks for Dummy02, which this mesh does not have. A missing bone leaves -1 and does
    // not refuse the character.
    EXPECT_EQ(character->mMatrixMapTable[2], -1);
    EXPECT_TRUE(character->mBipModel);
    // One matrix per hierarchy bone, whatever the mesh has; an animation's hierarchy of
    // another bone count is dropped.
    EXPECT_EQ(character->GetNumMatrices(), 30u);
    EXPECT_EQ(character->mMoveInterpreter->GetAnimHierarchy(0), nullptr);
    EXPECT_NE(character->mMoveInterpreter->GetAnimHierarchy(1), nullptr);
}

TEST_F(CharacterConstruction, ARefusedCharacterLeavesNothingBehind)
{
    struct Case {
        McIdentifier kind;
        MtULong bones; // of the model's hierarchy
        bool aiTable;
        McError error;
    };
    // Each row has a single fault. The first has a valid hierarchy but no AI table, which AI input
    // requires; the second has the table but one bone more than the limit.
    const Case cases[] = {
        {MrFourCC("noai"), 3, false, kFileOpen},
        {MrFourCC("huge"), GcCharacter::kMaxBones + 1, true, kFileBad},
    };
    for (const Case& c : cases) {
        McBlockArchiveWriter archive;
        char name[5];
        c.kind.GetText(name);
        archive.Add(name + std::string(".x"), SkinnedModel({"root"}));
        archive.Add(name + std::string(".bhd"), Chain(c.bones));
        if (c.aiTable)
            archive.Add("AIInfo.slb", MrAIInfoImage({}));
        Write("Data/Characters/" + std::string(name) + ".blk", archive.Bytes());
        const McIdentifier controller{MrFourCC("bad1")};
        McBlockFile current;
        MrSetCurBlockFile(&current);
        try {
            Build(c.kind, kAIInput, controller);
            // Reached only if the constructor did not throw, which would mean the faulty archive
            // was accepted.
            ADD_FAILURE() << name;
        } catch (const McCatchMessage& message) {
            EXPECT_EQ(message.mError, c.error) << name;
        }
        // The constructor leaves by an exception here, so neither the current archive nor the
        // input provider can rely on the character's destructor to be tidied up.
        EXPECT_EQ(MrGetCurBlockFile(), &current) << name;
        EXPECT_EQ(McContextManager::GetContextProvider(controller, false), nullptr) << name;
        // The global points at an object local to this loop pass.
        MrSetCurBlockFile(nullptr);
    }
}

TEST_F(CharacterConstruction, RegisteredUnderAFreeIdentifierWithItsBodyBox)
{
    McIdentifier first = kNoIdentifier, second = kNoIdentifier, taken = kGrub;
    // The identifier is passed in and out. With kNoIdentifier a free one is chosen and written
    // back: first the kind itself, then gr01. A given identifier is taken as it stands, so asking
    // for the used kGrub is refused.
    ASSERT_TRUE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, first, nullptr));
    mRegistered.push_back(first);
    ASSERT_TRUE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, second, nullptr));
    mRegistered.push_back(second);
    EXPECT_EQ(first, kGrub);
    EXPECT_EQ(second, McIdentifier(MrFourCC("gr01")));
    EXPECT_FALSE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, taken, nullptr));
    EXPECT_EQ(taken, kGrub);
    EXPECT_NE(McContextManager::GetContextProvider(kGrub, false), nullptr)
        << "the refused one never touched the live character's input";
    std::vector<AnimationMultiTriggerTracker>* trackers = nullptr;
    ASSERT_EQ(GcModelDirector::GetTrackersOfType(kGrub, &trackers), 0u);
    EXPECT_EQ(trackers->size(), 3u) << "the type and the two registered: the refused one is not tracked";

    auto* grub = dynamic_cast<GcCharacter*>(GcModelDirector::Get(second));
    ASSERT_NE(grub, nullptr);
    EXPECT_EQ(grub->mID, second);
    // The sample's box is 0.9 wide both ways.
    EXPECT_FLOAT_EQ(grub->mShadowSpriteDim, 1.8f);
    // Half of the 0.9 width is 0.45, and the motion system takes 0.8 of that, 0.36. The shadow is
    // twice the full width, 1.8.
    EXPECT_FLOAT_EQ(grub->mMotionSystem->mRadius, 0.45f * 0.8f);
    ASSERT_TRUE(grub->mCollisionPhysics);
    EXPECT_NE(grub->mCollisionPhysics->GetCollisionSystem(kCylinderSystem), nullptr);
    EXPECT_EQ(MrGetCurBlockFile(), nullptr);
}

TEST_F(CharacterConstruction, BodyBoxGivesTheBodyTheShadowAndTheCreaturesRadius)
{
    struct Case {
        McIdentifier kind;
        std::array<float, 3> low, high;
        McIdentifier input;
        bool flying;
        float shadow, radius;   // radius 0: motion not set up
        _GcCollisionFlags body; // 0: none
    };
    // The shadow is twice the width in x: box1 is 2 wide and gets 4, although its depth is 4. The
    // radius is the larger half width, 2 for box1 and 3 for box2, and the motion system keeps 0.8
    // of it. Flying changes the body to a sphere only together with AI input, as box3 and box4
    // show.
    const Case cases[] = {
        {MrFourCC("box1"), {-1, 0, -2}, {1, 5, 2}, kAIInput, false, 4.0f, 2.0f, kCylinderSystem},
        {MrFourCC("box2"), {-3, 0, -1}, {3, 1, 1}, kAIInput, false, 12.0f, 3.0f, kCylinderSystem},
        {MrFourCC("box3"), {-3, 0, -1}, {3, 1, 1}, kNoInput, true, 12.0f, 0.0f, kCylinderSystem},
        {MrFourCC("box4"), {-1, 0, -1}, {1, 2, 1}, kAIInput, true, 4.0f, 1.0f, kSphereSystem},
        {MrFourCC("box5"), {}, {}, kAIInput, false, 0.0f, 0.0f, _GcCollisionFlags(0)}, // no table
    };
    for (const Case& c : cases) {
        McBlockArchiveWriter archive;
        MtAIInfo info;
        info.mFlying = c.flying;
        archive.Add("AIInfo.slb", MrAIInfoImage(info));
        char name[5];
        c.kind.GetText(name);
        if (c.body)
            archive.Add("cylinder.slb", MrCylinderImage(c.low, c.high));
        Write("Data/Characters/" + std::string(name) + ".blk", archive.Bytes());
        McAutoRefPtr<GcCharacter> character = Build(c.kind, c.input, MrFourCC("box0"));
        // Build does not register the character, so the body is set up by hand. It must be made
        // even without a box table; it then just holds neither system.
        character->InitializeCollisionPhysics(kNoIdentifier, nullptr);
        EXPECT_FLOAT_EQ(character->mShadowSpriteDim, c.shadow) << name;
        EXPECT_FLOAT_EQ(character->mMotionSystem->mRadius, c.radius * 0.8f) << name;
        ASSERT_TRUE(character->mCollisionPhysics) << name;
        GcCollisionPhysics& physics = *character->mCollisionPhysics;
        // The body must have the expected system and not the other one. For the row without a
        // table the expected value is 0, which matches neither kind.
        for (_GcCollisionFlags kind : {kCylinderSystem, kSphereSystem})
            EXPECT_EQ(physics.GetCollisionSystem(kind) != nullptr, kind == c.body) << name;
        if (character->mAIController) {
            EXPECT_EQ(character->mAIController->mCollPhys, character->mCollisionPhysics);
        }
    }
}

class StatusEffects : public CharacterConstruction {};

TEST_F(StatusEffects, OnlyTheFirstRunningEffectCountsDown)
{
    struct Case {
        const char* what;
        bool frozen, shaking;
        float time;
        bool frozenAfter, shakingAfter;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Freeze and shake share one timer, and a pass takes 0.02 from it. 0.02 reaches 0 and ends,
    // 0.03 leaves 0.01 and goes on, and NaN fails the comparison, so it keeps running. With both
    // set, the pass belongs to the freeze, and the shake is not touched until the next one.
    const Case cases[] = {
        {"freeze ends past 0", true, false, 0.01f, false, false},
        {"freeze ends at 0", true, false, 0.02f, false, false},
        {"freeze goes on", true, false, 0.03f, true, false},
        {"NaN never ends", true, false, nan, true, false},
        {"shake waits for the freeze", true, true, 0.03f, true, true},
        {"shake ends after the freeze", true, true, 0.01f, false, true},
    };
    for (const Case& c : cases) {
        McAutoRefPtr<GcCharacter> grub = Build(kGrub, kNoInput, MrFourCC("gr10"));
        grub->mIsFrozen = c.frozen;
        grub->mIsShaking = c.shaking;
        grub->mSpecialTime = c.time;
        EXPECT_TRUE(grub->PreProcess(0.0, 0.02));
        EXPECT_EQ(grub->mIsFrozen, c.frozenAfter) << c.what;
        EXPECT_EQ(grub->mIsShaking, c.shakingAfter) << c.what;
        if (c.shakingAfter && !c.frozenAfter) {
            // The shared timer is spent: the shake ends next frame without a move.
            const McPoint3d before = grub->mMoveInterpreter->mPosition;
            grub->PreProcess(0.02, 0.02);
            EXPECT_FALSE(grub->mIsShaking);
            EXPECT_EQ(grub->mMoveInterpreter->mPosition.mX, before.mX);
        }
    }
}

TEST_F(StatusEffects, ShakingJoltsAlongTheGround)
{
    McAutoRefPtr<GcCharacter> grub = Build(kGrub, kNoInput, MrFourCC("gr11"));
    // Set directly because Shake ignores a character that nobody drives. The timer is longer than
    // the step, so the jolt is applied and not ended.
    grub->mIsShaking = true;
    grub->mSpecialTime = 1.0f;
    grub->PreProcess(0.0, 0.02);
    const McPoint3d& p = grub->mMoveInterpreter->mPosition;
    EXPECT_LE(std::fabs(p.mX), 0.5f);
    EXPECT_LE(std::fabs(p.mZ), 0.5f);
    EXPECT_EQ(p.mY, 0.0f);
}

class HitRecorder : public GcEventHandler {
public:
    bool HandleEvent(GcEvent* event) override
    {
        // The event is copied, so the test can read it after the handler returns. The cast is
        // unchecked and holds because the recorder is registered for combat hits alone;
        // registering it for another type would break it.
        hits.push_back(*static_cast<GcCombatHitEvent*>(event));
        return true;
    }
    std::vector<GcCombatHitEvent> hits;
};

TEST_F(StatusEffects, ASpinTurnsAndLiftsThenHitsItselfWithTheHerosDamage)
{
    GrInitEventManager(false);
    const McIdentifier controller{MrFourCC("gr12")};
    HitRecorder recorder;
    GcEventManager::RegisterHandler(&recorder, kCombatHitEventType, controller);
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    GcGame::sRuk = hero;
    // The hero's own damage, and one a glyph has tripled.
    for (const MtUInt16 damage : {MtUInt16(5), MtUInt16(15)}) {
        hero->mRukDamage = damage;
        // One recorder serves both damages, so the first pass's hit has to be cleared before
        // counting.
        recorder.hits.clear();
        McAutoRefPtr<GcCharacter> grub = Build(kGrub, kNoInput, controller);
        grub->mIsSpinning = true;
        grub->mSpinHeight = 2.0f;
        // The first step of 0.5 leaves 0.25 on the timer, lifts by 2 * 0.5 = 1 and turns by half a
        // turn. The second takes the timer below 0, ends the spin and sends one hit.
        grub->mSpecialTime = 0.75f;
        grub->PreProcess(0.0, 0.5);
        EXPECT_FLOAT_EQ(grub->mMoveInterpreter->mPosition.mY, 1.0f);
        // Comparing the cosine accepts half a turn in either direction and ignores whole turns.
        EXPECT_NEAR(std::cos(grub->mMoveInterpreter->mEulerAngles.mY), -1.0f, 1e-5f);
        EXPECT_TRUE(recorder.hits.empty());
        grub->PreProcess(0.5, 0.5);
        EXPECT_FALSE(grub->mIsSpinning);
        ASSERT_EQ(recorder.hits.size(), 1u);
        // Sender and victim are the same character. The force is the hero's damage as it stands
        // when the spin ends, 5 or 15, without further scaling.
        EXPECT_EQ(recorder.hits[0].mEventObject, controller);
        EXPECT_EQ(recorder.hits[0].mObjectCollided, controller);
        EXPECT_EQ(recorder.hits[0].mObjectCollidedType, kCharacter);
        EXPECT_EQ(recorder.hits[0].mCollisionType, kFrontCollision);
        EXPECT_EQ(recorder.hits[0].mForce, damage);
    }
    GcGame::sRuk = nullptr;
    // The recorder is a local object and must be taken off the list before it goes out of scope.
    GcEventManager::RemoveHandler(&recorder);
    GrInitEventManager(true);
}

TEST_F(StatusEffects, AHeldCharacterStandsWhereItsHolderStands)
{
    McAutoRefPtr<GcCharacter> holder = Build(kGrub, kNoInput, MrFourCC("gr13"));
    McAutoRefPtr<GcCharacter> held = Build(kGrub, kNoInput, MrFourCC("gr14"));
    // The link has two ends, and both are set by hand here in place of SetHolder. The held
    // character's own PreProcess then copies place and heading from the holder, so the holder must
    // be moved first.
    holder->mHeldTarget = held;
    held->mHolderObj = holder;
    holder->mMoveInterpreter->SetPosition(McPoint3d(5, 1, 7), false);
    holder->mMoveInterpreter->SetOrientation(90.0f);
    held->PreProcess(0.0, 0.02);
    EXPECT_EQ(held->mMoveInterpreter->mPosition.mX, 5.0f);
    EXPECT_EQ(held->mMoveInterpreter->mPosition.mZ, 7.0f);
    EXPECT_NEAR(held->mMoveInterpreter->mEulerAngles.mY, holder->mMoveInterpreter->mEulerAngles.mY, 1e-5f);
    // Whichever goes first, the other forgets it.
    holder = nullptr;
    // The link does not keep the holder alive: dropping the local reference destroys it, and that
    // must clear this pointer, which the held character's PreProcess would otherwise follow.
    EXPECT_EQ(held->mHolderObj, nullptr);
}

TEST_F(StatusEffects, TheGatedStartersAndTheIceShell)
{
    // The ice shell is filed in this static group, so it has to exist before Freeze. It is emptied
    // and cleared again at the end of the test.
    GcNoLightDirector::sNoLightNode = new McRenderNodeGroup;
    McBlockArchiveWriter archive;
    MtAIInfo benign;
    benign.mBenign = true;
    archive.Add("AIInfo.slb", MrAIInfoImage(benign));
    Write("Data/Characters/beni.blk", archive.Bytes());
    {
        // Neither a character nobody drives nor a benign creature without active spheres reacts.
        McAutoRefPtr<GcCharacter> still = Build(kGrub, kNoInput, MrFourCC("gr15"));
        McAutoRefPtr<GcCharacter> calm = Build(MrFourCC("beni"), kAIInput, MrFourCC("bn02"));
        for (GcCharacter* character : {static_cast<GcCharacter*>(still), static_cast<GcCharacter*>(calm)}) {
            character->Shake(1.0f);
            character->Freeze(1.0f);
            EXPECT_FALSE(character->mIsShaking || character->mIsFrozen);
        }

        McIdentifier id = kNoIdentifier;
        ASSERT_TRUE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, id, nullptr));
        mRegistered.push_back(id);
        auto* grub = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
        grub->Spin(1.0f, 2.0f);
        // A spin that is already running wins: the second call changes neither the time nor the
        // height.
        grub->Spin(5.0f, 9.0f);
        EXPECT_TRUE(grub->mIsSpinning);
        EXPECT_EQ(grub->mSpecialTime, 1.0f);
        EXPECT_EQ(grub->mSpinHeight, 2.0f);

        // Switched on first so that the check after Freeze means something: freezing has to end an
        // attack in progress.
        grub->ActivateAttackCollisions(McIdentifier(0));
        grub->Freeze(2.0f);
        EXPECT_TRUE(grub->mIsFrozen);
        EXPECT_EQ(grub->mSpecialTime, 2.0f);
        EXPECT_EQ(grub->mpModel->mEmissive.mColor.b, 1.0f);
        EXPECT_FALSE(grub->AttackCollisionActive());
        // The shell is filed under a key made from the character's identifier, so several frozen
        // characters can each find and remove their own.
        const McIdentifier shell = GcEventManager::EventKey(id, MrFourCC("frez"));
        EXPECT_NE(GcNoLightDirector::Get(shell, kNoIdentifier), nullptr);

        grub->Shatter();
        EXPECT_FALSE(grub->mIsFrozen);
        EXPECT_EQ(GcNoLightDirector::Get(shell, kNoIdentifier), nullptr);
        EXPECT_EQ(grub->mPainfullySlowDeath, 1.0f);
        // Any value other than the 1 set by Shatter will do. It shows that Kill leaves a death
        // that is already under way alone and does not restart its time.
        grub->mPainfullySlowDeath = 2.0f;
        grub->Kill();
        EXPECT_EQ(grub->mPainfullySlowDeath, 2.0f);
    }
    GcNoLightDirector::ResetNodes();
    GcNoLightDirector::sNoLightNode = nullptr;
}

TEST_F(StatusEffects, ACreatureCarriesTheHeroOnItsRootAndLetsGo)
{
    McIdentifier id = kNoIdentifier;
    ASSERT_TRUE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, id, nullptr));
    mRegistered.push_back(id);
    auto* holder = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
    McAutoRefPtr<GcCharacter> hero = Build(kGrub, kNormalInput, kCont1);
    hero->InitializeCollisionPhysics(kCont1, nullptr);
    ASSERT_TRUE(hero->mCollisionPhysics && hero->mCollisionPhysics->mSystemArray[0]);

    // No object has this identifier, so the call must leave the hero free.
    hero->SetHolder(MrFourCC("none"), kNoIdentifier, McIdentifier(0));
    EXPECT_EQ(hero->mHolderObj, nullptr);
    hero->ReleaseHolder(); // not held: nothing

    holder->mMoveInterpreter->SetPosition(McPoint3d(3, 0, 4), false);
    holder->PreProcess(0.0, 0.02); // its AI's first step starts it on its patrol
    // Puts the AI in a state other than idle, so that the return to idle after the release can be
    // told from never having changed.
    holder->AIWatchTarget();
    ASSERT_EQ(holder->mAIController->mState, GcCharacterAIController::kWatch);
    hero->SetHolder(id, kNoIdentifier, McIdentifier(0));
    ASSERT_EQ(hero->mHolderObj, holder);
    // The hero points straight into the holder's matrix list and thus follows its root bone
    // without copying. The list must not be resized while someone is carried.
    EXPECT_EQ(hero->mHolderMatrix,
              &holder->mMatrixList[holder->GetBoneIndex(MrHashString(McFixedStringTemplate<8>("root")))]);
    EXPECT_EQ(holder->mHeldTarget, hero);
    EXPECT_EQ(hero->mMoveInterpreter->mPosition.mX, 3.0f);
    // While it carries someone, the holder is taken from AI to normal input and gets the stronger
    // gravity. ReleaseHolder has to undo both, which is checked further down.
    EXPECT_EQ(holder->GetInputState(), kNormalInput);
    EXPECT_EQ(holder->mMotionSystem->mLocalGravity, 60.8f);
    EXPECT_TRUE(hero->mMoveInterpreter->IgnoreCollisionsWith(id, kCharacter));
    GcMotionSystem& motion = *hero->mMotionSystem;
    EXPECT_EQ(motion.mMS_Flags, 0u) << "carried, it does not move by itself";
    // Friction, radius, timer and split animation are wiped here so that the values found after
    // the release must have been set by ReleaseHolder and are not left over from construction.
    motion.mFriction = motion.mRadius = 0.0f;
    motion.mTimerLength = 0.0;
    hero->mMoveInterpreter->mSplitAnimationID = kNoAnimation;

    hero->ReleaseHolder();
    // It moves by itself again, as a moveable of its body's size, and goes back to its first move.
    using MS = GcMotionSystem;
    const MtULong moving = MS::kActive | MS::kMayFall;
    // The mask also includes the two flags that must be off; comparing with the moving flags alone
    // checks both sides at once and ignores the remaining bits.
    EXPECT_EQ(motion.mMS_Flags & (moving | MS::kMayRoll | MS::kKeepOrientation), moving)
        << "falls, neither rolls nor slides";
    EXPECT_EQ(motion.mFriction, 0.8f);
    const float body = hero->mCollisionPhysics->mSystemArray[0]->mCollisionObject->mRadius;
    // A body radius of 0 would make the next comparison pass with the 0 set above, so it is ruled
    // out first.
    ASSERT_GT(body, 0.0f);
    EXPECT_EQ(motion.mRadius, body * 0.8f);
    EXPECT_EQ(motion.mTimerLength, 30.0);
    EXPECT_EQ(hero->mMoveInterpreter->mSplitAnimationID, hero->mMoveInterpreter->mForceableAnims[0]);
    EXPECT_EQ(hero->mMoveInterpreter->mSplitTime, -1.0);
    EXPECT_EQ(hero->mHolderObj, nullptr);
    EXPECT_EQ(hero->mHolderMatrix, nullptr);
    EXPECT_EQ(holder->mHeldTarget, nullptr);
    EXPECT_EQ(holder->GetInputState(), kAIInput);
    EXPECT_EQ(holder->mMotionSystem->mLocalGravity, 9.8f);
    EXPECT_FALSE(hero->mMoveInterpreter->IgnoreCollisionsWith(id, kCharacter));
    // Its AI starts over from idle rather than from the watch it was in.
    EXPECT_EQ(holder->mAIController->mState, GcCharacterAIController::kIdle);
    holder->PreProcess(0.0, 0.02);
    // Checked again after a frame, because a watch that was only put off would come back on the
    // AI's next step.
    EXPECT_EQ(holder->mAIController->mState, GcCharacterAIController::kIdle);
}

} // namespace
