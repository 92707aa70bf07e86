// Moveable world objects: the animation table, the object move interpreter, construction, the
// frame update, shaking and the script class, and one object dropped through the object group
// onto a floor.
#include "Object/Moveables/GfMoveableObj.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfObjAnimLoader.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "base/MfError.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSISystem.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/support/GfMotionWorld.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

McIdentifier Id(const char (&text)[5])
{
    return McIdentifier(MrFourCC(text));
}

// Builds an animation table by hand: an identifier, the real count, then a vector header whose
// count is the caller's claim, followed by the animation identifiers. Passing a claim larger than
// anims.size() gives a table that promises more than its bytes hold.
std::vector<MtUInt8> AnimTable(const std::vector<MtULong>& anims, MtULong claimed)
{
    McSLKImageBuilder image;
    image.PutU32(MrFourCC("rock"));
    image.PutU32(MtULong(anims.size()));
    const MtULong vector = image.PutVector(claimed, 0);
    // The header's second word gets the image's present size, which is where the loop below puts
    // the first identifier. Patched any later, it would point past the start of the data.
    image.SetU32(vector + 4, image.Size());
    for (MtULong anim : anims)
        image.PutU32(anim);
    return image.Bytes();
}

// Mounts a scratch directory with an obj folder for table files, and keeps a script log whose
// events the tests compare with the exact list they expect.
class MoveableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.Mount("quarvine-moveable"));
        std::filesystem::create_directories(mRoot / "obj");
    }
    void TearDown() override
    {
        // A shown object also became a candidate target; neither outlives the test.
        GcAreaDirector::ResetNodes();
        GcCandidateTargetsArray::ClearTargetsArray();
        mRoot.Release();
    }
    void Write(const std::string& name, const std::vector<MtUInt8>& bytes)
    {
        std::ofstream(mRoot / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The table is looked up in the constructor, so a test must write its file before calling
    // this; without the file mObjAnims is null.
    McAutoRefPtr<GcObjectMoveInterpreter> Interpreter(const char* table)
    {
        McFixedStringTemplate<64> path(table);
        McFixedStringTemplate<32> name("rock");
        return new GcObjectMoveInterpreter("Root/obj/anim/", path, name, kNoIdentifier, Id("rock"));
    }

    McScratchRoot mRoot;
    MoveScriptLog mLog;
};

TEST_F(MoveableTest, TheAnimationTableReadsItsRecordsInOrderAndRefusesCountsPastItsBytes)
{
    Write("obj/rock.slb", AnimTable({MrFourCC("spin"), MrFourCC("drop"), MrFourCC("roll")}, 3));
    const McAutoRefPtr<GcObjAnimLoader> table = GcObjAnimLoader::GetSLKFile("Root/obj/rock.slb");
    EXPECT_EQ(table->GetSize(), 3u);
    EXPECT_EQ(table->GetAnimID(0), Id("spin"));
    EXPECT_EQ(table->GetAnimID(2), Id("roll"));
    // Both the first index past the end and the largest possible one answer with no identifier
    // instead of reading beyond the records.
    EXPECT_EQ(table->GetAnimID(3), kNoIdentifier);
    EXPECT_EQ(table->GetAnimID(0xFFFFFFFF), kNoIdentifier);

    // Three claims over three real records: 4 is one too many, 0x40000001 times 4 bytes wraps to 4
    // in 32 bits and would slip past a check on the product, and 0xFFFFFFFF is the largest count.
    for (MtULong claimed : {4u, 0x40000001u, 0xFFFFFFFFu}) {
        Write("obj/bad.slb", AnimTable({MrFourCC("spin"), MrFourCC("drop"), MrFourCC("roll")}, claimed));
        try {
            GcObjAnimLoader::GetSLKFile("Root/obj/bad.slb");
            ADD_FAILURE() << claimed << " records were accepted";
        } catch (const McCatchMessage& error) {
            EXPECT_EQ(error.mError, kFileBad);
        }
    }
}

TEST_F(MoveableTest, TheInterpreterArmsItsFirstAnimationAndReportsEachEndOnce)
{
    Write("obj/rock.slb", AnimTable({MrFourCC("spin"), MrFourCC("drop")}, 2));
    const McAutoRefPtr<GcObjectMoveInterpreter> mover = Interpreter("Root/obj/rock.slb");
    EXPECT_EQ(mover->mObjID, Id("rock"));
    // Loading arms the first record, spin, and turns the default response on before anything has
    // been asked to play.
    mover->LoadAnims();
    EXPECT_EQ(mover->mCurAnimID, Id("spin"));
    EXPECT_TRUE(mover->mHasDefaultResponse);

    mover->SetDefault(Id("drop"), false);
    mover->PlayDefault(true);
    EXPECT_EQ(mover->mCurAnimID, Id("drop"));
    mover->PlayDefault(true);
    EXPECT_TRUE(mover->Process(0.0, 0.01, nullptr));
    // The player was never started, so it still reports done: each end is heard once.
    mover->Play(Id("spin"), false);
    EXPECT_TRUE(mover->Process(0.01, 0.01, nullptr));
    EXPECT_FALSE(mover->Process(0.02, 0.01, nullptr));
    // Two ends were heard, each logged with the object's identifier. The repeated PlayDefault and
    // the third Process add no entry.
    const std::vector<std::pair<MtLong, MtLong>> expected = {{10, MtLong(MrFourCC("rock"))},
                                                             {11, MtLong(MrFourCC("rock"))}};
    EXPECT_EQ(MoveScriptLog::Events(), expected);
}

TEST_F(MoveableTest, WithoutATableTheInterpreterPlaysNothingButStillMovesAndHandsOverOnce)
{
    const McAutoRefPtr<GcObjectMoveInterpreter> mover = Interpreter("Root/obj/none.slb");
    EXPECT_EQ(static_cast<GcObjAnimLoader*>(mover->mObjAnims), nullptr);
    mover->LoadAnims();
    mover->Play(Id("spin"), false);
    EXPECT_FALSE(mover->Process(0.0, 0.01, nullptr));

    // true moves the object but not its anchor. The next call moves x from 1 to 2, and the anchor
    // gains that difference: 0 + 1 = 1, not the new position 2.
    mover->SetPosition({1, 2, 3}, true);
    EXPECT_EQ(mover->mObjPosition.mX, 0.0f) << "a kept anchor stays";
    mover->SetPosition({2, 2, 3}, false);
    EXPECT_EQ(mover->mObjPosition.mX, 1.0f) << "the anchor follows by the displacement";
    EXPECT_EQ(mover->mMotion.mX, 1.0f);

    // Along the way the object stands at the start plus the move times the time's fraction;
    // before the start it stays.
    mover->Interpolate({6, 2, 3}, 2.0);
    // Interpolate stamps the start time itself, so the times in the table are counted from that
    // stamp. The move from x = 2 to 6 takes 2 seconds: at 0.5 a quarter is done, 2 + 4 * 0.25 = 3.
    const double start = mover->mInterpStart.mTime;
    const struct {
        double at;
        float x;
    } along[] = {{-0.5, 2.0f}, {0.5, 3.0f}, {1.0, 4.0f}, {1.5, 5.0f}};
    for (const auto& a : along) {
        // Process returns true here although no animation exists, because the object is still on
        // its way.
        EXPECT_TRUE(mover->Process(start + a.at, 0.01, nullptr));
        EXPECT_NEAR(mover->mPosition.mX, a.x, 1e-5f) << a.at;
        EXPECT_EQ(mover->mPosition.mZ, 3.0f);
    }
    EXPECT_TRUE(MoveScriptLog::Events().empty());
    EXPECT_TRUE(mover->mInterpObj);

    // With a duration of 0 there is no fraction to work out: the first Process, at the start time
    // itself, puts the object on its target, ends the move and reports it.
    mover->Interpolate({2, 2, 13}, 0.0);
    EXPECT_TRUE(mover->Process(mover->mInterpStart.mTime, 0.01, nullptr));
    EXPECT_EQ(mover->mPosition.mZ, 13.0f);
    EXPECT_FALSE(mover->mInterpObj);
    ASSERT_EQ(MoveScriptLog::Events().size(), 1u);
    EXPECT_EQ(MoveScriptLog::Events()[0].first, 12);

    mover->SetMotionSystemPosition({4, 0, 0});
    // Reading hands the position over and clears it, so the second read finds 0 and one
    // displacement is not handed out twice.
    EXPECT_EQ(mover->GetMotionSystemPosition().mX, 4.0f);
    EXPECT_EQ(mover->GetMotionSystemPosition().mX, 0.0f);
}

TEST_F(MoveableTest, ConstructionNamesTheObjectByItsIdentifierAndItsKindByTheModelName)
{
    // 0x726F3030 spells "ro00", which becomes the object's name, while the four letters of the
    // model name give mBaseObjID. Two rocks can thus share a kind and keep separate names.
    const McAutoRefPtr<GcMoveableObj> rock =
        new GcMoveableObj("rock", McIdentifier(0x726F3030), kNoIdentifier, "Root/obj");
    EXPECT_STREQ(rock->mName.c_str(), "ro00");
    EXPECT_EQ(rock->mBaseObjID, Id("rock"));
    // The object's own key is made from the identifier and the area together, so the same
    // identifier in another area gives another key.
    EXPECT_EQ(rock->mID, McIdentifier(GcEventManager::EventKey(McIdentifier(0x726F3030), kNoIdentifier)));
    EXPECT_EQ(rock->mMoveInterpreter->mFrontResponse, kNoResponse);
    EXPECT_TRUE(rock->mMoveInterpreter->mIgnoreAllCollisions);

    const McAutoRefPtr<GcMoveableObj> home = new GcMoveableObj("rock", Id("rock"), Id("are1"), "Root/obj");
    // The fixed values here and in the next check pin down how the key is calculated: "rock" gives
    // one key with the area "are1" and another with no area.
    EXPECT_EQ(home->mID, McIdentifier(0xBDC6EF7E));
    EXPECT_EQ(McIdentifier(GcEventManager::EventKey(Id("rock"), kNoIdentifier)), McIdentifier(0x04750A69));
    // A model name of three letters makes no four-character code, so the kind is all ones.
    EXPECT_EQ(McAutoRefPtr<GcMoveableObj>(new GcMoveableObj("box", Id("box1")))->mBaseObjID,
              McIdentifier(0xFFFFFFFF));

    const McAutoRefPtr<GcMoveableObj> boulder =
        new GcMoveableObj("lbld", Id("lbld"), kNoIdentifier, "Root/obj");
    // The model name "lbld" alone brings a throwing top response and bounce, with no setup call
    // after construction.
    EXPECT_EQ(boulder->mMoveInterpreter->mTopResponse, kThrowObject);
    EXPECT_TRUE(boulder->mMotionSystem->mMS_Flags & GcMotionSystem::kBounce);

    try {
        // The constructor itself must refuse the name, and it does so by throwing, so no half-made
        // object reaches the caller.
        GcMoveableObj("rocks", Id("rock"), kNoIdentifier, "Root/obj");
        ADD_FAILURE() << "a five-character model name was accepted";
    } catch (const McCatchMessage& error) {
        EXPECT_EQ(error.mError, kOutOfRange);
    }
}

TEST_F(MoveableTest, AnimateScalesTurnsAndPlacesTheUprightModel)
{
    const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"), kNoIdentifier, "Root/obj");
    rock->mMoveInterpreter->mScale = 2.0f;
    // The angle is in degrees. A quarter turn about y carries the model's x axis onto -z, and the
    // scale of 2 stretches it to -2.
    rock->mMoveInterpreter->SetOrientation(McPoint3d(0, 90, 0));
    rock->mMoveInterpreter->SetPosition({10, 0, 0}, false);
    rock->Animate(0.0, 0.01);
    const McFastMatrix& m = rock->mMatrix;
    // The model's x axis (first row) ends along -z, twice as long; its origin at the position.
    EXPECT_NEAR(m._11, 0.0f, 1e-5f);
    EXPECT_NEAR(m._13, -2.0f, 1e-5f);
    // The scale leaves the translation alone, otherwise this would be 20.
    EXPECT_EQ(m._41, 10.0f);
    // The model's z axis (third row) points up.
    EXPECT_NEAR(m._32, 2.0f, 1e-5f);
}

TEST_F(MoveableTest, AFadeEndsOnTheFramePastItsBoundWithOneEvent)
{
    const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"));
    // The first frame adds 2.0 * 0.25 to 0.5 and lands exactly on 1.0. The second would reach 1.5;
    // it is held at 1.0, clears the speed and sends the event, and the third then finds no fade to
    // run.
    rock->mTrans = 0.5f;
    rock->mFadeSpeed = 2.0f;
    rock->Process(0.0, 0.25);
    EXPECT_EQ(rock->mTrans, 1.0f);
    EXPECT_EQ(rock->mFadeSpeed, 2.0f) << "reaching the bound does not end the fade";
    rock->Process(0.25, 0.25);
    rock->Process(0.5, 0.25);
    EXPECT_EQ(rock->mTrans, 1.0f);
    EXPECT_EQ(rock->mFadeSpeed, 0.0f);
    const std::vector<std::pair<MtLong, MtLong>> expected = {{35, MtLong(MrFourCC("rock"))}};
    EXPECT_EQ(MoveScriptLog::Events(), expected);
}

TEST_F(MoveableTest, AShakeObjectTouchedFallsOnTimeTellsTheScriptOnceAndHidesBelowItsKillHeight)
{
    const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"));
    rock->mMoveInterpreter->SetPosition({0, 5, 0}, false);
    rock->SetAsShakeObj();
    rock->ProcessShaking(0.0, 0.5);
    EXPECT_EQ(rock->mShakeState, GcMoveableObj::Shake_Still) << "nothing happens until a touch";
    // Puts the object by hand into the state a touch would give it. The time to fall of 1.0 is
    // used up by two calls of 0.5, so the first must leave it shaking and the second must drop it.
    rock->mShakeState = GcMoveableObj::Shake_Shaking;
    rock->mShakeTimeToFall = 1.0;
    rock->ProcessShaking(0.123, 0.5);
    EXPECT_EQ(rock->mShakeState, GcMoveableObj::Shake_Shaking);
    // The tilt is checked as a range, from -3 up to -3/1024 or about -0.003, which also rules out
    // a tilt of exactly zero.
    EXPECT_LE(rock->mMotionSystem->mOrientation.mX, -3.0f / 1024.0f) << "tilts are never positive";
    EXPECT_GE(rock->mMotionSystem->mOrientation.mX, -3.0f);
    rock->ProcessShaking(0.623, 0.5);
    EXPECT_EQ(rock->mShakeState, GcMoveableObj::Shake_Falling);
    EXPECT_TRUE(rock->mMotionSystem->mMS_Flags & GcMotionSystem::kActive);
    // ProcessShaking alone has not moved the object, which still stands at y = 5, so this is the
    // equal case.
    rock->mShakeKillHeight = 5.0f;
    rock->ProcessShaking(1.0, 0.5);
    EXPECT_EQ(rock->mShakeState, GcMoveableObj::Shake_NA) << "a height equal to the kill height hides";
    const std::vector<std::pair<MtLong, MtLong>> expected = {{48, 1}};
    EXPECT_EQ(MoveScriptLog::Events(), expected);
}

TEST_F(MoveableTest, AShownObjectTheScriptSetsMovingFallsThroughTheObjectGroupAndLandsOnTheFloor)
{
    MotionWorld world;
    GcBAGroup group;
    GcAreaDirector::sNearestNode = new McRenderNodeGroup;
    McIdentifier id;
    ASSERT_TRUE(GcAreaDirector::AddMoveableObj("crat", Id("crat"), kNoIdentifier, "Root/obj", id));
    auto* crate = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
    ASSERT_NE(crate, nullptr);
    // The box reaches 1 in each direction, which is why the crate should come to rest with its
    // centre at y = 1.
    crate->InitializeCollisionPhysics({-1, -1, -1}, {1, 1, 1}, id, kNoIdentifier, 0x400, "Root/obj");
    // The interpreter and the motion system each keep a position of their own, so the start has to
    // be given to both.
    crate->mMoveInterpreter->SetPosition({0, 6, 5}, false);
    crate->mMotionSystem->SetObjLoc({0, 6, 5});
    crate->ShowObject();
    // The group is counted only after GetNearest has run, for the second show as for the first, so
    // a duplicate entry would appear by then.
    GcAreaDirector::GetNearest({0, 6, 5});
    ASSERT_EQ(GcBAGroup::Objects()->size(), 1u);
    crate->ShowObject();
    GcAreaDirector::GetNearest({0, 6, 5});
    EXPECT_EQ(GcBAGroup::Objects()->size(), 1u) << "a second show changes nothing";

    crate->SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
    crate->SetVelocity(2.0f, 0.0f, 0.0f);
    double time = 0.0;
    // 600 frames of a sixtieth make ten seconds, ample for a drop of 5 units from y = 6 to rest at
    // 1.
    for (int frame = 0; frame < 600; ++frame, time += 1.0 / 60)
        group.Process(time, 1.0 / 60);
    const McPoint3d& at = crate->mMoveInterpreter->mPosition;
    EXPECT_GT(at.mX, 0.5f) << "the velocity moved it";
    EXPECT_NEAR(at.mY, 1.0f, 0.2f) << "it rests on the floor at its radius";

    // Unlike showing, hiding is checked with no GetNearest in between: the group must be empty at
    // once.
    crate->HideObject();
    EXPECT_TRUE(GcBAGroup::Objects()->empty());
}

TEST_F(MoveableTest, ShownObjectsLeaveTheObjectGroupWhenTheDirectorLetsThemGo)
{
    GcAreaDirector::sNearestNode = new McRenderNodeGroup;
    McIdentifier id;
    ASSERT_TRUE(GcAreaDirector::AddMoveableObj("crat", Id("crat"), kNoIdentifier, "Root/obj", id));
    GcAreaDirector::Show(id, kNoIdentifier);
    GcAreaDirector::GetNearest(McPoint3d());
    ASSERT_EQ(GcBAGroup::Objects()->size(), 1u);
    // ResetNodes lets the director's objects go without a call to HideObject from the test, so
    // leaving the group must follow from the release itself.
    GcAreaDirector::ResetNodes();
    EXPECT_TRUE(GcBAGroup::Objects()->empty()) << "the group would run a released object";
    GcBAGroup::ResetNodes();
    GcCandidateTargetsArray::ResetNodes();
    // sNearestNode is static, so the test puts it back for whichever test runs next.
    GcAreaDirector::sNearestNode = nullptr;
}

// Returns the native registered for the class under this name, or null if there is none. The
// handle in the result also gives the method's place in the table, which one test below compares.
const McOSISystem::RegisteredFunction* Find(const char* method)
{
    return GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(method),
                                             McOSISystem::GetToken("GcMoveableObj"));
}

