// The cinema editor's Save: the subtitle table written as its hand-written sheet, converted,
// and read back by the game's cut-scene loader in place of the level archive's; a table that
// may not be replaced is kept.
#include "platform/win32/MfModule.h"
#include "tests/editor/Cinema/CinemaEditorTestSupport.h"
#include "tests/editor/Tables/SlkTestSupport.h"
#include "tests/support/MfOwnProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

using namespace slktest;

namespace {

using E = GcCinemaEditor;

class CinemaEditorSave : public CinemaEditorTest {
protected:
    CinemaEditorSave()
    {
        if (const char* path = std::getenv("PATH"))
            mSavedPath = path;
        // The converter built beside the game.
        ::setenv("PATH", (fs::path(QUARVINE_SLKRIP).parent_path().string() + ":" + mSavedPath).c_str(), 1);
    }
    ~CinemaEditorSave() override { ::setenv("PATH", mSavedPath.c_str(), 1); }

    // The level the test saves in, below the Data folder beside the executable.
    void UseLevel(const std::string& level)
    {
        WriteLevel(level);
        mFolder = fs::path(MrExecutableDirectory()) / "Data/Cinematics" / level;
        fs::create_directories(mFolder);
    }

    // The scene "cut1" paused with an entry at 10 s and one at 4.25 s showing string 0, which
    // is edited.
    void EditTwoSubtitles()
    {
        Make(640.0f, true, "cut1");
        mEditor->SetActive(true);
        Click(E::kPlay);
        Click(E::kPause);
        mEditor->mCinemaEngine->mElapsed = 10.0;
        Click(E::kTextA);
        mEditor->mCinemaEngine->mElapsed = 4.25;
        Click(E::kTextA);
        Type("0");
        Click(E::kTextE);
        Click(E::kTextE);
        mEditor->mTextLabel = 17;
        mEditor->mTextIdx = 4;
    }

    const McOwnProgramFolder mProgram;
    fs::path mFolder;
    std::string mSavedPath;
};

} // namespace

TEST_F(CinemaEditorSave, TheTableIsWrittenConvertedAndReadInPlaceOfTheArchives)
{
    UseLevel("sav1");
    EditTwoSubtitles();
    EXPECT_EQ(mEditor->mCinemaEngine->GetLabel(), 5u) << "the archive's table, until one is saved";
    const std::string edited = gCinemaTexts.front().lines[0].c_str();
    Click(E::kSave);
    EXPECT_EQ(ReadFile(mFolder / "cut1_text.slk"), Fixture("subtitle.slk"));
    EXPECT_EQ(gCinemaTexts.front().lines[0].c_str(), edited) << "the save changes no entry";
    EXPECT_EQ(mEditor->mButtons[E::kSave].mState, GcEditorButton::kNormal);
    ASSERT_TRUE(fs::exists(mFolder / "cut1_text.slb"));

    // The game's Data folder is the test's Root here.
    fs::create_directories(mRoot / "Data/Cinematics/sav1");
    fs::copy_file(mFolder / "cut1_text.slb", mRoot / "Data/Cinematics/sav1/cut1_text.slb");
    mEditor->SetActive(true);
    EXPECT_EQ(mEditor->mTextLabel, 17u);
    EXPECT_EQ(mEditor->mTextIdx, 4u);
    mEditor->mCinemaEngine->mTextTrack->InitText();
    std::vector<std::pair<float, MtULong>> entries;
    for (const _GcCinemaTextInfo& entry : gCinemaTexts)
        entries.emplace_back(entry.time, entry.strOffset);
    EXPECT_EQ(entries, (std::vector<std::pair<float, MtULong>>{{4.25f, 0}, {10.0f, 100}}));
}

TEST_F(CinemaEditorSave, ATableThatMayNotBeReplacedIsKeptAndNotConverted)
{
    UseLevel("sav2");
    const fs::path elsewhere = mFolder / "kept.slk";
    const struct {
        const char* what;
        bool linked;
    } cases[] = {{"read-only", false}, {"a link to a read-only table", true}};
    for (const auto& c : cases) {
        fs::remove(mFolder / "cut1_text.slk");
        const fs::path table = c.linked ? elsewhere : mFolder / "cut1_text.slk";
        PutFile(table, "the old table");
        fs::permissions(table, fs::perms::owner_read);
        if (c.linked)
            fs::create_symlink(elsewhere, mFolder / "cut1_text.slk");
        EditTwoSubtitles();
        const int before = LogLines("cannot be written, the previous one is kept");
        Click(E::kSave);
        EXPECT_EQ(ReadFile(table), "the old table") << c.what;
        EXPECT_EQ(fs::is_symlink(mFolder / "cut1_text.slk"), c.linked) << c.what;
        EXPECT_FALSE(fs::exists(mFolder / "cut1_text.slb")) << c.what;
        EXPECT_EQ(LogLines("cannot be written, the previous one is kept"), before + 1) << c.what;
        fs::permissions(table, fs::perms::owner_all);
        mEditor->SetActive(false);
    }
}
