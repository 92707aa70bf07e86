#pragma once
// The sample hero Fenu built by the model director from the sample data, with the emitter classes
// its effects write to, and a script that records what the hero tells it.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Character/Ruk/GfShield.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "render/MfRenderNode.h"
#include "tests/Area/EmitterTestSupport.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/foundation/MfFileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

class RukFixture : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        std::filesystem::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data");
        GcNoLightDirector::sNoLightNode = new McRenderNodeGroup;
        // The hero's effects with room for the words it writes; the pools start afresh so that
        // their blocks have the classes' sizes.
        GcEmitter::Exit();
        std::vector<GtEmitterClass> classes;
        for (MtULong id : {10, 11, 13, 14, 15, 18, 19, 20, 21, 23, 37, 38, 53, 54}) {
            classes.push_back(MrEmitterClass(id, id, 40));
            classes.back().particleSize = 5;
        }
        const std::vector<MtUInt8> table = MrEmitterTable(classes);
        std::ofstream(mRoot / "emitters.slb", std::ios::binary)
            .write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
        GcEmitterLoader::GetSLKFile("Root/emitters.slb")->LoadClasses();
        mLog.emplace();
        ASSERT_TRUE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr));
        mHero = GcGame::sRuk;
        ASSERT_TRUE(mHero && mHero->mMoveInterpreter);
    }
    void TearDown() override
    {
        if (mHero && mHero->mShield)
            mHero->mShield->DeActivateShield();
        mHero = nullptr;
        GcModelDirector::Remove(kCont1);
        mLog.reset();
        GcEmitter::Exit();
        GcEmitterLoader::UnloadClasses();
        GcNoLightDirector::sNoLightNode = nullptr;
        McProcessManager::sCreaturePause = false;
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }
    MtULong SmokeWord() { return GcRuk::EmitterOf(mHero->mpSmokeEmitter)->Data()[25]; }

    std::optional<MoveScriptLog> mLog;
    GcRuk* mHero = nullptr;
};
