// Every save the game writes loads at the next start and puts the hero into its area: the record
// is driven through the script methods that change it, in many orders, on levels named "lev" and
// a digit and otherwise, with and without an archive of their own; each save the game wrote is then
// loaded by a fresh start as the sample's Setup makes it (the level made current, then the load),
// and by one that loads before it makes the level current.
#include "tests/Area/AreaTestSupport.h"

#include "Area/GfGameUtils.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Area/Save/GfSaver.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

// A level of the test's Data and the area of the sample's that it holds.
struct MtLevel {
    const char* name;
    const char* area;
};
// lev1 as the sample has it; cav1, numbered as lev1, with an archive of its own; cave, numbered
// 53, without one. Each holds an area that the others lack.
constexpr MtLevel kLevels[] = {{"lev1", "are1"}, {"cav1", "are2"}, {"cave", "are3"}};

enum class MeStep {
    kResetData,
    kInitData,
    kSetPlayer,
    kNewPlayer,
    kSetOtherLevel,
    kSetLevel,
    kSetArea,
    kSwitch
};

const char* Name(MeStep step)
{
    switch (step) {
    case MeStep::kResetData:
        return "ResetData";
    case MeStep::kInitData:
        return "InitData";
    case MeStep::kSetPlayer:
        return "SetPlayer(3)";
    case MeStep::kNewPlayer:
        return "SetPlayer(2) InitData";
    case MeStep::kSetOtherLevel:
        return "SetCurrentLevel(another)";
    case MeStep::kSetLevel:
        return "SetCurrentLevel";
    case MeStep::kSetArea:
        return "SetCurrentArea";
    case MeStep::kSwitch:
        return "switch (save)";
    }
    return "";
}

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class SaveInvariant : public McAreaTestBase {
protected:
    SaveInvariant()
    {
        const fs::path sample = QUARVINE_SAMPLE_DATA;
        fs::create_directories(mRoot / "Data/Levels");
        for (const fs::directory_entry& entry : fs::directory_iterator(sample))
            if (entry.path().filename() != "Levels")
                fs::create_symlink(entry.path(), mRoot / "Data" / entry.path().filename());
        const fs::path levels = mRoot / "Data/Levels";
        const fs::path lev1 = sample / "Levels/lev1";
        for (const MtLevel& level : kLevels) {
            fs::create_directories(levels / level.name / level.area);
            fs::create_symlink(lev1 / (std::string(level.area) + ".blk"),
                               levels / level.name / (std::string(level.area) + ".blk"));
        }
        fs::create_symlink(lev1 / "lev1.blk", levels / "lev1/lev1.blk");
        fs::create_symlink(lev1 / "lev1.blk", levels / "cav1/cav1.blk");
        GcAreaDirector::sLevelID = kNoIdentifier;
        GcAreaDirector::sCurAreaID = kNoIdentifier;
        GcSaver::sPlayerNum = 0;
        InitData();
    }
    ~SaveInvariant() override
    {
        LeaveTheWorld();
        GcSaver::CleanupData();
        GcSaver::sPlayerNum = 0;
        GcSaver::InitData();
        GcSaver::sPathString.erase();
    }

    // InitData, its save file kept in the test's folder under the name it builds.
    void InitData() const
    {
        GcSaver::InitData();
        GcSaver::sPathString = (mRoot / fs::path(GcSaver::sPathString.c_str()).filename()).c_str();
    }

    static void LeaveTheWorld()
    {
        if (GcAreaDirector::sCurAreaID != kNoIdentifier)
            GcAreaDirector::RemoveArea(GcAreaDirector::sCurAreaID);
        GcAreaDirector::sLevelID = kNoIdentifier;
        GcAreaDirector::sCurAreaID = kNoIdentifier;
        GcAreaDirector::sMainAreaID = kNoIdentifier;
    }

    // Runs the steps on the level; the save file the last switch wrote.
    fs::path Run(const std::vector<MeStep>& steps, const MtLevel& level) const
    {
        const McIdentifier area = McMLOSIFoundation::StringToIdentifier(_McBaseString(level.area));
        fs::path saved;
        for (const MeStep step : steps) {
            switch (step) {
            case MeStep::kResetData:
                GcSaver::ResetData();
                break;
            case MeStep::kInitData:
                InitData();
                break;
            case MeStep::kSetPlayer:
                GcSaver::SetPlayer(3);
                break;
            case MeStep::kNewPlayer:
                GcSaver::SetPlayer(2);
                InitData();
                break;
            case MeStep::kSetOtherLevel:
                GcAreaDirector::SetCurrentLevel(
                    _McBaseString(&level == &kLevels[0] ? kLevels[1].name : kLevels[0].name));
                break;
            case MeStep::kSetLevel:
                GcAreaDirector::SetCurrentLevel(_McBaseString(level.name));
                break;
            case MeStep::kSetArea:
                GcAreaDirector::SetCurrentArea(_McBaseString(level.area));
                break;
            case MeStep::kSwitch:
                // As the collision group's switch does it: saved, then made current.
                GcSaver::SwitchArea(area.mIdentifier, MrFourCC("str0"), MrFourCC("lok0"));
                GcAreaDirector::SwitchCurrentArea(area);
                saved = GcSaver::sPathString.c_str();
                break;
            }
        }
        return saved;
    }

    // A fresh start of the player whose save file is saved: the level made current before the
    // load or after it, then the area the save names. Whether the save loaded and its area did.
    void Restart(const fs::path& saved, const MtLevel& level, bool loadFirst) const
    {
        LeaveTheWorld();
        GcSaver::CleanupData();
        GcSaver::sPlayerNum = MtUInt8(saved.filename().string().at(6) - '0');
        InitData();
        ASSERT_EQ(fs::path(GcSaver::sPathString.c_str()), saved);
        const Bytes bytes = ReadFile(saved);
        ASSERT_GT(bytes.size(), 6u);
        if (!loadFirst)
            GcAreaDirector::SetCurrentLevel(_McBaseString(level.name));
        ASSERT_TRUE(GcSaver::Load()) << "the save was not loaded";
        EXPECT_EQ(GcSaver::sLevel, MtUInt8(bytes[1]));
        if (loadFirst)
            GcAreaDirector::SetCurrentLevel(_McBaseString(level.name));
        GcAreaDirector::SetCurrentArea(
            _McBaseString(McMLOSIFoundation::IdentifierToString(GcSaver::sArea).c_str()));
        EXPECT_EQ(std::string(MrAsString(GcAreaDirector::sCurAreaID).c_str()), level.area);
        const auto* loader = dynamic_cast<GcAreaLoader*>(GcAreaDirector::Get(GcAreaDirector::sCurAreaID));
        ASSERT_NE(loader, nullptr);
        EXPECT_NE(GcAreaDirector::sMainAreaID, kNoIdentifier) << "the area has no floor";
        EXPECT_NE(GcAreaDirector::Get(GcAreaDirector::sMainAreaID), nullptr) << "the area has no floor";
        EXPECT_EQ(ReadFile(saved), bytes) << "the save was changed";
    }
};