// The scripts' word for an object is its address and carries no reference, so the caller must keep
// the object alive for as long as the call runs.
MtOSIWord Word(const void* object)
{
    return MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
}

// Copies the bits rather than the value: 1.0f becomes 0x3F800000, not 1.
MtOSIWord Float(float value)
{
    return std::bit_cast<MtULong>(value);
}

// Calls a native directly, with no machine around it, so neither argument counts nor types are
// checked here. words starts with the object and may hold at most kOSIMaxArguments entries.
McOSIVariant Call(const char* method, std::initializer_list<MtOSIWord> words)
{
    const auto* function = Find(method);
    EXPECT_NE(function, nullptr) << method;
    if (!function)
        return {};
    // The native receives ten words whatever its own count; those the caller leaves out are zero.
    MtOSIWord a[kOSIMaxArguments] = {};
    std::copy(words.begin(), words.end(), a);
    return function->mFunction(nullptr, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

TEST(MoveableScript, RegistrationsCarryTheCountsAndTypesScriptsWereCompiledAgainst)
{
    GrLinkMoveableObjScript();
    const struct {
        const char* name;
        // Both counts include the object itself, so "Play" with 2 and 3 needs one integer after it
        // and accepts a second.
        MtUInt8 min, max;
        const char* types; // after the object: F float, I integer
    } methods[] = {
        {"Play", 2, 3, "II"},
        {"SetDefault", 2, 3, "II"},
        {"Stop", 1, 1, ""},
        {"SetPosition", 4, 4, "FFF"},
        {"SetSlideTimer", 5, 7, "FFFFIF"},
        {"SetScale", 2, 2, "F"},
        {"SetCharacterResponses", 4, 4, "III"},
        {"Interpolate", 5, 5, "FFFF"},
        {"SetupMoveable", 5, 7, "FFIIIF"},
        {"EnableCollisions", 2, 2, "I"},
        {"FadeIn", 2, 2, "F"},
        {"SetDefaultBox", 7, 7, "FFFFFF"},
        {"SetCrushFlags", 7, 7, "IIIIII"},
        {"MoveBBoxSides", 7, 7, "FFFFFF"},
        {"SetDig", 2, 2, "I"},
        {"InitTargetMorph", 3, 3, "SS"},
        {"SetConvergeTarget", 4, 4, "FFF"},
        {"SetConvergeModel", 2, 2, "I"},
        {"SetNudgeTarget", 4, 4, "FFF"},
        {"ChaseRuk", 2, 2, "F"},
        {"SetPushParams", 4, 4, "FFF"},
        {"SetHitVelocity", 3, 3, "II"},
        {"SetFriction", 2, 2, "F"},
        {"SetProjDur", 2, 2, "F"},
        {"ThrowProjectile", 5, 5, "IFFF"},
        {"SetProjectileOffset", 4, 4, "FFF"},
        {"SetProjBoneOffset", 2, 2, "S"},
        {"SetTargetRuk", 2, 2, "I"},
        {"SetShrinkable", 2, 2, "I"},
        {"HasObjectConverged", 1, 1, ""},
        {"SetMyTargetingFlags", 2, 2, "I"},
        {"ClearMyTargetingFlags", 2, 2, "I"},
    };
    const MtUInt16 self = GetVariantType<GcMoveableObj*>::GetIt();
    for (const auto& m : methods) {
        const auto* f = Find(m.name);
        ASSERT_NE(f, nullptr) << m.name;
        EXPECT_EQ(f->mMinArgs, m.min) << m.name;
        EXPECT_EQ(f->mMaxArgs, m.max) << m.name;
        EXPECT_EQ(f->mArgTypes[0], self) << m.name;
        const std::string types = m.types;
        // Slot 0 is the object, so slot i belongs to letter i - 1. Slots after the last letter
        // must say nothing: for SetPosition 1 to 3 are floats and 4 onward are empty.
        for (std::size_t i = 1; i < kOSIMaxArguments; ++i) {
            const MtUInt16 expected = i > types.size()      ? kOSINothing
                                      : types[i - 1] == 'F' ? kOSIFloat
                                      : types[i - 1] == 'S' ? kOSIString
                                                            : kOSIInteger;
            EXPECT_EQ(f->mArgTypes[i], expected) << m.name << " " << i;
        }
    }
    // Compiled scripts know the methods by their place: 94 rows in one run, the targeting pair
    // between the ignore list and the main system.
    const auto place = [](const char* name) { return MtLong(Find(name)->mHandle - Find("Create")->mHandle); };
    // Places count from "Create" at 0, so 93 is the last of the 94. A method inserted or moved
    // would shift those after it, and compiled scripts would then call the wrong native.
    EXPECT_EQ(place("InitTargetMorph"), 93);
    EXPECT_EQ(place("RemoveIgnoreCollisionsWith"), 66);
    EXPECT_EQ(place("SetMyTargetingFlags"), 67);
    EXPECT_EQ(place("ClearMyTargetingFlags"), 68);
    EXPECT_EQ(place("ChangeMainSystem"), 69);
    const auto* create = Find("Create");
    ASSERT_NE(create, nullptr);
    // Three arguments are enough, but the fourth slot is typed too, so a script may add an
    // integer.
    EXPECT_EQ(create->mMinArgs, 3);
    EXPECT_EQ(create->mArgTypes[0], kOSIString);
    EXPECT_EQ(create->mArgTypes[3], kOSIInteger);
}

TEST(MoveableScript, TheTargetingPairChangesTheLow16FilterBitsOfTheShownObjectsCandidate)
{
    GrLinkMoveableObjScript();
    const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"));
    ASSERT_TRUE(GcAreaDirector::Add(rock, Id("rock")));
    const MtOSIWord self = Word(rock);
    EXPECT_EQ(Call("SetMyTargetingFlags", {self, 1}).AsInteger(), -1) << "not shown, no candidate";
    GcAreaDirector::sNearestNode = new McRenderNodeGroup;
    rock->ShowObject();
    // Bit 16 is dropped: 0x10006 leaves 0x6. Clearing 0x10002 then takes out 0x2 and leaves 0x4.
    EXPECT_EQ(Call("SetMyTargetingFlags", {self, 0x10006}).AsInteger(), 0);
    // The reference is to the stored record, so the change made by the next call shows through it.
    // It must not be read after HideObject takes the record away.
    const GcTargetObject& record = GcCandidateTargetsArray::GetArrayPtr()->front();
    EXPECT_EQ(record.mFilterFlags, 0x6u);
    EXPECT_EQ(Call("ClearMyTargetingFlags", {self, 0x10002}).AsInteger(), 0);
    EXPECT_EQ(record.mFilterFlags, 0x4u);
    rock->HideObject();
    EXPECT_EQ(Call("ClearMyTargetingFlags", {self, 4}).AsInteger(), -1);
    GcAreaDirector::ResetNodes();
    GcAreaDirector::sNearestNode = nullptr;
}

TEST(MoveableScript, NativesReachTheObjectAndItsPartsAndAnEmptyHandleAnswersZero)
{
    GrLinkMoveableObjScript();
    const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"));
    const MtOSIWord self = Word(rock);
    Call("SetPosition", {self, Float(1), Float(2), Float(3)});
    EXPECT_EQ(Call("GetY", {self}).AsFloat(), 2.0f);
    // The script's position goes to the motion system as well as to the interpreter, so that both
    // hold the same place.
    EXPECT_EQ(rock->mMotionSystem->mNewLoc.mZ, 3.0f);
    Call("SetVelocity", {self, Float(4), Float(5), Float(6)});
    EXPECT_EQ(Call("GetVelocityX", {self}).AsFloat(), 4.0f);
    EXPECT_EQ(Call("GetVelocityY", {self}).AsFloat(), 5.0f);
    EXPECT_EQ(Call("GetVelocityZ", {self}).AsFloat(), 6.0f);
    Call("SetScale", {self, Float(2)});
    EXPECT_EQ(rock->mMoveInterpreter->mScale, 2.0f);
    EXPECT_EQ(Call("GetScale", {self}).AsFloat(), 2.0f);
    // Three different responses are passed, so the getter shows that the second argument is the
    // one for the top.
    Call("SetCharacterResponses", {self, kPushBack, kMoveObject, kThrowBack});
    EXPECT_EQ(Call("GetCharacterTopResponse", {self}).AsInteger(), kMoveObject);
    Call("SetupMoveable", {self, Float(1), Float(0.5f), 1, 0, 0});
    EXPECT_TRUE(rock->mMotionSystem->mMS_Flags & GcMotionSystem::kActive);
    // Every motion flag goes, including the kActive that SetupMoveable has just set.
    Call("SetupStationary", {self});
    EXPECT_EQ(rock->mMotionSystem->mMS_Flags, 0u);
    Call("SetDig", {self, 0});
    EXPECT_TRUE(rock->mDigMe);

    // Fades: a rate that reaches the end in the given time; no time ends it on the next frame.
    rock->mTrans = 0.5f;
    Call("FadeIn", {self, Float(2)});
    // Half the range is left and 2 seconds are given: (1 - 0.5) / 2 = 0.25 per second.
    EXPECT_EQ(rock->mFadeSpeed, 0.25f);
    EXPECT_FALSE(rock->mAdFade);
    // A time of 0 gives no rate to divide out, so the fade has to be over after a single frame,
    // even one of 0.01 seconds.
    Call("FadeOut", {self, Float(0)});
    rock->Process(0.0, 0.01);
    EXPECT_EQ(rock->mTrans, 0.0f);
    EXPECT_EQ(rock->mFadeSpeed, 0.0f);
    Call("FadeIn", {self, Float(2)});
    Call("SetTransparency", {self, Float(0.75f)});
    EXPECT_EQ(rock->mFadeSpeed, 0.0f) << "a set transparency stops the fade";
    EXPECT_EQ(Call("GetTransparency", {self}).AsFloat(), 0.75f);

    // What "Create" hands back: an object without parts, whose methods do nothing; for "dumy"
    // nothing is added to the area.
    const McAutoRefPtr<GcMoveableObj> empty = new GcMoveableObj("dumy", "Root/obj", "rock", 0x400);
    EXPECT_EQ(GcAreaDirector::Get(Id("dumy")), nullptr);
    // With no interpreter in the object, the natives called below have to notice the absent part
    // before using it.
    EXPECT_EQ(static_cast<GcObjectMoveInterpreter*>(empty->mMoveInterpreter), nullptr);
    const MtOSIWord husk = Word(empty);
    for (const char* method :
         {"Stop", "SetTweakable", "ShowObject", "HideObject", "ShakeReset", "SetAsShakeObj"})
        Call(method, {husk});
    Call("SetPosition", {husk, Float(1), Float(2), Float(3)});
    Call("EnableCollisions", {husk, 0});
    Call("MoveBBoxSides", {husk, Float(1), 0, 0, 0, 0, 0});
    // With nothing to ask, each getter has a fixed answer: 0 for the position and for IsPlaying,
    // and 0x3F3F3F3F, four question marks, for the animation identifier.
    EXPECT_EQ(Call("GetX", {husk}).AsFloat(), 0.0f);
    EXPECT_EQ(Call("GetAnimID", {husk}).AsInteger(), MtLong(0x3F3F3F3F));
    EXPECT_EQ(Call("IsPlaying", {husk}).AsInteger(), 0);
}

TEST(MoveableScript, CollisionSwitchesTakeTheLowByteOfTheKind)
{
    GrLinkMoveableObjScript();
    const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"));
    rock->mCollisionPhysics = new GcCollisionPhysics(rock->mMoveInterpreter);
    rock->mCollisionPhysics->Init(kMoveableObj, Id("rock"), {-1, 0, -1}, {1, 2, 1}, kCreateCylinder, nullptr);
    GcCollisionSystem& body = *rock->mCollisionPhysics->mSystemArray[0];
    const MtOSIWord self = Word(rock);
    struct Case {
        MtULong kind;
        bool reached; // the cylinder, the object's only system
    };
    // 0x100 and 0x1FF cut to their low byte become 0 and 0xFF, and both of those reach the
    // cylinder. 0x101 becomes 1 and reaches it as well, while 0x02 and kAttackSystem name kinds
    // this object lacks.
    const Case cases[] = {
        {0, true},     {0xFF, true},           {0x100, true}, {0x1FF, true}, {kCylinderSystem, true},
        {0x101, true}, {kAttackSystem, false}, {0x02, false},
    };
    for (const Case& c : cases) {
        // The switch is set the opposite way before each call, so a kind that misses leaves it
        // visibly unchanged.
        body.mEnabled = false;
        Call("EnableCollisions", {self, MtOSIWord(c.kind)});
        EXPECT_EQ(body.mEnabled, c.reached) << "on, kind " << c.kind;
        body.mEnabled = true;
        Call("DisableCollisions", {self, MtOSIWord(c.kind)});
        EXPECT_EQ(body.mEnabled, !c.reached) << "off, kind " << c.kind;
    }
}

// A script that steers an object it is handed: converge, nudge and chase, throws and timed
// motion, the push settings and the switches.
constexpr const char* kSteering = R"(
.function Converge 1
    GetVariableValue 0
    PushConstantf32 1.0
    PushConstantf32 2.0
    PushConstantf32 3.0
    CallGameFunction "GcMoveableObj" "SetConvergeTarget" 4
    GetVariableValue 0
    CallGameFunction "GcMoveableObj" "HasObjectConverged" 1
    Return
.function Converged 1
    GetVariableValue 0
    CallGameFunction "GcMoveableObj" "HasObjectConverged" 1
    Return
.function Nudge 1
    GetVariableValue 0
    PushConstantf32 4.0
    PushConstantf32 5.0
    PushConstantf32 2.0
    CallGameFunction "GcMoveableObj" "SetNudgeTarget" 4
    Return
.function Chase 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "GcMoveableObj" "ChaseRuk" 2
    Return
.function Settings 1
    GetVariableValue 0
    PushConstantf32 0.1
    PushConstantf32 0.2
    PushConstantf32 1.1
    CallGameFunction "GcMoveableObj" "SetPushParams" 4
    GetVariableValue 0
    PushConstantf32 0.5
    CallGameFunction "GcMoveableObj" "SetFriction" 2
    GetVariableValue 0
    PushConstantf32 2.0
    CallGameFunction "GcMoveableObj" "SetProjDur" 2
    GetVariableValue 0
    PushConstanti32 256
    CallGameFunction "GcMoveableObj" "SetTargetRuk" 2
    GetVariableValue 0
    PushConstanti32 1
    CallGameFunction "GcMoveableObj" "SetShrinkable" 2
    GetVariableValue 0
    PushConstantString "Bip01_Head"
    CallGameFunction "GcMoveableObj" "SetProjBoneOffset" 2
    Return
.function Throw 2
    GetVariableValue 0
    PushConstantf32 0.0
    PushConstantf32 0.0
    PushConstantf32 0.0
    CallGameFunction "GcMoveableObj" "SetProjectileOffset" 4
    GetVariableValue 0
    GetVariableValue 1
    PushConstantf32 20.0
    PushConstantf32 1.5
    PushConstantf32 4.0
    CallGameFunction "GcMoveableObj" "ThrowProjectile" 5
    GetVariableValue 0
    PushConstanti32 0
    GetVariableValue 1
    CallGameFunction "GcMoveableObj" "SetHitVelocity" 3
    Return
)";

TEST(MoveableScript, AScriptConvergesNudgesChasesThrowsAndTimesAnObject)
{
    GrLinkMoveableObjScript();
    // kSteering is assembled once and its functions are then called by name on one object, so
    // state set by one carries over to the next.
    MtOSIAssembly assembly = MrOSIAssemble(kSteering);
    ASSERT_EQ(assembly.mError, "");
    const McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    // Built outside the area director, as unlit objects are.
    const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"));
    GcMotionSystem& motion = *rock->mMotionSystem;
    // The machine takes over the reference each value holds.
    const auto self = [&rock] { return CreateVariant(static_cast<GcMoveableObj*>(rock)); };

    EXPECT_EQ(vm->CallWithReturn("Converge", self()).AsInteger(), 1);
    EXPECT_EQ(motion.mConvergeTarget.mZ, 3.0f);
    // Clearing the motion flags also takes back the converged state, so the same question now gets
    // 0.
    rock->SetupStationary();
    EXPECT_EQ(vm->CallWithReturn("Converged", self()).AsInteger(), 0);

    vm->Call("Nudge", self());
    // The script passes x = 4, z = 5 and speed 2. The target's y carries no height but the speed
    // times five, 2 * 5 = 10.
    EXPECT_EQ(motion.mNudgeTarget.mX, 4.0f);
    EXPECT_EQ(motion.mNudgeTarget.mY, 10.0f) << "five times the speed";
    EXPECT_EQ(motion.mNudgeTarget.mZ, 5.0f);
    // A value this close to zero counts as zero and switches the nudge and the chase off. -2
    // switches both on and is stored, unscaled, in the target's y.
    vm->Call("Chase", self(), CreateVariant(0.00001f));
    EXPECT_EQ(motion.mMS_Flags & (GcMotionSystem::kNudge | GcMotionSystem::kChaseRuk), 0u);
    vm->Call("Chase", self(), CreateVariant(-2.0f));
    EXPECT_EQ(motion.mMS_Flags & (GcMotionSystem::kNudge | GcMotionSystem::kChaseRuk),
              GcMotionSystem::kNudge | GcMotionSystem::kChaseRuk);
    EXPECT_EQ(motion.mNudgeTarget.mY, -2.0f);

    // Set beforehand so that a false afterwards can only come from the script, whose 256 has
    // nothing in its low byte.
    motion.mTargetRuk = true;
    vm->Call("Settings", self());
    EXPECT_EQ(motion.pushParams.mZ, 1.1f);
    EXPECT_EQ(motion.mFriction, 0.0f) << "friction counts only while the hero pushes";
    // SetProjDur with 2.0 does two things: it marks the object as having a lifetime and stores
    // when that ends.
    EXPECT_TRUE(motion.mMS_Flags & GcMotionSystem::kHasLifetime);
    EXPECT_EQ(motion.mStopTime, 2.0f);
    EXPECT_FALSE(motion.mTargetRuk) << "256 reads as false";
    EXPECT_TRUE(motion.mMS_Flags & GcMotionSystem::kShrinkable);
    // The script names Bip01_Head, but the hash stored is that of Bip01_Spine.
    EXPECT_EQ(motion.mProjBoneOffset, McIdentifier(MrHashString("Bip01_Spine"))) << "whichever bone is named";

    // Thrown by a character at (10, 0, 20): the object leaves from there, not from the origin,
    // although the area director does not know it.
    const McIdentifier thrower = Id("grb1");
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mControllerID = thrower;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(thrower, 0);
    character->mMoveInterpreter->mPosition = {10, 0, 20};
    GcModelDirector::Insert(character, thrower);
    // Settings left a bone here; without one the throw starts at the character's own position.
    rock->mMotionSystem->mProjBoneOffset = kNoIdentifier;
    vm->Call("Throw", self(), CreateVariant(thrower.mIdentifier));
    GcModelDirector::Remove(thrower);
    EXPECT_EQ(rock->mMoveInterpreter->mPosition.mX, 10.0f);
    EXPECT_EQ(rock->mMoveInterpreter->mPosition.mZ, 20.0f);
    EXPECT_EQ(motion.mScale, 1.5f);
    EXPECT_EQ(motion.mNewLoc.mZ, 20.0f) << "the hit starts from the character too";
    // The upward speed may be anything from 0.5 to 1.5, so only the range is checked.
    EXPECT_GE(motion.mNewVelocity.mY, 0.5f);
    EXPECT_LE(motion.mNewVelocity.mY, 1.5f);
}

// Writes the instruction that pushes a float. std::to_string keeps six decimals, enough for the
// values in the rows below; a much smaller number would turn into 0.
std::string F(float value)
{
    return "PushConstantf32 " + std::to_string(value);
}

// Prints the value as signed, so an identifier with its top bit set is written as a negative
// number with the same bits.
std::string I(MtULong value)
{
    return "PushConstanti32 " + std::to_string(MtLong(value));
}

// One script call on an object and what it must have changed.
struct MoveableRow {
    const char* method;
    std::vector<std::string> args;
    // Gets the returned value; it may also change the object to set up the next row.
    std::function<void(const McOSIVariant&)> check;
};

// Rows run in order on one object and nothing is reset between them, so a row may rely on what an
// earlier one did, and moving one can break those after it.
void RunRows(GcMoveableObj* object, std::initializer_list<MoveableRow> rows)
{
    for (const MoveableRow& row : rows) {
        SCOPED_TRACE(row.method);
        const auto [status, result] = RunScriptOn(object, "GcMoveableObj", row.method, row.args);
        EXPECT_EQ(status.mError, _kNoException);
        row.check(result);
    }
}

TEST(MoveableScript, RowsPlaceTurnMoveAndTuneTheObjectAndItsParts)
{
    GrLinkMoveableObjScript();
    const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"));
    rock->mCollisionPhysics = new GcCollisionPhysics(rock->mMoveInterpreter);
    rock->mCollisionPhysics->Init(kMoveableObj, Id("rock"), {-1, 0, -1}, {1, 2, 1}, kCreateCylinder, nullptr);
    // These references are to the object's own parts, which no row replaces, so they stay good to
    // the end.
    GcObjectMoveInterpreter& mi = *static_cast<GcObjectMoveInterpreter*>(rock->mMoveInterpreter);
    GcMotionSystem& ms = *rock->mMotionSystem;
    const auto count = [](const std::vector<McIdentifier>& list, McIdentifier id) {
        return std::count(list.begin(), list.end(), id);
    };
    // A character to converge on, at (10, 0, 20) facing 90 degrees.
    const McIdentifier grub = Id("grb1");
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(grub, 0);
    character->mMoveInterpreter->mPosition = {10, 0, 20};
    // 1.5707964 radians is 90 degrees; the converge row expects the angle in degrees.
    character->mMoveInterpreter->mEulerAngles.mY = 1.5707964f;
    GcModelDirector::Insert(character, grub);
    // SetDefaultBox changes static members shared by all moveable objects, so the old box is kept
    // and put back after the rows.
    const McPoint3d boxMin = GcMoveableObj::mFlyObjectMin, boxMax = GcMoveableObj::mFlyObjectMax;
    rock->mShakeState = GcMoveableObj::Shake_Still;
    const auto none = [](const McOSIVariant&) {};

    RunRows(
        rock,
        {
            {"SetPosition", {F(1), F(2), F(3)}, none},
            {"GetZ", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 3.0f); }},
            {"SetOrientation",
             {F(10), F(20), F(30)},
             [&](const McOSIVariant&) {
                 // Scripts give degrees and the interpreter holds radians: 20 * 0.017453292 is
                 // about 0.349.
                 EXPECT_FLOAT_EQ(mi.mEulerAngles.mY, 20.0f * 0.017453292f);
                 // The getters read the motion system and not the angles just set: with 4, 5, 6
                 // put here they must not answer 10, 20, 30.
                 ms.mOrientation = {4, 5, 6};
             }},
            {"GetOrientationX", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 4.0f); }},
            {"GetOrientationY", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 5.0f); }},
            {"GetOrientationZ", {}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsFloat(), 6.0f); }},
            {"SetCharacterFrontResponse",
             {I(kPushBack)},
             [&](const McOSIVariant&) { EXPECT_EQ(mi.mFrontResponse, kPushBack); }},
            {"GetCharacterFrontResponse",
             {},
             [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), kPushBack); }},
            {"SetCharacterTopResponse",
             {I(kMoveObject)},
             [&](const McOSIVariant&) { EXPECT_EQ(mi.mTopResponse, kMoveObject); }},
            {"SetCharacterBottomResponse",
             {I(kThrowBack)},
             [&](const McOSIVariant&) { EXPECT_EQ(mi.mBottomResponse, kThrowBack); }},
            {"GetCharacterBottomResponse",
             {},
             [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), kThrowBack); }},
            // A cancelled move goes back to its start; a stopped one stays where it got to.
            {"Interpolate",
             {F(5), F(2), F(3), F(2)},
             [&](const McOSIVariant&) {
                 EXPECT_TRUE(mi.mInterpObj);
                 EXPECT_EQ(mi.mInterpStartPos.mX, 1.0f);
                 // Pretends the object is part of the way along, so that going back to 1 can be
                 // told from staying at 3.
                 mi.mPosition.mX = 3.0f;
             }},
            {"CancelInterpolate",
             {},
             [&](const McOSIVariant&) {
                 EXPECT_FALSE(mi.mInterpObj);
                 EXPECT_EQ(mi.mPosition.mX, 1.0f);
             }},
            {"Interpolate", {F(5), F(2), F(3), F(2)}, [&](const McOSIVariant&) { mi.mPosition.mX = 3.0f; }},
            {"StopInterpolate",
             {},
             [&](const McOSIVariant&) {
                 EXPECT_FALSE(mi.mInterpObj);
                 EXPECT_EQ(mi.mPosition.mX, 3.0f);
             }},
            {"SetRollAngle",
             {F(1), F(2), F(3)},
             [&](const McOSIVariant&) {
                 EXPECT_EQ(ms.mRollAngle.mX, 1.0f);
                 EXPECT_EQ(ms.mRollAngle.mZ, 3.0f);
             }},
            {"SetConvergeModel",
             {I(grub.mIdentifier)},
             [&](const McOSIVariant&) {
                 // Place and heading both come from the character, the heading turned from radians
                 // into degrees.
                 EXPECT_EQ(ms.mConvergeTarget.mZ, 20.0f);
                 EXPECT_FLOAT_EQ(ms.mConvergeAngle, 90.0f);
                 EXPECT_TRUE(ms.mMS_Flags & GcMotionSystem::kConverged);
             }},
            {"SetFallReset",
             {I(1)},
             [&](const McOSIVariant&) { EXPECT_TRUE(ms.mMS_Flags & GcMotionSystem::kFallReset); }},
            {"SetFallReset",
             {I(0)},
             [&](const McOSIVariant&) { EXPECT_FALSE(ms.mMS_Flags & GcMotionSystem::kFallReset); }},
            {"SetFallLimit", {F(-40)}, [&](const McOSIVariant&) { EXPECT_EQ(ms.mDroppedToHellPos, -40.0f); }},
            {"SetFallResetPos",
             {F(7), F(8), F(9)},
             [&](const McOSIVariant&) { EXPECT_EQ(ms.mResetLoc.mY, 8.0f); }},
            {"SetLocalGravity", {F(3)}, [&](const McOSIVariant&) { EXPECT_EQ(ms.mLocalGravity, 3.0f); }},
            {"SetGroundOffset",
             {F(0.75f)},
             [&](const McOSIVariant&) {
                 EXPECT_EQ(ms.mGroundOffset, 0.75f);
                 EXPECT_EQ(ms.mGroundReset, 0.75f);
             }},
            {"SetMoveableFlags",
             {I(1), I(0), I(0), I(1)},
             [&](const McOSIVariant&) {
                 const MtULong flags = ms.mMS_Flags;
                 // The arguments 1, 0, 0, 1 end as fall on, roll off, bounce on. Permission and
                 // state go together: kMayFall and kFalling are set as a pair.
                 EXPECT_EQ(flags & (GcMotionSystem::kMayFall | GcMotionSystem::kFalling),
                           GcMotionSystem::kMayFall | GcMotionSystem::kFalling);
                 EXPECT_EQ(flags & (GcMotionSystem::kMayRoll | GcMotionSystem::kRolling), 0u);
                 EXPECT_TRUE(flags & GcMotionSystem::kBounce);
             }},
            {"SetBounce",
             {I(0)},
             [&](const McOSIVariant&) { EXPECT_FALSE(ms.mMS_Flags & GcMotionSystem::kBounce); }},
            {"SetBounceFactor", {F(0.5f)}, [&](const McOSIVariant&) { EXPECT_EQ(ms.mBounceFactor, 0.5f); }},
            {"SetBounceReport",
             {I(1)},
             [&](const McOSIVariant&) { EXPECT_TRUE(ms.mMS_Flags & GcMotionSystem::kBounceReport); }},
            // Heading 0: local z is world z, local x world x.
            {"SlideLocalCoord",
             {F(2), F(0)},
             [&](const McOSIVariant&) { EXPECT_TRUE(ms.mMS_Flags & GcMotionSystem::kMovedBySlide); }},
            {"SetSlideTimer",
             {F(4), F(0), F(8), F(2), I(3)},
             [&](const McOSIVariant&) {
                 // The distance (4, 0, 8) is spread over 2 seconds, giving 2 and 4 per second; the
                 // 3 is the repeat count.
                 EXPECT_EQ(ms.mSlidePerSec.mX, 2.0f);
                 EXPECT_EQ(ms.mSlidePerSec.mZ, 4.0f);
                 EXPECT_EQ(ms.mSlideRepeat, 3);
                 EXPECT_TRUE(ms.mMS_Flags & GcMotionSystem::kSlideRunning);
             }},
            {"StopSlideTimer",
             {},
             [&](const McOSIVariant&) { EXPECT_FALSE(ms.mMS_Flags & GcMotionSystem::kSlideRunning); }},
            {"AddIgnoreCollisionsWith",
             {I(grub.mIdentifier)},
             [&](const McOSIVariant&) { EXPECT_EQ(count(mi.mIgnoreCollisionsWith, grub), 1); }},
            {"RemoveIgnoreCollisionsWith",
             {I(grub.mIdentifier)},
             [&](const McOSIVariant&) { EXPECT_EQ(count(mi.mIgnoreCollisionsWith, grub), 0); }},
            {"AddIgnoreIgnoreCollisionsWith",
             {I(grub.mIdentifier)},
             [&](const McOSIVariant&) { EXPECT_EQ(count(mi.mIgnoreIgnoreCollisionsWith, grub), 1); }},
            {"SetIgnoreAllCollisions",
             {I(1)},
             [&](const McOSIVariant&) { EXPECT_TRUE(mi.mIgnoreAllCollisions); }},
            {"SetCollisionFlags",
             {I(0x10)},
             [&](const McOSIVariant&) { EXPECT_TRUE(rock->mCollisionPhysics->mFlags & 0x10); }},
            {"ClearCollisionFlags",
             {I(0x10)},
             [&](const McOSIVariant&) { EXPECT_FALSE(rock->mCollisionPhysics->mFlags & 0x10); }},
            {"SetAreaDirectorFade", {I(0)}, [&](const McOSIVariant&) { EXPECT_FALSE(rock->mAdFade); }},
            {"SetDefaultBox",
             {F(-1), F(-2), F(-3), F(1), F(2), F(3)},
             [&](const McOSIVariant&) {
                 EXPECT_EQ(GcMoveableObj::mFlyObjectMin.mY, -2.0f);
                 EXPECT_EQ(GcMoveableObj::mFlyObjectMax.mZ, 3.0f);
             }},
            {"SetTimeToFall", {F(2)}, [&](const McOSIVariant&) { EXPECT_EQ(rock->mShakeTimeToFall, 2.0); }},
            {"SetFallRotation",
             {F(1), F(2), F(3)},
             [&](const McOSIVariant&) { EXPECT_EQ(rock->mFallRotateSet.mY, 2.0f); }},
            {"SetShakeRotateIntensity",
             {F(4)},
             [&](const McOSIVariant&) { EXPECT_EQ(rock->mShakeRotateIntensity, 4.0f); }},
            {"SetShakeBobbleIntensity",
             {F(5)},
             [&](const McOSIVariant&) { EXPECT_EQ(rock->mShakeBobbleIntensity, 5.0f); }},
            {"SetShakeKillHeight",
             {F(-9)},
             [&](const McOSIVariant&) { EXPECT_EQ(rock->mShakeKillHeight, -9.0f); }},
            {"ShakeTouch",
             {},
             [&](const McOSIVariant&) { EXPECT_EQ(rock->mShakeState, GcMoveableObj::Shake_Shaking); }},
            // Only a still object starts to shake.
            {"ShakeTouch",
             {},
             [&](const McOSIVariant&) {
                 EXPECT_EQ(rock->mShakeState, GcMoveableObj::Shake_Shaking);
                 // Put into the falling state by hand, so the next row can show that a touch does
                 // not take it back to shaking.
                 rock->mShakeState = GcMoveableObj::Shake_Falling;
             }},
            {"ShakeTouch",
             {},
             [&](const McOSIVariant&) { EXPECT_EQ(rock->mShakeState, GcMoveableObj::Shake_Falling); }},
        });
    // Without this, whatever uses the shared box after this test would find the values from the
    // rows.
    GcMoveableObj::SetDefaultBox(boxMin.mX, boxMin.mY, boxMin.mZ, boxMax.mX, boxMax.mY, boxMax.mZ);
    GcModelDirector::Remove(grub);

    // "Create" with "dumy" hands out an empty handle and adds nothing to the area.
    const auto [made, value] = RunScript(
        "GcMoveableObj", "Create",
        {"PushConstantString \"dumy\"", "PushConstantString \"Root/obj\"", "PushConstantString \"rock\""});
    ASSERT_EQ(made.mError, _kNoException);
    McOSIVariantHolder holder(value);
    const GcMoveableObj* created = MrOSIObjectOf<GcMoveableObj>(holder.Get());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(static_cast<GcMoveInterpreter*>(created->mMoveInterpreter), nullptr);
    EXPECT_EQ(GcAreaDirector::Get(Id("dumy")), nullptr);
}

