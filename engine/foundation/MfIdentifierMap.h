/*
 * Gives the untyped map a typed face. Its methods forward to McIdentifierMapBase, passing
 * functions from McIdentifierMapValue<V> that build or destroy the value, and the raw iterators
 * that come back convert to typed ones. The base thus handles nodes without knowing V.
 */
#pragma once
// Hash map from McIdentifier to a value of at most 8 bytes (pointers, integers, identifiers,
// McAutoRefPtr, McAutoPtr), one entry per key.

#include "foundation/MfIdentifierMapBase.h"
#include "foundation/MfIdentifierMapIterator.h"

#include <utility>

template <class V> class McIdentifierMap : public McIdentifierMapBase {
public:
    using value_type = McIdentifierMapPair<V>;
    using iterator = McIdentifierMapIterator<V, false>;
    using const_iterator = McIdentifierMapIterator<V, true>;

    // The number of chains stays as given here, so a map with many entries wants a larger table to
    // keep its chains short.
    explicit McIdentifierMap(MtULong tableSize = kTableSize)
        : McIdentifierMapBase(&McIdentifierMapValue<V>::destroy, tableSize)
    {
    }

    std::pair<iterator, bool> insert(const McIdentifier& key, const V& value)
    {
        // The const_cast only fits the untyped signature; construct reads the value as const.
        auto [it, inserted] =
            McIdentifierMapBase::insert(key, const_cast<V*>(&value), &McIdentifierMapValue<V>::construct);
        return {it, inserted};
    }
    std::pair<iterator, bool> insert(const McIdentifier& key, V&& value)
    {
        // When the key is already present construct_moving is not called, so the caller's value
        // has not been moved from.
        auto [it, inserted] =
            McIdentifierMapBase::insert(key, &value, &McIdentifierMapValue<V>::construct_moving);
        return {it, inserted};
    }

    iterator begin() { return McIdentifierMapBase::begin(); }
    iterator end() { return McIdentifierMapBase::end(); }
    const_iterator begin() const { return McIdentifierMapBase::begin(); }
    const_iterator end() const { return McIdentifierMapBase::end(); }
    iterator find(const McIdentifier& key) { return McIdentifierMapBase::find(key); }
    const_iterator find(const McIdentifier& key) const { return McIdentifierMapBase::find(key); }

    MtULong erase(const McIdentifier& key) { return McIdentifierMapBase::erase(key); }
    iterator erase(iterator it) { return McIdentifierMapBase::erase(it); }
    iterator erase(iterator first, iterator last) { return McIdentifierMapBase::erase(first, last); }
};
