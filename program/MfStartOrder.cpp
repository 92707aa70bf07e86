#include "program/MfStartOrder.h"

#include "foundation/MfCacheManager.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfDirector.h"
#include "foundation/MfFastMath.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfIdentifierMapsBaseClass.h"
#include "foundation/MfListBase.h"
#include "foundation/MfMemory.h"
#include "foundation/MfMessageRegistry.h"
#include "foundation/MfNoise.h"
#include "foundation/MfSLKManager.h"
#include "foundation/MfTimer.h"
#include "input/MfJoyDriver.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfTriggerManager.h"
#include "render/MfCameraDirector.h"
#include "render/MfDrawableTexture.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfScreen.h"
#include "script/osi/extensions/MfMLOSIDebug.h"

std::span<const MtInitFunction> MrStartOrder()
{
    // Subsystems not built yet have no entry; each takes its place in this order when it lands.
    static const MtInitFunction kStartOrder[] = {
        MrInitFileManager,        // volumes and the file manager
        MrInitMemory,             // the engine heap
        MrInitTimer,              // the clock
        MrInitIdentifierMapsBase, // the identifier maps' node pool
        MrInitList,               // the lists' node pool
        MrInitContextManager,     // context providers
        MrInitTriggerManager,     // trigger trees
        MrInitJoyDriver,          // joysticks
        InitInputManager,         // the input manager and the keyboard
        MrInitDirector,           // the director registry
        MrInitRendererDirector,   // the renderers and the current one
        MrInitRenderer,           // the device's light slots
        MrInitCameraDirector,     // the camera nodes and the current one
        MrInitMessageRegistry,    // the main loop's event handles
        MrInitDrawableTexture,    // the texture cache (flushes only)
        McSLKManagerInit,         // binary tables
        MrInitNoise,              // the noise table (stops only)
        MrInitScreenManager,      // the primary screen
        MrInitCacheManager,       // cached files; gives memory back under pressure
        MrCompressionInit,        // decompression methods
        MrInitFastMath,           // the square-root table
        InitMLOSIDebug,           // the script class "Debug"
    };
    return kStartOrder;
}
