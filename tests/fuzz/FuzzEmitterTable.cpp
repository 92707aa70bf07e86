// An emitter table from arbitrary bytes, loaded both ways: as the class table, then as an area's
// emitters made from the pools, which then run a few updates. Everything made goes again
// before the next input.
#include "MfFuzzFile.h"

#include "base/MfError.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFunc.h"
#include "overlay/Particles/GfEmitterLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("emit.slb", data, size);
    const McIdentifier area(MrFourCC("are1"));
    MrGuard([] { GcEmitterLoader::GetSLKFile("Root/emit.slb")->LoadClasses(); });
    MrGuard([&] { GcEmitterLoader::GetSLKFile("Root/emit.slb")->Load(area); });
    // Whatever the checks let through runs its lists without harm.
    GcEmitterFunc::Init();
    for (GcEmitter* emitter : GcEmitterLoader::Emitters(area))
        for (int update = 0; update < 3; ++update)
            emitter->Process(update * 0.1, 0.1, nullptr);
    GcEmitterFunc::Exit();
    GcEmitterLoader::Unload(area);
    GcEmitterLoader::ForgetAreas();
    GcEmitter::Exit();
    GcEmitterLoader::UnloadClasses();
    MrInitFileManager(true);
    return 0;
}
