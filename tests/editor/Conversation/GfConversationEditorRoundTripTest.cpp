// The conversation editor end to end: the first line of the conversation edited through the
// editor's buttons and keys while the engine plays it in edit mode, the table saved and
// converted, and the reloaded table playing the new line.
#include "editor/Base/GfEditorKeys.h"
#include "foundation/GfStringTableLoader.h"
#include "overlay/Fonts/MfTextObject.h"
#include "platform/win32/MfModule.h"
#include "tests/editor/Conversation/ConversationEditStage.h"
#include "tests/support/MfOwnProgramFolder.h"
#include "tools/formats/MfStringTableWriter.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

const MtULong kLabel = MrFourCC("talk");

class ConversationRoundTrip : public ConversationEditStage {
protected:
    ConversationRoundTrip() : mFolder(fs::path(MrExecutableDirectory()) / "Data/Conversations/lev1")
    {
        if (const char* path = std::getenv("PATH"))
            mSavedPath = path;
        // The converter built beside the game.
        ::setenv("PATH", (fs::path(QUARVINE_SLKRIP).parent_path().string() + ":" + mSavedPath).c_str(), 1);
        fs::create_directories(mFolder);
        Write("Data/strings.slb",
              MrBuildStringTable({{kLabel, 1, {"Hello, traveller.", "The bridge is out."}}}));
        GcAreaDirector::sStringTable = GcStringTableLoader::GetSLKFile("Root/Data/strings.slb");
        GcAreaDirector::sStringTable->InitStrings();
    }
    ~ConversationRoundTrip() override
    {
        GcAreaDirector::sStringTable = nullptr;
        ::setenv("PATH", mSavedPath.c_str(), 1);
    }

    // One game frame with the pointer on the button, pressed, then one with it released.
    void Click(int button)
    {
        const GcEditorButton& b = Editor().mButtons[button];
        GcMouseDriver::sMouseVPosX = MtUInt16((b.mLeft + b.mRight) / 2);
        GcMouseDriver::sMouseVPosY = MtUInt16((b.mTop + b.mBottom) / 2);
        GcMouseDriver::sMouseButtons = 1;
        mEngine->Process(0.0, 0.01);
        GcMouseDriver::sMouseButtons = 0;
        mEngine->Process(0.0, 0.01);
    }
    void Type(McIdentifier key)
    {
        McAction action(key, 3);
        action.mState = kStart;
        Editor().KeyPressed(&action);
    }
    std::string Shown(int line) const { return mEngine->mLineText[line]->mString.c_str(); }

    // Where the editor saves, below the Data folder beside the executable.
    const McOwnProgramFolder mProgram;
    fs::path mFolder;
    std::string mSavedPath;
};

TEST_F(ConversationRoundTrip, AnEditedFirstLineIsSavedAndPlaysAfterTheTableIsReloaded)
{
    const std::vector<McConvRow> conversations = {
        {kConvRight, 0, 0, kLabel, 1, {{0, 1, kConvHead | kConvChar, kConvCu, 0, ""}}}};
    Load(&conversations);
    Talk();
    ASSERT_TRUE(mEngine->mEditMode);
    mEngine->Process(0.0, 0.01);
    EXPECT_EQ(Shown(0), "Hello, traveller.");

    Click(GcConversationEditor::kTextEditButton);
    Click(GcConversationEditor::kTextClearButton);
    Type(kEditKey1);
    Click(GcConversationEditor::kTextEditButton);
    EXPECT_EQ(Shown(0), "The bridge is out.") << "the commit fetches the text the line names";
    Click(GcConversationEditor::kSaveButton);
    ASSERT_TRUE(fs::exists(mFolder / "are1_CONV.slb")) << "saved and converted";
    Talk();
    ASSERT_FALSE(mEngine->mEditMode);

    // The game reads the saved table as the area's.
    fs::copy_file(mFolder / "are1_CONV.slb", mRoot / "Data/Conversations/lev1/are1_CONV.slb",
                  fs::copy_options::overwrite_existing);
    gConvInfo.clear();
    mEngine->LoadConversation(_McBaseString("lev1"), _McBaseString("are1"));
    mEngine->mEditEnabled = false;
    GcSaver::ResetData();
    Talk();
    ASSERT_TRUE(mEngine->mInConversation);
    EXPECT_EQ(Shown(0), "The bridge is out.");
}

} // namespace
