// The release log of a player's run says what went wrong, once: the program runs inside the test
// (in a child process of its own), headless on the fixed step, and the hero is sent through the
// gate of each sample area into the next, round the level's three areas twice. The log then holds
// no line for a table an area does not have, none for a refused draw, and after the start-up (whose
// script prints the test's debug switch adds) no line twice.
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "script/osi/extensions/MfMLOSIDebug.h"
#include "tests/e2e/MfDataDamage.h"
#include "tests/e2e/MfGateRound.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

constexpr int kSwitches = 6;

TEST(SampleReleaseLog, TwoRoundsOfTheThreeAreasLogNoAbsentTableAndNoLineTwice)
{
    MrRunInChild([] {
        const McIdentifier first(MrFourCC("are1"));
        McGateRound round(40);
        std::size_t startUp = 0;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            // A player's run has the debug switch off: the script's prints are not the player's log.
            // Those of the start-up are left out of the count.
            if (frames == 0) {
                McMLOSIDebug::SetDebugSwitch(nullptr);
                startUp = MrReadText(MrProgramLog()).size();
            }
            if (!round.Settled(frames))
                return;
            if (round.Switches() == kSwitches) {
                EXPECT_EQ(GcAreaDirector::sCurAreaID, first) << "not back in are1";
                GcGame::QuitGame();
                return;
            }
            round.Switch(frames);
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(round.Switches(), kSwitches);

        const std::string log = MrReadText(MrProgramLog());
        EXPECT_EQ(log.find("error 'fopn'"), std::string::npos) << "an absent table is named:\n" << log;
        // The device refuses only draws past what they were given: none of the game's own.
        EXPECT_EQ(log.find("the draw is left out"), std::string::npos) << "a draw was refused:\n" << log;
        std::map<std::string, int> lines;
        std::istringstream in(log.substr(startUp));
        for (std::string line; std::getline(in, line);)
            ++lines[line];
        for (const auto& [line, count] : lines)
            EXPECT_EQ(count, 1) << "written " << count << " times: " << line;
    });
}

} // namespace
