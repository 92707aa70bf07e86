#pragma once
// Delivers game events at once, on the raising thread, to every handler registered for the
// event's type and object, or for either through the wildcards kAllEventTypes and
// kAllEventObjects. Handlers are called in registration order and may register and remove
// handlers while an event is delivered.

#include "Object/Events/GfEvent.h"
#include "Object/Events/GfEventHandler.h"
#include "foundation/MfAutoPtr.h"

#include <vector>

class GcEventManager {
public:
    struct _GcEventHandlerPair {
        McIdentifier mKey;
        GcEventHandler* mHandler; // not owned
    };

    // Appends an entry; the same handler and pair registered twice is called twice.
    static void RegisterHandler(GcEventHandler* handler, McIdentifier type, McIdentifier object);
    // Removes the first entry of this handler and pair, if any; later entries keep their order.
    static void RemoveHandler(GcEventHandler* handler, McIdentifier type, McIdentifier object);
    // Removes every entry of the handler.
    static void RemoveHandler(GcEventHandler* handler);
    // Calls each matching handler once. The event need live only for the call.
    static void HandleEvents(GcEvent* event);
    // Switches delivery on or off; events raised while it is off are dropped.
    static void DoHandleEvents(bool on) { sHandleEvents = on; }

    // The 32-bit key of a pair: type and object bytes interleaved, least significant first,
    // through h = h * 131 + byte. Different pairs can share a key and are then not told apart.
    static MtULong EventKey(McIdentifier type, McIdentifier object);

    // Null before the start and after the stop of the event manager: then nothing registers
    // and nothing is delivered.
    static McAutoPtr<std::vector<_GcEventHandlerPair>> sEventHandlers;
    static bool sHandleEvents;
};

// The event manager's init function: starting makes an empty handler list, stopping frees it.
void GrInitEventManager(bool stop);

// Referenced from the program so that a static link keeps the script class and the init function.
void GrLinkEventManager();
