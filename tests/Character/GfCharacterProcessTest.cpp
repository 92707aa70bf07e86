// The character's scene pass: the hit flash's colours, fades and their script event, the hero's
// death flash countdown, the slow death of a killed character, and the post-pass.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfTunedSteps.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSISystem.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/support/GfQuadModel.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr McIdentifier kController{MrFourCC("cnt8")};

// A game script whose "OnEvent" records its first three values, installed as the game's
// script machine for the life of the object.
class EventLog {
public:
    EventLog()
    {
        static const bool registered = [] {
            MtUInt16 types[kOSIMaxArguments];
            for (auto& type : types)
                type = kOSIByReference;
            GetGlobalOSISystem().RegisterFunction("SceneLog", "OnEvent", Record, 3, 3, types);
            return true;
        }();
        (void)registered;
        Events().clear();
        const MtOSIAssembly assembly = MrOSIAssemble(
            ".function OnEvent 3\n GetVariableValue 0\n GetVariableValue 1\n GetVariableValue 2\n"
            " CallGameFunction \"SceneLog\" \"OnEvent\" 3\n Return\n");
        EXPECT_EQ(assembly.mError, "");
        GcGame::sVM = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
    }
    ~EventLog() { GcGame::sVM = nullptr; }

    static std::vector<std::array<MtLong, 3>>& Events()
    {
        static std::vector<std::array<MtLong, 3>> events;
        return events;
    }

private:
    static McOSIVariant Record(McOSIVirtualMachine*, MtOSIWord a0, MtOSIWord a1, MtOSIWord a2, MtOSIWord,
                               MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
    {
        const auto value = [](MtOSIWord word) {
            return reinterpret_cast<const McOSIVariant*>(std::uintptr_t(word))->AsInteger();
        };
        Events().push_back({value(a0), value(a1), value(a2)});
        return {};
    }
};

// The game's emitter group for the life of the object; the emitters go back to their pools at
// its end.
struct EmitterGroup {
    EmitterGroup() { GcGame::sMainEmitterNode = mGroup; }
    ~EmitterGroup()
    {
        GcEmitter::Exit();
        GcGame::sMainEmitterNode = nullptr;
    }
    const McAutoRefPtr<McRenderNodeGroup> mGroup = new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier);
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest()
    {
        mCharacter->mControllerID = kController;
        mCharacter->mMoveInterpreter = new GcCharacterMoveInterpreter(kController, 0);
        mCharacter->mpModel = new McDrawableModel;
    }
    ~SceneTest() override { McContextManager::RemoveContextProvider(kController); }

    McAutoRefPtr<GcCharacter> mCharacter = new GcCharacter;
};

TEST_F(SceneTest, FlashShowsItsColourInOddTenthsAndEndsBlack)
{
    struct Case {
        McIdentifier controller;
        bool burning;
        float length;
        std::string trace; // per pass: '.' nothing set, 'C' the colour, 'K' black
        std::array<float, 3> colour;
    };
    const Case cases[] = {
        {kCont1, false, 0.5f, "...C..K..C..K..K", {1, 0, 0}},
        {kController, true, 0.5f, "...C..K..C..K..K", {1, 0, 0}},
        {kController, false, 0.5f, "...C..K..C..K..K", {0, 0, 1}},
        {kController, false, 0.08f, "..K", {0, 0, 1}},
    };
    for (const Case& c : cases) {
        mCharacter->mControllerID = c.controller;
        mCharacter->mIsBurning = c.burning;
        mCharacter->mFlashing = true;
        mCharacter->mFlashTime = 0.0f;
        mCharacter->mFlashMax = c.length;
        std::string trace;
        while (mCharacter->mFlashing) {
            const McFastColor untouched(0.5f, 0.5f, 0.5f, 0.5f);
            mCharacter->mpModel->SetEmissive(untouched);
            mCharacter->Process(0.0, 1.0 / 32); // exact tenths boundaries
            const D3DCOLORVALUE& e = mCharacter->mpModel->mEmissive.mColor;
            if (e.r == 0.5f)
                trace += '.';
            else if (e.r == 0 && e.g == 0 && e.b == 0)
                trace += 'K';
            else {
                trace += 'C';
                EXPECT_EQ((std::array<float, 3>{e.r, e.g, e.b}), c.colour);
            }
        }
        EXPECT_EQ(trace, c.trace) << c.controller.mIdentifier << " " << c.burning;
    }
}

