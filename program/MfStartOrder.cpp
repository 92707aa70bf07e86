#include "program/MfStartOrder.h"

#include "foundation/MfFastMath.h"
#include "foundation/MfMemory.h"
#include "foundation/MfMessageRegistry.h"
#include "foundation/MfNoise.h"
#include "foundation/MfTimer.h"
#include "render/MfScreen.h"

std::span<const MtInitFunction> MrStartOrder()
{
    static const MtInitFunction kStartOrder[] = {
        MrInitTimer, MrInitMessageRegistry, MrInitNoise, MrInitScreenManager, MrInitFastMath,
    };
    return kStartOrder;
}
