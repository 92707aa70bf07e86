#pragma once
// A conversation stage for tests: a mounted Data folder with the character table and the area's
// conversation table, the hero facing a creature three units ahead, the game camera, and the
// engine with the area's conversations loaded. The script's "OnEvent" calls are recorded.

#include "Area/Save/GfSaver.h"
#include "Directors/GfAreaDirector.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSystemVolume.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/cinema/Conversation/ConversationCast.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/formats/MfConversationTableWriter.h"
#include "tools/formats/MfFormatFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// The hero 'fenu' and the creature 'crtr', with shot distances 1 to 4 (hero) and 11 to 14.
inline std::vector<McConvCharacterRow> MrTestSpeakers()
{
    return {{"fenu", "none", 1.5f, {1, 2, 3, 4}, 0.25f, 0.5f, 2},
            {"crtr", "none", 0.75f, {11, 12, 13, 14}, 0.125f, 0.375f, 6}};
}

// One conversation of n frames, frame i aimed at the creature with shot size i % 4 + 1.
inline McConvRow MrTestConversation(int frames, MtULong condStart = 0, MtULong condEnd = 0)
{
    McConvRow conversation{kConvRight, condStart, condEnd, 0, 0, {}};
    for (int i = 0; i < frames; ++i)
        conversation.mFrames.push_back(
            {MtULong(i % 2), MtULong(i % 6), kConvHead | kConvChar, MtULong(i % 4 + 1), MtULong(i), ""});
    return conversation;
}

class ConversationStage : public ::testing::Test, protected ConversationCast {
protected:
    ConversationStage()
    {
        mRoot.Mount("quarvine-conv");
        MrCompressionInit(false);
        // The release log goes to a fresh file in the stage's own folder.
        std::filesystem::current_path(mRoot);
        gRInformInit = true;
        GcSaver::ResetData();
        GcAreaDirector::sLevelID = McIdentifier(MrFourCC("lev1"));
        GcAreaDirector::sCurAreaID = McIdentifier(MrFourCC("are1"));

        Enter();
    }
    ~ConversationStage() override
    {
        mEngine = nullptr;
        gConvInfo.clear();
        Leave();
        GcAreaDirector::sLevelID = kNoIdentifier;
        GcAreaDirector::sCurAreaID = kNoIdentifier;
        MrInitFileManager(true);
        MrCompressionInit(true);
        std::filesystem::current_path(mWorkingFolder);
        mRoot.Release();
    }

    // Writes the tables and makes the engine, which loads the area's conversations.
    void Load(const std::vector<McConvRow>& conversations,
              const std::vector<McConvCharacterRow>& speakers = MrTestSpeakers())
    {
        WriteFile(mRoot / "Data/conv_Char.slb", MrBuildConversationCharacterTable(speakers));
        WriteFile(mRoot / "Data/Conversations/lev1/are1_CONV.slb",
                  MrBuildConversationTable({{"fenu", "crtr", "crtr", conversations}}));
        mEngine = new GcConversationEngine;
        mEngine->LoadConversation(_McBaseString("lev1"), _McBaseString("are1"));
    }

    static void WriteFile(const std::filesystem::path& path, const std::vector<MtUInt8>& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(MrWriteFormatFile(path, bytes));
    }

    void Talk() { mEngine->ActionKeyPressed(nullptr); }

    // The lines of the release log that hold text.
    static int LogLines(const std::string& text)
    {
        std::ifstream log("ReleaseInform.log", std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }

    const std::filesystem::path mWorkingFolder = std::filesystem::current_path();
    McScratchRoot mRoot;
    MoveScriptLog mScript;
    McAutoRefPtr<GcConversationEngine> mEngine;
};
