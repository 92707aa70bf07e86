/*
 * Gives the untyped multimap a typed face, as McIdentifierMap does for unique keys. Its methods
 * forward to McIdentifierMultiMapBase and convert the raw iterators to typed ones. Copying, moving
 * and destroying a V is left to the McIdentifierMapValue<V> functions passed along.
 */
#pragma once
// Hash map from McIdentifier to values of at most 8 bytes, any number per key; iteration
// visits the entries of one key newest first.

#include "foundation/MfIdentifierMapIterator.h"
#include "foundation/MfIdentifierMultiMapBase.h"

#include <utility>

template <class V> class McIdentifierMultiMap : public McIdentifierMultiMapBase {
public:
    using value_type = McIdentifierMapPair<V>;
    using iterator = McIdentifierMapIterator<V, false>;
    using const_iterator = McIdentifierMapIterator<V, true>;

    explicit McIdentifierMultiMap(MtULong tableSize = kTableSize)
        : McIdentifierMultiMapBase(&McIdentifierMapValue<V>::destroy, tableSize)
    {
    }

    // Returns a plain iterator with no flag, as a repeated key is no reason to refuse an entry.
    iterator insert(const McIdentifier& key, const V& value)
    {
        return McIdentifierMultiMapBase::insert(key, const_cast<V*>(&value),
                                                &McIdentifierMapValue<V>::construct);
    }
    // Chosen for temporaries and moved values, so a V that can be moved but not copied also works.
    iterator insert(const McIdentifier& key, V&& value)
    {
        return McIdentifierMultiMapBase::insert(key, &value, &McIdentifierMapValue<V>::construct_moving);
    }

    iterator begin() { return McIdentifierMultiMapBase::begin(); }
    iterator end() { return McIdentifierMultiMapBase::end(); }
    const_iterator begin() const { return McIdentifierMultiMapBase::begin(); }
    const_iterator end() const { return McIdentifierMultiMapBase::end(); }
    iterator find(const McIdentifier& key) { return McIdentifierMultiMapBase::find(key); }
    const_iterator find(const McIdentifier& key) const { return McIdentifierMultiMapBase::find(key); }

    // No overload here takes a key, so dropping a key means erasing its entries through iterators.
    iterator erase(iterator it) { return McIdentifierMultiMapBase::erase(it); }
    iterator erase(iterator first, iterator last) { return McIdentifierMultiMapBase::erase(first, last); }
};
