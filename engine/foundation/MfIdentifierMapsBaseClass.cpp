/*
 * Stores map entries in chains whose nodes come from one process-wide pool. Link takes a node from
 * the free list and has the typed map's function fill it; Remove destroys the value and puts the
 * node back, so blocks are reused and not returned to the system. Positions are held as the
 * address of the pointer leading to a node, which lets an entry be unlinked without searching for
 * its predecessor. Normalised turns such a position, possibly at the end of a chain, into the next
 * real entry or end().
 */
#include "foundation/MfIdentifierMapsBaseClass.h"

#include "base/MfError.h"
#include "foundation/MfMemory.h"

#include <cstring>

namespace {

// Records one block of nodes. The first block uses the static record, later ones a record
// allocated beside them.
struct pool_type {
    McIdentifierMapsBaseClass::bucket_type* array = nullptr;
    pool_type* next = nullptr;
};

// Constant-initialised, so maps built by static constructors find the pool ready.
constinit McIdentifierMapsBaseClass::bucket_type* gListPoolFree = nullptr;
constinit pool_type gListPoolArray;
constinit MtULong gPoolSize = 0;
constinit MtULong gPoolFree = 0;

// Runs only when the free list is empty, as it replaces the list's head outright. The first call
// brings 1024 nodes, the second raises the total to 1536.
void GrowPool()
{
    MtULong count = gListPoolArray.array ? McIdentifierMapsBaseClass::kPoolGrowBySize
                                         : McIdentifierMapsBaseClass::kPoolInitialSize;
    void* memory = MrMalloc(count * sizeof(McIdentifierMapsBaseClass::bucket_type));
    pool_type* record = &gListPoolArray;
    if (gListPoolArray.array) {
        // Both allocations are settled before any pool state changes, so running out of memory
        // leaves the pool as it was.
        void* recordMemory = memory ? MrMalloc(sizeof(pool_type)) : nullptr;
        if (!recordMemory) {
            MrFree(memory);
            MrThrow(kMemFullError, kNoQualifier);
        }
        record = new (recordMemory) pool_type;
        pool_type* last = &gListPoolArray;
        while (last->next)
            last = last->next;
        last->next = record;
    } else if (!memory) {
        MrThrow(kMemFullError, kNoQualifier);
    }
    auto* nodes = static_cast<McIdentifierMapsBaseClass::bucket_type*>(memory);
    // Chains each node to its neighbour; the last gets null, which marks the pool as dry.
    for (MtULong i = 0; i < count; ++i)
        new (&nodes[i]) McIdentifierMapsBaseClass::bucket_type{{}, i + 1 < count ? &nodes[i + 1] : nullptr};
    record->array = nodes;
    gListPoolFree = nodes;
    gPoolSize += count;
    gPoolFree += count;
}

McIdentifierMapsBaseClass::bucket_type* TakeNode()
{
    if (!gListPoolFree)
        GrowPool();
    McIdentifierMapsBaseClass::bucket_type* node = gListPoolFree;
    gListPoolFree = node->next;
    node->next = nullptr;
    --gPoolFree;
    return node;
}

} // namespace

McIdentifierMapsBaseClass::iterator_base& McIdentifierMapsBaseClass::iterator_base::operator++()
{
    // The end iterator stays put when advanced. A link that now holds null, as after its chain's
    // last entry was removed, moves on to the next bucket.
    bucket_type* current = node();
    if (!mLink)
        return *this;
    if (current && current->next) {
        mLink = &current->next;
        return *this;
    }
    *this = mMap->Normalised(mBucket + 1, nullptr);
    return *this;
}

// A tableSize of 0 becomes 1, since BucketOf divides by it.
McIdentifierMapsBaseClass::McIdentifierMapsBaseClass(destruct_type destructFn, MtULong tableSize)
    : destruct(destructFn), mHashTable(nullptr), mTableSize(tableSize ? tableSize : 1)
{
    mHashTable = static_cast<bucket_type**>(MrMalloc(sizeof(bucket_type*) * mTableSize));
    if (!mHashTable)
        MrThrow(kMemFullError, kNoQualifier);
    for (MtULong i = 0; i < mTableSize; ++i)
        mHashTable[i] = nullptr;
}

McIdentifierMapsBaseClass::~McIdentifierMapsBaseClass()
{
    erase(begin(), end());
    MrFree(mHashTable);
}