TEST_F(SceneTest, FadeEndsPastItsLimitWithEvent35)
{
    EventLog log;
    const MtLong id = MtLong(kController.mIdentifier);
    mCharacter->mTrans = 0.5f;
    mCharacter->mFadeSpeed = 1.0f;
    const float in[] = {0.75f, 1.0f, 1.0f};
    for (float expected : in) {
        mCharacter->Process(0.0, 0.25);
        EXPECT_EQ(mCharacter->mTrans, expected);
    }
    EXPECT_EQ(mCharacter->mFadeSpeed, 0.0f);
    ASSERT_EQ(EventLog::Events().size(), 1u); // 1.0 exactly went on; the pass beyond it ended
    EXPECT_EQ(EventLog::Events()[0], (std::array<MtLong, 3>{35, id, 1}));

    mCharacter->mFadeSpeed = -2.0f;
    const float out[] = {0.5f, 0.0f, 0.0f};
    for (float expected : out) {
        mCharacter->Process(0.0, 0.25);
        EXPECT_EQ(mCharacter->mTrans, expected);
    }
    ASSERT_EQ(EventLog::Events().size(), 2u);
    EXPECT_EQ(EventLog::Events()[1], (std::array<MtLong, 3>{35, id, 0}));
}

// The hero's death or revival flash lasts twelve tuned steps of game time, 0.08 s, at any frame
// rate: it ends on the first pass at or past them (at the step's cap of 0.066 s, the second). A
// still frame does not count, and a step longer than what is left ends it rather than wrapping
// the count.
TEST_F(SceneTest, DeathFlashLastsTwelveTunedStepsOfGameTime)
{
    struct Case {
        bool dying; // the countdown was started by the hero's death
        double step;
        double bigStep; // the fourth pass's step instead (0: none)
        double lasts;   // the game time of the pass that ends it
    };
    const double flash = 12.0 * kTunedStep;
    const Case cases[] = {
        {false, kTunedStep, 0.0, flash}, {true, kTunedStep, 0.0, flash},  {true, 1.0 / 25.0, 0.0, flash},
        {true, 1.0 / 60.0, 0.0, flash},  {true, 1.0 / 300.0, 0.0, flash}, {true, 1.0 / 1000.0, 0.0, flash},
        {true, 1e-4, 0.0, flash},        {true, 0.066, 0.0, 0.132},       {false, 0.01, 50.0, 50.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << (c.dying ? ", dying" : ""));
        mCharacter->mRukTwinkleInc = 12;
        mCharacter->mTwinkleSteps.Reset();
        mCharacter->mDied = true;
        mCharacter->mTwinkleDirection = c.dying;
        double time = 0.0;
        for (int pass = 0; mCharacter->mRukTwinkleInc != 0 && pass < 20000; ++pass) {
            mCharacter->Process(time, 0.0); // a still frame does not count
            const double step = c.bigStep != 0.0 && pass == 3 ? c.bigStep : c.step;
            mCharacter->Process(time, step);
            time += step;
            EXPECT_EQ(mCharacter->mDied, c.dying || mCharacter->mRukTwinkleInc != 0);
        }
        EXPECT_NEAR(time, c.lasts, 0.1 * flash);
    }
}

