// Where the editors save: below the Data folder beside the executable, under the names the game
// loads the tables by, and never outside it for an identifier text that is no file name's part.
#include "editor/Tables/GfEditorTablePath.h"

#include "SlkTestSupport.h"
#include "platform/win32/MfModule.h"

using namespace slktest;

TEST(EditorTablePath, TablesGoWhereTheGameLoadsThem)
{
    const std::string data = MrExecutableDirectory() + "/Data/";
    EXPECT_EQ(GrSubtitleTablePath("lvl1", "cut1"), data + "Cinematics/lvl1/cut1_text");
    EXPECT_EQ(GrSoundTablePath("lev1", "ar01"), data + "Levels/lev1/ar01/ar01_sounds");
    EXPECT_EQ(GrConversationTablePath("abcd", "wxyz"), data + "Conversations/abcd/wxyz_CONV");
    EXPECT_EQ(GrSoundTablePath("????", "a b"), data + "Levels/?\?\?\?/a b/a b_sounds");
}

TEST_F(SlkFolder, AnIdentifierTextThatLeavesTheFolderIsRefused)
{
    for (const char* text : {"", ".", "..", "a/b", "a\\b", "\x01x", "x\x7f"}) {
        const int before = LogLines("cannot be part of a file name");
        EXPECT_EQ(GrSubtitleTablePath("lvl1", text), "") << text;
        EXPECT_EQ(GrConversationTablePath(text, "wxyz"), "") << text;
        EXPECT_EQ(LogLines("cannot be part of a file name"), before + 2) << text;
    }
}
