/*
 * Bridges typed values and the untyped nodes of the identifier maps. The iterator adds a typed
 * view of a node's bytes to the base iterator, which does the walking. The functions of
 * McIdentifierMapValue place a pair in those bytes and end its life, and maps hand them to the
 * base as plain function pointers.
 */
#pragma once
// The iterators of the typed identifier maps: their element is the pair {key, value}.

#include "foundation/MfIdentifierMapsBaseClass.h"

#include <new>

template <class V, bool Constant>
class McIdentifierMapIterator : public McIdentifierMapsBaseClass::iterator_base {
public:
    using pair_type = std::conditional_t<Constant, const McIdentifierMapPair<V>, McIdentifierMapPair<V>>;

    McIdentifierMapIterator() = default;
    // Lets map methods return base iterators as typed ones. V is not checked, so the iterator must
    // come from a map that holds V.
    McIdentifierMapIterator(const McIdentifierMapsBaseClass::iterator_base& it) : iterator_base(it) {}
    template <bool C = Constant, class = std::enable_if_t<C>>
    McIdentifierMapIterator(const McIdentifierMapIterator<V, false>& it) : iterator_base(it)
    {
    }

    // Must not be used on end(), which has no node.
    pair_type& operator*() const { return *std::launder(reinterpret_cast<pair_type*>(node()->data)); }
    pair_type* operator->() const { return &**this; }
    McIdentifierMapIterator& operator++()
    {
        iterator_base::operator++();
        return *this;
    }
    McIdentifierMapIterator operator++(int)
    {
        McIdentifierMapIterator before = *this;
        ++*this;
        return before;
    }
};

// Construction and destruction of a V inside a node, for the untyped maps.
template <class V> struct McIdentifierMapValue {
    // The 4-byte key is padded to 8 because the value is aligned to 8, which leaves 8 of the
    // node's 16 bytes for the value.
    static_assert(sizeof(McIdentifierMapPair<V>) <= sizeof(McIdentifierMapsBaseClass::bucket_type::data) &&
                      alignof(McIdentifierMapPair<V>) <= 8,
                  "identifier map values are at most 8 bytes");

    static void construct(void* storage, const McIdentifier& key, void* value)
    {
        new (storage) McIdentifierMapPair<V>{key, *static_cast<const V*>(value)};
    }
    static void construct_moving(void* storage, const McIdentifier& key, void* value)
    {
        new (storage) McIdentifierMapPair<V>{key, std::move(*static_cast<V*>(value))};
    }
    static void destroy(void* storage)
    {
        // Ends the pair's life only; the node's memory stays with the pool.
        std::launder(static_cast<McIdentifierMapPair<V>*>(storage))->~McIdentifierMapPair<V>();
    }
};
