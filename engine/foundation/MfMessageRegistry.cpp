/*
 * Keeps event handles and their handlers in two function-local static vectors matched by index.
 * Each is built on first use, so a call made during static initialisation already finds it.
 */
#include "foundation/MfMessageRegistry.h"

std::vector<void*>& McMessageRegistry::GetEventArray()
{
    static std::vector<void*> events;
    return events;
}

std::vector<McMessageHandler*>& McMessageRegistry::GetMessageArray()
{
    static std::vector<McMessageHandler*> handlers;
    return handlers;
}

MtULong McMessageRegistry::GetEventCount()
{
    return MtULong(GetEventArray().size());
}

void** McMessageRegistry::GetEventList()
{
    // data() on an empty vector need not be null, so the empty case is answered apart.
    return GetEventArray().empty() ? nullptr : GetEventArray().data();
}

void McMessageRegistry::HandleMessage(MtULong index)
{
    auto& handlers = GetMessageArray();
    if (index < handlers.size() && handlers[index])
        handlers[index]->HandleMessage();
}

void MrInitMessageRegistry(bool) {}
