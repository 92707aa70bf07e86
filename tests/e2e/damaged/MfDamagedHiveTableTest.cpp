// The hive table is read only when are2 loads, so its damaged runs go through the gate: the
// program runs inside the test (in a child process of its own), headless on the fixed step, on a
// Data folder of its program folder that is a copy of the sample's with are2's hive table
// damaged, and the hero is sent through are1's gate as crossing it asks. The release log names
// the table, are2 plays on without its hive (the whole table makes it), the game ends cleanly and
// no Data file changes (the game's save, made at the switch, is new).
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "tests/e2e/MfDataDamage.h"
#include "tests/e2e/MfSampleDataCopy.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

constexpr unsigned long kGate = 40;
// Frames played in are2 after its transition has ended.
constexpr unsigned long kStay = 60;
// A run that has not got there by then has lost its way.
constexpr unsigned long kGiveUp = 3000;

struct MtHiveDamage {
    const char* what;
    std::function<void(const fs::path&)> damage; // of are2's archive
    bool damaged;
};

} // namespace

TEST(DamagedHiveTable, IsNamedInTheLogAndAre2PlaysOnWithoutItsHive)
{
    const MtHiveDamage cases[] = {
        {"whole", [](const fs::path&) {}, false},
        {"cut short", [](const fs::path& p) { MrCutShort(p, "are2_hive.slb", 10); }, true},
        {"row count past its end",
         [](const fs::path& p) { MrOverwrite(p, MrArchiveData(p, "are2_hive.slb") + 4, MrLE32(0x00FFFFFF)); },
         true},
    };
    const fs::path data = MrProgramFolder() / "Data";
    for (const MtHiveDamage& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        MrCopySampleData(data);
        c.damage(data / "Levels/lev1/are2.blk");
        const auto before = MrSnapshot(data);

        MrRunInChild([&c] {
            const McIdentifier are2(MrFourCC("are2")), gate(MrFourCC("tp01"));
            bool hive = true;
            unsigned long arrived = 0;
            const int result = MrRunSampleHere(false, [&](unsigned long frames) {
                if (frames > kGiveUp) {
                    GcGame::QuitGame();
                    return;
                }
                if (frames < kGate || MrOnTheWayTo(are2, gate))
                    return;
                if (!arrived)
                    arrived = frames;
                else if (frames >= arrived + kStay) {
                    hive = GcAreaDirector::Get(McIdentifier(MrFourCC("hv01"))) != nullptr;
                    GcGame::QuitGame();
                }
            });
            EXPECT_EQ(result, 0) << "the game did not go on to a clean end; see " << MrProgramLog();
            EXPECT_TRUE(arrived) << "are2 was not reached";
            EXPECT_EQ(hive, !c.damaged);
            const std::string log = MrReadText(MrProgramLog());
            EXPECT_EQ(log.find("Area table Root/Data/Levels/lev1/are2/are2_hive.slb skipped: error 'fbad'") !=
                          std::string::npos,
                      c.damaged)
                << log;
        });
        auto after = MrSnapshot(data);
        // The game saves as it switches areas, into Data as the original did.
        EXPECT_EQ(after.erase("player0.sav"), 1u);
        EXPECT_EQ(MrChangedEntries(before, after), "") << "the run changed the Data folder";
    }
    fs::remove_all(data);
}