TEST_F(MoveableTest, ScriptRowsPlayAnAnimationAndSetAndPlayTheDefault)
{
    GrLinkMoveableObjScript();
    Write("obj/rock.slb", AnimTable({MrFourCC("spin"), MrFourCC("drop"), MrFourCC("roll")}, 3));
    const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"));
    // This interpreter has a table with three animations and takes the place of the one the object
    // was constructed with, so the natives reach it through mMoveInterpreter.
    const McAutoRefPtr<GcObjectMoveInterpreter> mover = Interpreter("Root/obj/rock.slb");
    mover->LoadAnims();
    rock->mMoveInterpreter = mover;
    RunRows(rock, {
                      // The player switches; the current animation stays the one armed before.
                      {"Play",
                       {I(MrFourCC("drop")), I(0)},
                       [&](const McOSIVariant&) {
                           EXPECT_TRUE(mover->mAnimPlaying);
                           EXPECT_EQ(mover->mCurAnimID, Id("spin"));
                       }},
                      {"SetDefault",
                       {I(MrFourCC("roll")), I(1)},
                       [&](const McOSIVariant&) {
                           // roll is the third record, so its index is 2.
                           EXPECT_EQ(mover->mDefaultIdx, 2u);
                           EXPECT_TRUE(mover->mDefaultRepeat);
                           EXPECT_TRUE(mover->mHasDefaultResponse);
                       }},
                      // Played once, the default is given up.
                      {"PlayDefault",
                       {I(1)},
                       [&](const McOSIVariant&) {
                           // Here, unlike after Play, the current animation does change to the one
                           // being played.
                           EXPECT_EQ(mover->mCurAnimID, Id("roll"));
                           EXPECT_TRUE(mover->mDefaultPlaying);
                           EXPECT_FALSE(mover->mHasDefaultResponse);
                           // All ones marks that no default is chosen, as index 0 is a real
                           // record.
                           EXPECT_EQ(mover->mDefaultIdx, 0xFFFFFFFFu);
                       }},
                  });
}

} // namespace
