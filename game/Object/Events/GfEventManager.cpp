/*
 * Keeps one list of keys and handlers, shared by the whole program, and passes a raised event
 * straight to the entries whose key matches. Registration and delivery both go through EventKey,
 * so they agree only while both hash a pair the same way. The init function must create the list
 * first; without it, registration, removal and delivery do nothing. Delivery also needs
 * sHandleEvents on, which a script can switch.
 */
#include "Object/Events/GfEventManager.h"

#include "foundation/MfInitFunc.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>

McAutoPtr<std::vector<GcEventManager::_GcEventHandlerPair>> GcEventManager::sEventHandlers;
bool GcEventManager::sHandleEvents = true;

// Type bytes go first, so the order within a pair counts: type 1 with object 0 gives 131 to the
// power 7, type 0 with object 1 gives 131 to the power 6, both cut to 32 bits.
MtULong GcEventManager::EventKey(McIdentifier type, McIdentifier object)
{
    MtULong h = 0;
    for (int i = 0; i < 4; ++i) {
        h = h * 131u + ((type.mIdentifier >> (8 * i)) & 0xFFu);
        h = h * 131u + ((object.mIdentifier >> (8 * i)) & 0xFFu);
    }
    return h;
}

void GcEventManager::RegisterHandler(GcEventHandler* handler, McIdentifier type, McIdentifier object)
{
    if (sEventHandlers)
        sEventHandlers->push_back({EventKey(type, object), handler});
}

void GcEventManager::RemoveHandler(GcEventHandler* handler, McIdentifier type, McIdentifier object)
{
    if (!sEventHandlers)
        return;
    const McIdentifier key = EventKey(type, object);
    auto& entries = *sEventHandlers;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const _GcEventHandlerPair& entry) {
        return entry.mHandler == handler && entry.mKey == key;
    });
    if (found != entries.end())
        entries.erase(found);
}

void GcEventManager::RemoveHandler(GcEventHandler* handler)
{
    if (!sEventHandlers)
        return;
    std::erase_if(*sEventHandlers,
                  [&](const _GcEventHandlerPair& entry) { return entry.mHandler == handler; });
}

void GcEventManager::HandleEvents(GcEvent* event)
{
    if (!sHandleEvents || !sEventHandlers)
        return;
    const McIdentifier keys[] = {
        EventKey(event->mEventType, event->mEventObject), EventKey(kAllEventTypes, event->mEventObject),
        EventKey(event->mEventType, kAllEventObjects), EventKey(kAllEventTypes, kAllEventObjects)};
    // The length is read again at every step: handlers may register and remove entries.
    for (std::size_t i = 0; sEventHandlers && i < sEventHandlers->size(); ++i) {
        // Copied, since a handler that registers another may make the vector reallocate during the
        // call.
        const _GcEventHandlerPair entry = (*sEventHandlers)[i];
        if (std::find(std::begin(keys), std::end(keys), entry.mKey) != std::end(keys))
            entry.mHandler->HandleEvent(event);
    }
}

GcEventHandler::~GcEventHandler()
{
    // Compares only the handler's address, so it works although the derived part is already gone.
    GcEventManager::RemoveHandler(this);
}

void GrInitEventManager(bool stop)
{
    // sHandleEvents is not reset here: delivery switched off stays off across a restart.
    GcEventManager::sEventHandlers = stop ? nullptr : new std::vector<GcEventManager::_GcEventHandlerPair>;
}

namespace {

const McInitFunc sRegisterEventManager(GrInitEventManager);

struct McEventManagerRegistration {
    McEventManagerRegistration()
    {
        MrOSIRegisterMethod<&GcEventManager::DoHandleEvents>(GetGlobalOSISystem(), "GcEventManager",
                                                             "DoHandleEvents");
    }
} sEventManagerRegistration;

} // namespace

void GrLinkEventManager() {}
