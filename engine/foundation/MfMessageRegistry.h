#pragma once
// The message registry: operating-system event handles the main loop waits on, each with
// the handler that is told when its handle is signalled. Nothing registers one, so the
// main loop's wait only polls the window queue.

#include "base/MfTypes.h"

#include <vector>

class McMessageHandler {
public:
    virtual ~McMessageHandler() = default;
    virtual void HandleMessage() = 0;
};

class McMessageRegistry {
public:
    static MtULong GetEventCount();
    // The handles, for the main loop's wait; null when there are none.
    static void** GetEventList();
    // Tells the handler at index (below GetEventCount) that its handle was signalled.
    static void HandleMessage(MtULong index);

private:
    static std::vector<void*>& GetEventArray();
    static std::vector<McMessageHandler*>& GetMessageArray();
};

void MrInitMessageRegistry(bool destroy);
