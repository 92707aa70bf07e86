#pragma once
// The untyped core of the identifier hash maps: a table of chains keyed by McIdentifier, with
// nodes drawn from one pool shared by every map of the process (1,024 nodes at first, then 512
// more each time it runs dry). Iteration goes by bucket, then along the chain; new entries go to
// the head of their chain.
//
// A node keeps its key and value together as an McIdentifierMapPair<V>; the typed maps construct
// and destroy the value, this class only moves nodes.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"

#include <new>

template <class V> struct McIdentifierMapPair {
    McIdentifier first;
    alignas(8) V second;
};

class McIdentifierMapsBaseClass {
public:
    static constexpr MtULong kTableSize = 11;
    static constexpr MtULong kPoolInitialSize = 1024;
    static constexpr MtULong kPoolGrowBySize = 512;

    struct bucket_type {
        alignas(8) unsigned char data[16]; // an McIdentifierMapPair<V>, while the node is in a map
        bucket_type* next = nullptr;

        const McIdentifier& key() const { return *std::launder(reinterpret_cast<const McIdentifier*>(data)); }
    };

    // Places a pair {key, value} in storage; value points at a V, moved from when the map says so.
    using construct_type = void (*)(void* storage, const McIdentifier& key, void* value);
    using destruct_type = void (*)(void* storage);

    // Erasing an entry invalidates the iterators on it and on the entry after it in its chain.
    class iterator_base {
    public:
        iterator_base() = default;
        iterator_base(const McIdentifierMapsBaseClass* map, MtULong bucket, bucket_type** link)
            : mMap(map), mBucket(bucket), mLink(link)
        {
        }
        bucket_type* node() const { return mLink ? *mLink : nullptr; }
        MtULong bucket() const { return mBucket; }
        bucket_type** link() const { return mLink; }
        bool operator==(const iterator_base& o) const
        {
            return (!mLink || !o.mLink) ? (!mLink && !o.mLink) : *mLink == *o.mLink;
        }
        iterator_base& operator++();

    protected:
        const McIdentifierMapsBaseClass* mMap = nullptr;
        MtULong mBucket = 0;
        bucket_type** mLink = nullptr;
    };
    using const_iterator_base = iterator_base;

    McIdentifierMapsBaseClass(const McIdentifierMapsBaseClass&) = delete;
    McIdentifierMapsBaseClass& operator=(const McIdentifierMapsBaseClass&) = delete;

    iterator_base begin() const;
    iterator_base end() const { return {this, mTableSize, nullptr}; }
    iterator_base find(const McIdentifier& key) const;
    // Walks every chain.
    MtULong size() const;
    bool empty() const { return begin() == end(); }

    // Return the entry after the erased ones.
    iterator_base erase(iterator_base it);
    iterator_base erase(iterator_base first, iterator_base last);

    // Pool statistics: nodes made so far, and nodes free.
    static MtULong PoolSize();
    static MtULong PoolFreeCount();

protected:
    // A table of tableSize empty chains (at least one); raises kMemFullError without memory.
    McIdentifierMapsBaseClass(destruct_type destruct, MtULong tableSize);
    ~McIdentifierMapsBaseClass();

    MtULong BucketOf(const McIdentifier& key) const { return key.mIdentifier % mTableSize; }
    // Takes a node, fills it and links it where link points.
    bucket_type* Link(bucket_type** link, const McIdentifier& key, void* value, construct_type construct);
    void Remove(bucket_type** link);
    iterator_base Normalised(MtULong bucket, bucket_type** link) const;

    destruct_type destruct;
    bucket_type** mHashTable;
    MtULong mTableSize;
};

// The init function of the maps. The pool is kept to the end of the process whatever the flag:
// maps in static storage may still hold nodes after the subsystems stop.
void MrInitIdentifierMapsBase(bool stop);
