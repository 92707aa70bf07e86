#include "overlay/Particles/GfParticle.h"

#include "Area/GfGameUtils.h"
#include "base/MfError.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"

void GcParticle::Init()
{
    if (!MrBlockFileExists(kClassTable))
        return;
    const McCatchMessage failure = MrGuard([] {
        if (const McAutoRefPtr<GcEmitterLoader> classes = GcEmitterLoader::GetSLKFile(kClassTable))
            classes->LoadClasses();
    });
    if (failure.mError != _kNoException)
        __MrDebugMessageRelease("Emitter classes %s skipped: error '%s'", kClassTable,
                                MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
}

void GcParticle::Exit()
{
    GcEmitterLoader::ForgetAreas();
    GcEmitter::Exit();
    GcEmitterLoader::UnloadClasses();
}
