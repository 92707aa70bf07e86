#pragma once
// A small arena for the script-driven bosses: the boss's own archive written by the arena tool as
// the test wants it (its body on the sample skeleton "root", "Dummy01", "Dummy02", its hit target
// 'targ', a move list whose move 0 is forceable, its AI table with the hit points asked for), a bare hero
// with a move interpreter and a motion system, the event manager, and a script whose "OnEvent" records every
// call with its first six values.

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/Bosses/GfRockBoss.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/Area/EmitterTestSupport.h"
#include "tests/Character/Bosses/BossTrace.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/bossarena/MfBossArenaWriter.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class BossArena : public MfFileFixture {
protected:
    static constexpr McIdentifier kController{MrFourCC("boss")};

    // One "OnEvent": the event number and the next six values as the script saw them.
    struct Report {
        MtLong event;
        McOSIVariant values[6];
    };

    void SetUp() override
    {
        MfFileFixture::SetUp();
        GrLinkMudBossScript();
        GrLinkRockBossScript();
        GrInitEventManager(false);
        GcEventManager::sHandleEvents = true;
        mWatched = GcCharacterMoveInterpreter::sAnimDoneArray;
        mHero.mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, McIdentifier(MrFourCC("are1")));
        mHero.mMotionSystem = new GcMotionSystem(kCont1);
        GcGame::sRuk = &mHero;
        gProcessManager = &mClock;
        MrSetRandomSeed(1, kDefaultChannel);
        InstallScript();
    }
    void TearDown() override
    {
        GcModelDirector::Remove(kController);
        GcGame::sVM = nullptr;
        GcGame::sRuk = nullptr;
        gProcessManager = nullptr;
        GcCharacterMoveInterpreter::sAnimDoneArray = mWatched; // the bosses' watches end with the test
        GrInitEventManager(true);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    // Writes "Characters/<kind>.blk": without target, no 'targ' model; with hitPoints 0, no AI
    // table.
    void WriteBoss(const char* kind, MtUInt16 hitPoints, bool target = true)
    {
        MtBossArena arena;
        arena.mBoss = {kind, 0xFF806040u, 0xFF604020u, {}, 0, {}, true, hitPoints};
        if (target)
            arena.mBoss.mTargets = {"targ"};
        ASSERT_TRUE(MrWriteBossArena(mRoot, arena));
    }

    // Runs "Class.method(args)" in a script and hands back its result; an argument is written
    // "f:2.5" (float), "i:7" (integer), "s:text" (string) or "b:" (the boss, passed in).
    McOSIVariant Run(const char* className, const std::string& method, const std::vector<std::string>& args,
                     McOSIVariant boss = {})
    {
        std::string source = ".function Run 1\n";
        for (const std::string& arg : args) {
            const std::string value = arg.substr(2);
            source += arg[0] == 'f'   ? " PushConstantf32 " + value + "\n"
                      : arg[0] == 's' ? " PushConstantString \"" + value + "\"\n"
                      : arg[0] == 'b' ? std::string(" GetVariableValue 0\n")
                                      : " PushConstanti32 " + value + "\n";
        }
        source += " CallGameFunction \"" + std::string(className) + "\" \"" + method + "\" " +
                  std::to_string(args.size()) + "\n Return\n";
        const MtOSIAssembly assembly = MrOSIAssemble(source.c_str());
        EXPECT_EQ(assembly.mError, "") << method;
        McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
        return vm->CallWithReturn("Run", boss);
    }

    // Runs "Class.method(boss, projectile, args)": the rows that throw or follow a projectile.
    McOSIVariant RunWithProjectile(const char* className, const std::string& method, McOSIVariant boss,
                                   McOSIVariant projectile, const std::vector<std::string>& args = {})
    {
        std::string source = ".function Run 2\n GetVariableValue 0\n GetVariableValue 1\n";
        for (const std::string& arg : args)
            source += " PushConstanti32 " + arg.substr(2) + "\n";
        source += " CallGameFunction \"" + std::string(className) + "\" \"" + method + "\" " +
                  std::to_string(args.size() + 2) + "\n Return\n";
        const MtOSIAssembly assembly = MrOSIAssemble(source.c_str());
        EXPECT_EQ(assembly.mError, "") << method;
        McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
        return vm->CallWithReturn("Run", boss, projectile);
    }

    // The end of the character's animation as its move interpreter reports it.
    static void AnimationEnds(McIdentifier object, McIdentifier animation, double time = 1.0)
    {
        GcAnimationEvent event(object);
        event.mAnimationID = animation;
        event.mAnimationEventType = MrFourCC("done");
        event.mEventTime = time;
        GcEventManager::HandleEvents(&event);
    }

    // How many lights of the boss's meter are lit.
    static MtULong Lit(const GcBossMeter& meter) { return meter.InitCalled ? meter.BossHealth + 1 : 0; }

    static std::vector<Report>& Reports()
    {
        static std::vector<Report> reports;
        return reports;
    }
    // The reports of one event number.
    static std::vector<Report> ReportsOf(MtLong event)
    {
        std::vector<Report> found;
        for (const Report& report : Reports())
            if (report.event == event)
                found.push_back(report);
        return found;
    }

    static void CheckTrace(const std::string& name, const std::vector<std::string>& trace)
    {
        MrCheckBossTrace(name, trace);
    }

    McProcessManager mClock;
    std::vector<McIdentifier> mWatched;
    GcRuk mHero;
    McReleaseLogFolder mLog;

private:
    void InstallScript()
    {
        static const bool registered = [] {
            MtUInt16 types[kOSIMaxArguments];
            for (auto& type : types)
                type = kOSIByReference;
            GetGlobalOSISystem().RegisterFunction("BossLog", "OnEvent", Record, 7, 7, types);
            return true;
        }();
        (void)registered;
        Reports().clear();
        const MtOSIAssembly assembly = MrOSIAssemble(
            ".function OnEvent 7\n GetVariableValue 0\n GetVariableValue 1\n GetVariableValue 2\n"
            " GetVariableValue 3\n GetVariableValue 4\n GetVariableValue 5\n GetVariableValue 6\n"
            " CallGameFunction \"BossLog\" \"OnEvent\" 7\n Return\n");
        EXPECT_EQ(assembly.mError, "");
        GcGame::sVM = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
    }
    static McOSIVariant Record(McOSIVirtualMachine*, MtOSIWord a0, MtOSIWord a1, MtOSIWord a2, MtOSIWord a3,
                               MtOSIWord a4, MtOSIWord a5, MtOSIWord a6, MtOSIWord, MtOSIWord, MtOSIWord)
    {
        const auto value = [](MtOSIWord word) {
            return *reinterpret_cast<const McOSIVariant*>(std::uintptr_t(word));
        };
        Report report{value(a0).AsInteger(),
                      {value(a1), value(a2), value(a3), value(a4), value(a5), value(a6)}};
        Reports().push_back(report);
        return {};
    }
};
