/*
 * Adds and counts entries in a map whose keys may repeat.
 */
#include "foundation/MfIdentifierMultiMapBase.h"

McIdentifierMapsBaseClass::iterator_base
McIdentifierMultiMapBase::insert(const McIdentifier& key, void* value, construct_type construct)
{
    MtULong bucket = BucketOf(key);
    iterator_base found = find(key);
    // Linking at the first match keeps equal keys adjacent, which count relies on; a new key goes
    // to its bucket's head.
    bucket_type** link = found != end() ? found.link() : &mHashTable[bucket];
    Link(link, key, value, construct);
    return {this, bucket, link};
}

MtULong McIdentifierMultiMapBase::count(const McIdentifier& key) const
{
    MtULong n = 0;
    for (iterator_base it = find(key); it != end() && it.node()->key() == key; ++it)
        ++n;
    return n;
}
