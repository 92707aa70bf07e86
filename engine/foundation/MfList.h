/*
 * Gives the untyped list core a typed face. The constructor hands the core three static functions
 * that copy, destroy and compare a T in a node's raw bytes; the other methods pass value addresses
 * down and wrap the returned positions in the typed iterator.
 */
#pragma once
// A doubly linked list of values of at most 8 bytes (McAutoRefPtr of processes, nodes,
// viewports, actions ...), with nodes from the shared list pool: inserting and erasing never
// call the allocator while the pool has free nodes.

#include "foundation/MfListBase.h"

#include <new>

template <class T> class McList : public McListBase {
    // The value lives inside the node's fixed buffer, so a larger or more strictly aligned T would
    // not fit.
    static_assert(sizeof(T) <= sizeof(node_type::data) && alignof(T) <= 8, "list values are at most 8 bytes");

public:
    class iterator : public iterator_base {
    public:
        // Not explicit, so the base class's results convert in the return statements below.
        iterator(const iterator_base& it = {}) : iterator_base(it) {}
        // The T was created in a byte array, hence the launder. The end() position holds no value
        // and must not be dereferenced.
        T& operator*() const { return *std::launder(reinterpret_cast<T*>(mNode->data)); }
        T* operator->() const { return &**this; }
        iterator& operator++()
        {
            // Wrapped because the base operator returns iterator_base&, which has no access to the
            // value.
            iterator_base::operator++();
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++*this;
            return before;
        }
        iterator& operator--()
        {
            iterator_base::operator--();
            return *this;
        }
        iterator operator--(int)
        {
            iterator before = *this;
            --*this;
            return before;
        }
    };

    McList() : McListBase(&construct, &destroy, &equals) {}

    iterator begin() const { return McListBase::begin(); }
    iterator end() const { return McListBase::end(); }
    iterator insert(iterator pos, const T& value) { return McListBase::insert(pos, &value); }
    void push_back(const T& value) { insert(end(), value); }
    iterator erase(iterator it) { return McListBase::erase(it); }
    iterator erase(iterator first, iterator last) { return McListBase::erase(first, last); }
    iterator find(const T& value) const { return McListBase::find(&value); }

    static void construct(void* dest, const void* src) { new (dest) T(*static_cast<const T*>(src)); }
    static void destroy(void* value) { std::launder(static_cast<T*>(value))->~T(); }
    static bool equals(const void* a, const void* b)
    {
        // Only a points into a node's bytes; b is the caller's own T, as find passes it.
        return *std::launder(static_cast<const T*>(a)) == *static_cast<const T*>(b);
    }
};
