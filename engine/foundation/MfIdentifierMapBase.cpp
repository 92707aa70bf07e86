/*
 * Keeps keys unique by looking each one up before anything is linked or removed.
 */
#include "foundation/MfIdentifierMapBase.h"

std::pair<McIdentifierMapsBaseClass::iterator_base, bool>
McIdentifierMapBase::insert(const McIdentifier& key, void* value, construct_type construct)
{
    iterator_base found = find(key);
    if (found != end())
        return {found, false};
    MtULong bucket = BucketOf(key);
    Link(&mHashTable[bucket], key, value, construct);
    // Link puts the new node at the head of the chain, so the table slot itself is the link to it.
    return {iterator_base(this, bucket, &mHashTable[bucket]), true};
}

MtULong McIdentifierMapBase::erase(const McIdentifier& key)
{
    iterator_base found = find(key);
    if (found == end())
        return 0;
    Remove(found.link());
    return 1;
}
