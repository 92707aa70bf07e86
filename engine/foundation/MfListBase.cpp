/*
 * Links and unlinks the nodes of circular lists and recycles them through one process-wide free
 * list. An insert takes a node, constructs the value in it and only then links it; an erase
 * unlinks the node, destroys the value and gives the node back. When the free list is empty,
 * taking a node first adds a block to the pool.
 */
#include "foundation/MfListBase.h"

#include "base/MfError.h"
#include "foundation/MfMemory.h"

#include <cstring>
#include <new>

namespace {

// One record per block of nodes. The first is the static gListPoolArray; later ones are allocated
// and chained from it through next.
struct pool_type {
    McListBase::node_type* array = nullptr;
    pool_type* next = nullptr;
};

// Constant-initialised, so lists built by static constructors find the pool ready. Separate
// from the identifier maps' pool.
constinit McListBase::node_type* gListPoolFree = nullptr;
constinit pool_type gListPoolArray;
constinit MtULong gPoolSize = 0;
constinit MtULong gPoolFree = 0;

void GrowPool()
{
    bool first = gListPoolArray.array == nullptr;
    MtULong count = first ? 1024 : 512;
    void* memory = MrMalloc(count * sizeof(McListBase::node_type));
    // Both allocations come before any change to the pool, so a failure of either leaves the
    // records, free list and counts as they were.
    void* recordMemory = first || !memory ? nullptr : MrMalloc(sizeof(pool_type));
    if (!memory || (!first && !recordMemory)) {
        MrFree(memory);
        MrThrow(kMemFullError, kNoQualifier);
    }
    pool_type* record = &gListPoolArray;
    if (!first) {
        record = new (recordMemory) pool_type;
        pool_type* last = &gListPoolArray;
        while (last->next)
            last = last->next;
        last->next = record;
    }
    auto* nodes = static_cast<McListBase::node_type*>(memory);
    for (MtULong i = 0; i < count; ++i)
        new (&nodes[i]) McListBase::node_type{{}, nullptr, i + 1 < count ? &nodes[i + 1] : nullptr};
    record->array = nodes;
    // This replaces the free list instead of joining it, which is right only because TakeNode
    // grows the pool when that list is empty.
    gListPoolFree = nodes;
    // After the first growth the size is 1,024, after the second 1,536.
    gPoolSize += count;
    gPoolFree += count;
}

McListBase::node_type* TakeNode()
{
    if (!gListPoolFree)
        GrowPool();
    McListBase::node_type* node = gListPoolFree;
    gListPoolFree = node->next;
    node->next = nullptr;
    --gPoolFree;
    return node;
}

void GiveBack(McListBase::node_type* node)
{
    // The value must already be destroyed, or never constructed, since its bytes are wiped here.
    std::memset(node->data, 0, sizeof node->data);
    node->prev = nullptr;
    node->next = gListPoolFree;
    gListPoolFree = node;
    ++gPoolFree;
}

} // namespace

McListBase::McListBase(construct_type constructFn, destruct_type destructFn, equal_type equalFn)
    : construct(constructFn), destruct(destructFn), equal(equalFn)
{
    // A sentinel linked to itself is the empty list, so linking and unlinking need no null checks.
    node_alloc.prev = node_alloc.next = &node_alloc;
}

MtULong McListBase::size() const
{
    MtULong count = 0;
    // Walks the whole list; empty() answers in one comparison.
    for (const node_type* node = node_alloc.next; node != &node_alloc; node = node->next)
        ++count;
    return count;
}

McListBase::iterator_base McListBase::insert(iterator_base pos, const void* value)
{
    node_type* node = TakeNode();
    // If the copy throws, the node returns to the pool; it is not linked yet, so the list is
    // unchanged.
    try {
        construct(node->data, value);
    } catch (...) {
        GiveBack(node);
        throw;
    }
    // For end() this is the sentinel, whose prev is the last node, so appending needs no special
    // case.
    node_type* after = pos.node();
    node->prev = after->prev;
    node->next = after;
    after->prev->next = node;
    after->prev = node;
    return node;
}

McListBase::iterator_base McListBase::erase(iterator_base it)
{
    node_type* node = it.node();
    // Read now, because GiveBack reuses the node's next for the free list.
    node_type* next = node->next;
    node->prev->next = next;
    next->prev = node->prev;
    destruct(node->data);
    GiveBack(node);
    return next;
}

McListBase::iterator_base McListBase::erase(iterator_base first, iterator_base last)
{
    // last must be reachable from first; it is not erased itself.
    while (first != last)
        first = erase(first);
    return last;
}

void McListBase::clear()
{
    if (!empty())
        erase(begin(), end());
    node_alloc.prev = node_alloc.next = &node_alloc;
}

McListBase::iterator_base McListBase::find(const void* value) const
{
    for (node_type* node = node_alloc.next; node != &node_alloc; node = node->next) {
        if (equal(node->data, value))
            return node;
    }
    return end();
}

MtULong McListBase::PoolSize()
{
    return gPoolSize;
}

MtULong McListBase::PoolFreeCount()
{
    return gPoolFree;
}

void MrInitList(bool) {}