TEST_F(SaveInvariant, EverySaveTheGameWritesLoadsAndPutsTheHeroIntoItsArea)
{
    const std::vector<MeStep> base = {MeStep::kSetLevel, MeStep::kSetArea, MeStep::kSwitch};
    std::vector<std::vector<MeStep>> orders = {base, {MeStep::kSetLevel, MeStep::kSwitch}};
    for (const MeStep extra : {MeStep::kResetData, MeStep::kInitData, MeStep::kSetPlayer, MeStep::kNewPlayer})
        for (std::size_t at = 0; at <= base.size(); ++at) {
            std::vector<MeStep> order = base;
            order.insert(order.begin() + std::ptrdiff_t(at), extra);
            // After the switch, the next switch saves.
            if (at == base.size())
                order.push_back(MeStep::kSwitch);
            orders.push_back(order);
        }
    // A new game begun after another level was current, and one begun again after a save.
    orders.push_back(
        {MeStep::kSetOtherLevel, MeStep::kResetData, MeStep::kSetLevel, MeStep::kSetArea, MeStep::kSwitch});
    orders.push_back({MeStep::kSetLevel, MeStep::kSetArea, MeStep::kSwitch, MeStep::kInitData,
                      MeStep::kSetLevel, MeStep::kResetData, MeStep::kSetArea, MeStep::kSwitch});

    for (const MtLevel& level : kLevels)
        for (const std::vector<MeStep>& order : orders) {
            std::string trace = std::string(level.name) + ":";
            for (const MeStep step : order)
                trace += std::string(" ") + Name(step);
            SCOPED_TRACE(trace);
            LeaveTheWorld();
            for (const fs::directory_entry& entry : fs::directory_iterator(mRoot))
                if (entry.path().filename().string().rfind("player", 0) == 0)
                    fs::remove(entry.path());
            GcSaver::sPlayerNum = 0;
            InitData();
            GcSaver::ResetData();
            const fs::path saved = Run(order, level);
            ASSERT_FALSE(saved.empty());
            for (const bool loadFirst : {false, true}) {
                SCOPED_TRACE(loadFirst ? "loaded before the level was made current"
                                       : "as the sample's Setup");
                Restart(saved, level, loadFirst);
            }
        }
}

} // namespace
