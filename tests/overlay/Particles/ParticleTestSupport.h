#pragma once
// Emitter classes loaded from tables written into a temporary "Root", the function table in
// place, random channel 0 at a known seed, and everything of the particle system gone again
// after each test. Emitters are processed by hand: no scene is set up.

#include "tests/Area/EmitterTestSupport.h"
#include "tests/support/MfScratchRoot.h"

#include "base/MfError.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfSystemVolume.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFunc.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "overlay/Particles/GfParticle.h"
#include "tools/formats/MfEmitterTableWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A data word's bits from a float, a colour or an integer.
inline MtULong FloatWord(float value)
{
    return std::bit_cast<MtULong>(value);
}
inline MtULong ColorWord(MtUInt8 r, MtUInt8 g, MtUInt8 b, MtUInt8 a)
{
    const MtUInt8 bytes[4] = {r, g, b, a};
    MtULong word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

class ParticleTest : public ::testing::Test {
protected:
    static constexpr MtLong kSeed = 1;

    ParticleTest()
    {
        mRoot.Mount("quarvine");
        MrSetRandomSeed(kSeed, kDefaultChannel);
        GcEmitterFunc::Init();
    }

    ~ParticleTest() override
    {
        GcEmitterLoader::ForgetAreas();
        GcEmitter::Exit();
        GcEmitterLoader::UnloadClasses();
        GcEmitterFunc::Exit();
        GcParticle::release();
        MrInitFileManager(true);
        mRoot.Release();
    }

    // Writes the classes as a table and loads them into the class list.
    McCatchMessage LoadClasses(const std::vector<GtEmitterClass>& classes)
    {
        const std::string name = "classes" + std::to_string(mTables++) + ".slb";
        const std::vector<MtUInt8> bytes = MrEmitterTable(classes);
        std::ofstream(mRoot / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return MrGuard([&] { GcEmitterLoader::GetSLKFile(("Root/" + name).c_str())->LoadClasses(); });
    }

    // A root class with room for anything the tests store.
    static GtEmitterClass Roomy(MtULong id, MtULong maxParticles = 8)
    {
        GtEmitterClass c = MrEmitterClass(id, id, 40);
        c.particleSize = 24;
        c.maxParticles = maxParticles;
        return c;
    }

    // An emitter of the loaded class, placed and started.
    static GcEmitter* Place(MtULong classId, const McPoint3d& at = kZeroPoint3d)
    {
        GcEmitter* emitter = GcEmitter::Create(classId);
        emitter->Set(at, true, nullptr);
        return emitter;
    }

    static float Word(GcEmitter* emitter, MtULong word)
    {
        return std::bit_cast<float>(emitter->Data()[word]);
    }

    McScratchRoot mRoot;
    int mTables = 0;
};
