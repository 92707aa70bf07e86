#pragma once
// The ending of a script-driven boss's fight as a level's script gives it: the arena the tool
// writes with the elder "oram" and his closing talk in "lev2/<area>", the conversation engine of
// that area, and a script whose "OnEvent" records every call (as the boss arena's does) and, on
// the boss's defeat (43), brings the elder in and forces his conversation on the hero.

#include "cinema/Conversation/GfConversationEngine.h"
#include "tests/Character/Bosses/BossArena.h"

class ScriptedBossFight : public BossArena {
protected:
    static constexpr McIdentifier kElder{MrFourCC("oram")};

    void TearDown() override
    {
        // The ending script speaks only of the fight.
        GcGame::sVM = nullptr;
        gConversationEngine = nullptr;
        mEngine = nullptr;
        GcModelDirector::Remove(kElder);
        BossArena::TearDown();
    }

    // The boss's archive as WriteBoss writes it, the elder and the talk; the conversation engine
    // of the area; the ending script.
    void WriteArena(const char* kind, MtUInt16 hitPoints, const char* area)
    {
        MtBossArena arena;
        arena.mBoss = {kind, 0xFF806040u, 0xFF604020u, {}, 0, {"targ"}, true, hitPoints};
        arena.mElder = "oram";
        arena.mLevel = "lev2";
        arena.mArea = area;
        ASSERT_TRUE(MrWriteBossArena(mRoot, arena));
        mEngine = new GcConversationEngine;
        mEngine->LoadConversation(_McBaseString("lev2"), _McBaseString(area));
        gConversationEngine = mEngine;
        const std::string elder = std::to_string(MtLong(kElder.mIdentifier));
        const MtOSIAssembly assembly = MrOSIAssemble(
            (".function OnEvent 7\n GetVariableValue 0\n GetVariableValue 1\n GetVariableValue 2\n"
             " GetVariableValue 3\n GetVariableValue 4\n GetVariableValue 5\n GetVariableValue 6\n"
             " CallGameFunction \"BossLog\" \"OnEvent\" 7\n Pop\n"
             " GetVariableValue 0\n PushConstanti32 43\n EqualTo\n CompareAndBranchIfFalse done\n"
             " PushConstantString \"oram\"\n PushConstanti32 " +
             elder + "\n PushConstanti32 0\n PushConstanti32 " +
             std::to_string(MtLong(kNoInput.mIdentifier)) + "\n PushConstanti32 " + elder +
             "\n CallGameFunction \"GcModelDirector\" \"AddCharacter\" 5\n Pop\n"
             " PushConstanti32 " +
             elder +
             "\n PushConstanti32 0\n CallGameFunction \"GcModelDirector\" \"Show\" 2\n Pop\n"
             " CallGameFunction \"GcConversationEngine\" \"GetConversationEngine\" 0\n"
             " PushConstanti32 " +
             elder +
             "\n CallGameFunction \"GcConversationEngine\" \"ForceConversation\" 2\n Pop\n"
             "done:\n Return\n")
                .c_str());
        ASSERT_EQ(assembly.mError, "");
        GcGame::sVM = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
    }

    // The last script events, oldest first.
    static std::vector<MtLong> LastEvents(size_t count)
    {
        std::vector<MtLong> events;
        for (size_t i = Reports().size() > count ? Reports().size() - count : 0; i < Reports().size(); ++i)
            events.push_back(Reports()[i].event);
        return events;
    }

    McAutoRefPtr<GcConversationEngine> mEngine;
};
