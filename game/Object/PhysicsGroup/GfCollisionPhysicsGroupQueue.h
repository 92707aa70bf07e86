#pragma once
// The lock-out protocol the group's registries share: while sLockOut is set, additions and
// removals go to the registry's queue, and the merge applies them in the order queued.

#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"

#include <algorithm>

namespace GcCollisionPhysicsGroupQueue {

// Appends to the live list, or queues the addition (at the queue's front when front is set).
template <class Entry>
void Add(std::vector<Entry>& live, std::vector<Entry>& queue, Entry entry, bool front = false)
{
    if (!GcCollisionPhysicsGroup::sLockOut) {
        live.push_back(std::move(entry));
        return;
    }
    entry.mAdd = true;
    queue.insert(front ? queue.begin() : queue.end(), std::move(entry));
}

// Erases the first live entry that matches, or queues its removal (the entry stays live until
// the merge). False when no live entry matches.
template <class Entry, class Match>
bool Remove(std::vector<Entry>& live, std::vector<Entry>& queue, Match match)
{
    const auto found = std::find_if(live.begin(), live.end(), match);
    if (found == live.end())
        return false;
    if (!GcCollisionPhysicsGroup::sLockOut) {
        // The entry may hold the last reference to what it registers, whose clean-up removes it
        // again: it goes only once the list is whole without it.
        [[maybe_unused]] const Entry gone = std::move(*found);
        live.erase(found);
        return true;
    }
    Entry removal = *found;
    removal.mAdd = false;
    queue.push_back(std::move(removal));
    return true;
}

// The first live entry with the identifier, or null.
template <class Entry> Entry* Find(std::vector<Entry>& live, McIdentifier id)
{
    const auto found =
        std::find_if(live.begin(), live.end(), [id](const Entry& entry) { return entry.mID == id; });
    return found == live.end() ? nullptr : &*found;
}

// Applies the queue: additions are appended, removals go through remove with the entry.
template <class Entry, class RemoveOne>
void Merge(std::vector<Entry>& live, std::vector<Entry>& queue, RemoveOne remove)
{
    if (queue.empty())
        return;
    std::vector<Entry> pending;
    pending.swap(queue);
    for (Entry& entry : pending) {
        if (entry.mAdd) {
            entry.mAdd = false;
            live.push_back(std::move(entry));
        } else
            remove(entry);
    }
}

} // namespace GcCollisionPhysicsGroupQueue
