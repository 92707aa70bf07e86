#pragma once
// The conversation engine with its editing switched on, on the editors' test HUD: the hero facing
// the creature 'crtr' three units ahead, the game camera, the speakers' rows and the area's
// conversation table under the test's Root, and the script's "OnEvent" calls recorded.

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Directors/GfAreaDirector.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "editor/Conversation/GfConversationEditor.h"
#include "render/MfScreen.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/cinema/Conversation/ConversationCast.h"
#include "tests/editor/EditorTestSupport.h"
#include "tools/formats/MfConversationTableWriter.h"
#include "tools/formats/MfFormatFile.h"

#include <filesystem>
#include <string>
#include <vector>

// One conversation of n frames, frame i with shot size i % 4 + 1 and text offset i.
inline McConvRow MrEditConversation(int frames)
{
    McConvRow conversation{kConvRight, 0, 0, 0, 0, {}};
    for (int i = 0; i < frames; ++i)
        conversation.mFrames.push_back({0, 0, kConvHead | kConvChar, MtULong(i % 4 + 1), MtULong(i), ""});
    return conversation;
}

class ConversationEditStage : public EditorHudTest, protected ConversationCast {
protected:
    ConversationEditStage()
    {
        MrInitScreenManager(false);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(640.0f, 480.0f);
        GcMouseDriver::sMouseButtons = 0;
        GcSaver::ResetData();
        GcAreaDirector::sLevelID = McIdentifier(MrFourCC("lev1"));
        GcAreaDirector::sCurAreaID = McIdentifier(MrFourCC("are1"));
        GrInstallConversationEditor();
        Enter();
    }
    ~ConversationEditStage() override
    {
        mEngine = nullptr;
        gConvInfo.clear();
        Leave();
        GcAreaDirector::sLevelID = kNoIdentifier;
        GcAreaDirector::sCurAreaID = kNoIdentifier;
        GcMouseDriver::sMouseButtons = 0;
        MrInitScreenManager(true);
    }

    // Writes the speakers' rows (the creature's only when asked) and the area's table with the
    // conversations of the partner object (the creature unless told), or no table for null;
    // makes the engine, which loads the area, with its editing switched on.
    void Load(const std::vector<McConvRow>* conversations, bool creatureRow = true,
              const char* partner = "crtr")
    {
        std::vector<McConvCharacterRow> speakers = {{"fenu", "none", 1.5f, {1, 2, 3, 4}, 0.25f, 0.5f, 2}};
        if (creatureRow)
            speakers.push_back({"crtr", "none", 0.75f, {11, 12, 13, 14}, 0.125f, 0.375f, 6});
        Write("Data/conv_Char.slb", MrBuildConversationCharacterTable(speakers));
        std::filesystem::remove(mRoot / "Data/Conversations/lev1/are1_CONV.slb");
        if (conversations)
            Write("Data/Conversations/lev1/are1_CONV.slb",
                  MrBuildConversationTable({{"fenu", "crtr", partner, *conversations}}));
        mEngine = new GcConversationEngine;
        mEngine->LoadConversation(_McBaseString("lev1"), _McBaseString("are1"));
        mEngine->mEditEnabled = true;
        MoveScriptLog::Events().clear();
    }

    void Talk() { mEngine->ActionKeyPressed(nullptr); }
    // The editor the engine made.
    GcConversationEditor& Editor() const { return static_cast<GcConversationEditor&>(*mEngine->mEditor); }
    // One game frame of the engine with the editor's command pending.
    void Command(GeFrameChange command)
    {
        Editor().mFrameChange = command;
        mEngine->Process(0.0, 0.01);
    }

    // The game camera, not the picture test's own.
    using ConversationCast::mCamera;
    MoveScriptLog mScript;
    McAutoRefPtr<GcConversationEngine> mEngine;
};