TEST_F(SceneTest, KilledCharacterSpinsRisesFadesAndEndsAtItsDeathPoint)
{
    GcMoveInterpreter& interpreter = *mCharacter->mMoveInterpreter;
    interpreter.mPosition = McPoint3d(2, 3, 4);
    mCharacter->mMotionSystem = new GcMotionSystem;
    mCharacter->mMotionSystem->mLocalGravity = 60.8f;
    mCharacter->mPainfullySlowDeath = 1.0f; // as the kill leaves it
    const EmitterGroup trails;
    McRenderNodeGroup* emitters = trails.mGroup;

    // Clock 1.0: the first frame. A frame with no step stays there and arms the fade out again
    // from the transparency the next pass has reached.
    mCharacter->Process(0.0, 0.0);
    EXPECT_EQ(mCharacter->mPainfullySlowDeath, 1.0f);
    EXPECT_EQ(mCharacter->mFadeSpeed, -0.5f);
    mCharacter->Process(0.0, 0.5);
    EXPECT_EQ(mCharacter->mPainfullySlowDeath, 1.5f);
    EXPECT_EQ(mCharacter->mTrans, 0.75f);
    EXPECT_EQ(mCharacter->mFadeSpeed, -0.375f);
    EXPECT_FALSE(mCharacter->mMdFade);
    EXPECT_EQ(mCharacter->mDeathPos.mY, 4.0f);
    EXPECT_TRUE(emitters->empty()) << "the killing frame trails nothing";

    // Dying: clock 1.5 to 3.5, the tint falling to nothing at 2.5, the death point rising by
    // clock x 1.1 x step.
    const float evil[] = {1.0f, 0.5f, 0.0f, 0.0f, 0.0f};
    float rise = 4.0f;
    std::size_t frames = 0;
    for (float tint : evil) {
        const float clock = mCharacter->mPainfullySlowDeath;
        mCharacter->Process(0.0, 0.5);
        EXPECT_EQ(mCharacter->mpModel->mEvilAlpha, tint) << clock;
        EXPECT_EQ(mCharacter->mMotionSystem->mLocalGravity, 0.0f);
        rise = rise + float(double(clock) * 1.1 * 0.5);
        EXPECT_EQ(mCharacter->mDeathPos.mY, rise) << clock;
        // One trail emitter a frame, started one below the risen death point.
        ASSERT_EQ(emitters->size(), ++frames) << clock;
        const auto* trail =
            dynamic_cast<GcEmitter*>(static_cast<McRenderObject*>(emitters->back()->mRenderObject));
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(trail->mID, 24u);
        EXPECT_TRUE(trail->mFlags & GcEmitter::kEmitterRunning);
        const McPoint3d at = trail->GetPosition();
        EXPECT_EQ(at.mX, 2.0f);
        EXPECT_EQ(at.mY, rise - 1.0f) << clock;
        EXPECT_EQ(at.mZ, 4.0f);
    }
    // Five half-second turns of 180 degrees.
    EXPECT_NEAR(std::fabs(interpreter.mEulerAngles.mY), 3.1415927f, 1e-5);
    EXPECT_EQ(mCharacter->mTrans, 0.0f); // the two-second fade out has run

    mCharacter->Process(0.0, 0.5);
    EXPECT_EQ(mCharacter->mPainfullySlowDeath, 0.0f);
    EXPECT_EQ(mCharacter->mMotionSystem->mLocalGravity, 9.8f);
    EXPECT_EQ(interpreter.mPosition.mY, rise);
    EXPECT_EQ(interpreter.mPosition.mX, 2.0f);
    // Without a hive it is queued for removal.
    const std::vector<McIdentifier>& queued = GcModelDirector::sSafeRemoveIDs;
    EXPECT_NE(std::find(queued.begin(), queued.end(), kController), queued.end());
    GcModelDirector::sSafeRemoveIDs.clear();
    mCharacter->Process(0.0, 0.5);
    EXPECT_EQ(emitters->size(), 5u) << "the end of the death and the dead trail nothing";
}

TEST_F(SceneTest, PostPassNeedsAMotionSystem)
{
    EXPECT_FALSE(mCharacter->PostProcess(0.0, 0.01));
}

// A model the character touched this frame closes in on its front: the character's motion pass
// meets it, and the model counts for that frame only.
TEST_F(SceneTest, TheMotionPassMeetsTheModelsTheCharacterTouched)
{
    EventLog log;
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    GcGame::sRuk = hero;
    std::unique_ptr<GcCollisionModel> wall = QuadModel({-2, 0, 0.7f}, {0, 2, 0}, {4, 0, 0});
    wall->SetCrushFlags(false, false, false, false, false, true);
    GcMotionSystem* motion = new GcMotionSystem(kController, PHYSICS_CHARACTER);
    mCharacter->mMotionSystem = motion;
    motion->mCharMoveInterpreter = mCharacter->mMoveInterpreter;
    motion->mMS_Flags = GcMotionSystem::kActive;
    motion->mRollRadius = 1.0f;

    const std::array<MtLong, 3> crushed{40, 0x461C4000, MtLong(MrFourCC("crsh"))};
    struct Frame {
        bool touched;
        std::vector<std::array<MtLong, 3>> events;
        float z;
    };
    // The front probe reaches 0.8, 0.1 into the wall; without the model nothing stops it.
    for (const Frame& f : {Frame{true, {crushed}, -0.1f}, Frame{false, {}, 0.0f}}) {
        mCharacter->mMoveInterpreter->SetPosition({0, 0, 0}, false);
        if (f.touched)
            mCharacter->AddCollisionModel(wall.get());
        hero->mDied = false;
        EventLog::Events().clear();
        mCharacter->PreProcess(0.0, 0.01);
        EXPECT_EQ(EventLog::Events(), f.events);
        EXPECT_EQ(hero->mDied, f.touched);
        EXPECT_NEAR(mCharacter->mMoveInterpreter->mPosition.mZ, f.z, 1e-5f);
        EXPECT_EQ(GcOctreeDirector::sCollisionModel, nullptr) << "casts after the pass test the world alone";
        EXPECT_EQ(std::count(mCharacter->mCollisionArray.begin(), mCharacter->mCollisionArray.end(), nullptr),
                  6);
    }
    GcGame::sRuk = nullptr;
}

} // namespace