// The first entry at or after link in bucket, else the head of the next non-empty bucket,
// else end(). A null link starts at the head of bucket.
McIdentifierMapsBaseClass::iterator_base McIdentifierMapsBaseClass::Normalised(MtULong bucket,
                                                                               bucket_type** link) const
{
    // With a link that holds null the chain is finished, so the search starts at bucket + 1.
    if (link && *link)
        return {this, bucket, link};
    for (MtULong b = link ? bucket + 1 : bucket; b < mTableSize; ++b) {
        if (mHashTable[b])
            return {this, b, &mHashTable[b]};
    }
    return end();
}

McIdentifierMapsBaseClass::iterator_base McIdentifierMapsBaseClass::begin() const
{
    return Normalised(0, nullptr);
}

McIdentifierMapsBaseClass::iterator_base McIdentifierMapsBaseClass::find(const McIdentifier& key) const
{
    MtULong bucket = BucketOf(key);
    // Walks the links rather than the nodes, so the result can go straight to Remove. In a table
    // of 11, key 24 is looked for in bucket 2.
    for (bucket_type** link = &mHashTable[bucket]; *link; link = &(*link)->next) {
        if ((*link)->key() == key)
            return {this, bucket, link};
    }
    return end();
}

MtULong McIdentifierMapsBaseClass::size() const
{
    MtULong count = 0;
    for (MtULong b = 0; b < mTableSize; ++b) {
        for (bucket_type* node = mHashTable[b]; node; node = node->next)
            ++count;
    }
    return count;
}

McIdentifierMapsBaseClass::iterator_base McIdentifierMapsBaseClass::erase(iterator_base it)
{
    if (!it.node())
        return end();
    Remove(it.link());
    // Remove has stored the successor in the same link, so the link now gives the next entry, or
    // null after the last.
    return Normalised(it.bucket(), it.link());
}

McIdentifierMapsBaseClass::iterator_base McIdentifierMapsBaseClass::erase(iterator_base first,
                                                                          iterator_base last)
{
    if (first.link() == last.link())
        return last;
    bucket_type* stop = last.node();
    if (first.bucket() == last.bucket()) {
        // first's link stays in place while Remove pulls the following entries into it one by one,
        // until last's node arrives there.
        while (*first.link() && *first.link() != stop)
            Remove(first.link());
        return Normalised(first.bucket(), first.link());
    }
    // An end iterator has no link to follow, and its bucket equals mTableSize.
    if (first.bucket() < mTableSize) {
        while (*first.link())
            Remove(first.link());
    }
    MtULong lastBucket = last.bucket() < mTableSize ? last.bucket() : mTableSize;
    for (MtULong b = first.bucket() + 1; b < lastBucket; ++b) {
        while (mHashTable[b])
            Remove(&mHashTable[b]);
    }
    // last was end(), so every bucket after first's has already been emptied.
    if (!stop)
        return end();
    while (mHashTable[lastBucket] != stop)
        Remove(&mHashTable[lastBucket]);
    // Built anew because last's own link may lie inside a node just removed.
    return {this, lastBucket, &mHashTable[lastBucket]};
}

McIdentifierMapsBaseClass::bucket_type* McIdentifierMapsBaseClass::Link(bucket_type** link,
                                                                        const McIdentifier& key, void* value,
                                                                        construct_type construct)
{
    bucket_type* node = TakeNode();
    std::memset(node->data, 0, sizeof node->data);
    // The value is built before the node joins the chain. If that throws, the node returns to the
    // pool and the map is unchanged.
    try {
        construct(node->data, key, value);
    } catch (...) {
        node->next = gListPoolFree;
        gListPoolFree = node;
        ++gPoolFree;
        throw;
    }
    node->next = *link;
    *link = node;
    return node;
}

void McIdentifierMapsBaseClass::Remove(bucket_type** link)
{
    bucket_type* node = *link;
    *link = node->next;
    // The entry is already out of its chain but not yet in the free list, so a value whose
    // destructor uses the maps neither finds it nor is given its node.
    destruct(node->data);
    std::memset(node->data, 0, sizeof node->data);
    node->next = gListPoolFree;
    gListPoolFree = node;
    ++gPoolFree;
}

MtULong McIdentifierMapsBaseClass::PoolSize()
{
    return gPoolSize;
}

// PoolSize less this count is the number of nodes held by all maps together: three entries in the
// first block give 1024 and 1021.
MtULong McIdentifierMapsBaseClass::PoolFreeCount()
{
    return gPoolFree;
}

void MrInitIdentifierMapsBase(bool) {}
