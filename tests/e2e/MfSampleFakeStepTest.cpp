// A modder's fixed step ("SetFakeDeltaTime") set in play while the sample runs inside the test (in
// a child process of its own, headless, on the fixed step): a step past the longest is held to
// it, so the hero's jump rises as high as on any other step; one the clock cannot run by (less than
// 0, not a number, infinite) is refused and the step before it kept, so the clock runs on forward
// and the hero stays a place in the world; 0 stands the game. Either refusal and the hold leave one
// line in the release log with the value.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "foundation/MfProcessManager.h"
#include "platform/input/MfInputEvents.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

namespace {

using H = McProcessManager;
constexpr int kRightButton = 3; // the jump
// The hero has landed on its ledge and the camera has settled by then.
constexpr unsigned long kSettled = 300;
// How high the sample hero's jump rises, at every step up to the longest.
constexpr float kJumpRise = 2.60f;
constexpr unsigned long kWatch = 2000;

struct MtFakeStepRow {
    const char* name;
    float asked;
    double used;
    const char* line; // "": none
};

std::ostream& operator<<(std::ostream& out, const MtFakeStepRow& row)
{
    return out << row.name;
}

const double kBefore = double(1.0f / 150.0f);

const MtFakeStepRow kRows[] = {
    {"One", 1.0f, H::kMaxDeltaTime, "with 1: past the longest step; the step is 0.066"},
    {"ATenth", 0.1f, H::kMaxDeltaTime, "with 0.1: past the longest step; the step is 0.066"},
    {"TheLongest", 0.066f, H::kMaxDeltaTime, ""},
    {"AFiftieth", 0.02f, double(0.02f), ""},
    {"Zero", 0.0f, 0.0, ""},
    {"MinusOne", -1.0f, kBefore,
     "with -1: a step is a finite number of 0 or more; the step stays 0.00666667"},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), kBefore,
     "with nan: a step is a finite number of 0 or more; the step stays 0.00666667"},
    {"Infinity", std::numeric_limits<float>::infinity(), kBefore,
     "with inf: a step is a finite number of 0 or more; the step stays 0.00666667"},
};

// The release log's lines about the fixed step.
std::vector<std::string> StepLines()
{
    std::vector<std::string> lines;
    std::ifstream log(MrProgramLog());
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("SetFakeDeltaTime") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

class SampleFakeStep : public ::testing::TestWithParam<MtFakeStepRow> {};

} // namespace

TEST_P(SampleFakeStep, AStepPastTheLongestIsHeldToItAndOneTheClockCannotRunByIsRefused)
{
    const MtFakeStepRow& row = GetParam();
    MrRunInChild([&] {
        setenv("QUARVINE_AUDIO", "null", 1);
        unsigned long setAt = 0;
        float ground = 0.0f, peak = 0.0f;
        double lastClock = 0.0;
        McPoint3d standing;
        bool landed = false;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            const GcRuk* hero = GcGame::sRuk;
            if (frames > kSettled + kWatch || !hero || !hero->mMoveInterpreter) {
                GcGame::QuitGame();
                return;
            }
            const McPoint3d at = hero->mMoveInterpreter->mPosition;
            if (frames < kSettled)
                return;
            if (!setAt) {
                setAt = frames;
                const auto [status, nothing] =
                    RunScriptCall("McProcessManager", "SetFakeDeltaTime", {McOSIVariant::Float(row.asked)},
                                  {"GetVariableValue 0"});
                EXPECT_EQ(status.mError, _kNoException);
                EXPECT_EQ(H::sFakeDeltaTime, row.used);
                ground = peak = at.mY;
                standing = at;
                lastClock = gProcessManager->mTime;
                if (row.used > 0.0)
                    MrFeedMouseButton(kRightButton, true);
                return;
            }
            EXPECT_TRUE(std::isfinite(at.mX) && std::isfinite(at.mY) && std::isfinite(at.mZ))
                << "the hero left the world at frame " << frames;
            const double clock = gProcessManager->mTime;
            if (row.used == 0.0) {
                // The game stands: the clock and the hero.
                EXPECT_EQ(clock, lastClock);
                EXPECT_EQ(at.mY, standing.mY);
                if (frames >= setAt + 60) {
                    landed = true;
                    GcGame::QuitGame();
                }
                return;
            }
            EXPECT_GT(clock, lastClock) << "the clock did not run on forward";
            EXPECT_LE(clock - lastClock, H::kMaxDeltaTime + 1e-9);
            lastClock = clock;
            if (frames == setAt + 3)
                MrFeedMouseButton(kRightButton, false);
            peak = std::max(peak, at.mY);
            if (peak > ground + 1.0f && at.mY <= ground + 0.01f) {
                landed = true;
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_TRUE(landed) << "the jump never came down";
        if (row.used > 0.0) {
            EXPECT_NEAR(peak - ground, kJumpRise, 0.05f) << "the jump's rise";
        }
        const std::vector<std::string> lines = StepLines();
        if (*row.line) {
            ASSERT_EQ(lines.size(), 1u) << "one line for the step";
            EXPECT_EQ(lines[0],
                      std::string("Script is calling McProcessManager.SetFakeDeltaTime ") + row.line);
        } else {
            EXPECT_TRUE(lines.empty()) << lines[0];
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Steps, SampleFakeStep, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<MtFakeStepRow>& info) {
                             return std::string(info.param.name);
                         });
