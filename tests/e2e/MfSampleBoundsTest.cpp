// The player cannot leave the sample level's first area: the program runs inside the test (in a
// child process of its own) on the fixed time step, headless, with keys held far longer than the
// walk to any wall takes. The hero, and the crate it may push on its way, stay on the court's
// floor inside its walls (or on the lane past the gate), never below the floor.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kAreaX = 0.0f, kAreaY = -400.0f, kAreaZ = 3000.0f;
// Ten seconds: the far corners of the court lie five seconds' walk from the ledge.
constexpr unsigned long kFrames = 1500;
constexpr unsigned long kFirstKey = 20;
constexpr float kSettling = 0.05f;

struct MtHeldKeys {
    const char* mName;
    std::vector<int> mScancodes;
};

// Inside the court's walls or in the lane past the gate, and not under the floor.
void ExpectInside(const McPoint3d& at, float radius, const std::string& what, unsigned long frame)
{
    const float x = at.mX - kAreaX, z = at.mZ - kAreaZ;
    const bool inCourt = x >= -kSampleCourtHalfX + radius - kSettling &&
                         x <= kSampleCourtHalfX - radius + kSettling &&
                         z <= kSampleCourtNearZ - radius + kSettling && z >= kSampleFarWallZ - kSettling;
    const bool inLane = x >= -kSampleGateHalf && x <= kSampleGateHalf && z >= kSampleLaneEndZ - kSettling &&
                        z <= kSampleFarWallZ + kSettling;
    ASSERT_TRUE(inCourt || inLane) << what << " left the area at frame " << frame << ": " << x << ", " << z;
    ASSERT_GE(at.mY, kAreaY - kSettling) << what << " fell through the floor at frame " << frame;
}

class SampleBounds : public testing::TestWithParam<MtHeldKeys> {};

} // namespace

TEST_P(SampleBounds, KeysHeldLongKeepTheHeroAndTheCrateInTheArea)
{
    const std::vector<int> keys = GetParam().mScancodes;
    MrRunInChild([&keys] {
        unsigned long checked = 0;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            if (frames == kFirstKey)
                for (int key : keys)
                    MrFeedKey(key, true);
            if (frames >= kFrames) {
                GcGame::QuitGame();
                return;
            }
            const GcRuk* hero = GcGame::sRuk;
            if (!hero || !hero->mMoveInterpreter ||
                GcAreaDirector::sCurAreaID != McIdentifier(MrFourCC("are1")))
                return;
            ExpectInside(hero->mMoveInterpreter->mPosition, 0.0f, "the hero", frames);
            if (auto* crate =
                    dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(McIdentifier(MrFourCC("crat"))));
                crate && crate->mMoveInterpreter)
                ExpectInside(crate->mMoveInterpreter->mPosition, 0.0f, "the crate", frames);
            ++checked;
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        EXPECT_GT(checked, kFrames / 2) << "the hero was not in the first area";
    });
}

// W, S, A and D by their scancodes; walking forward ends in the gate, which is a way out.
INSTANTIATE_TEST_SUITE_P(Keys, SampleBounds,
                         testing::Values(MtHeldKeys{"Back", {22}}, MtHeldKeys{"Left", {4}},
                                         MtHeldKeys{"Right", {7}}, MtHeldKeys{"ForwardLeft", {26, 4}},
                                         MtHeldKeys{"ForwardRight", {26, 7}}),
                         [](const testing::TestParamInfo<MtHeldKeys>& info) {
                             return std::string(info.param.mName);
                         });
