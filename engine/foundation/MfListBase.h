#pragma once
// The untyped core of McList: a circular doubly linked list through a sentinel, whose nodes come
// from one pool shared by every list of the process (1,024 nodes at first, then 512 more each
// time it runs dry). A list holds its sentinel inside itself, so it is never copied or moved.

#include "base/MfTypes.h"

class McListBase {
public:
    struct node_type {
        alignas(8) unsigned char data[8]; // a value of the typed list, while the node is in a list
        node_type* prev = nullptr;
        node_type* next = nullptr;
    };

    using construct_type = void (*)(void* dest, const void* src);
    using destruct_type = void (*)(void* value);
    using equal_type = bool (*)(const void* a, const void* b);

    class iterator_base {
    public:
        iterator_base(node_type* node = nullptr) : mNode(node) {}
        node_type* node() const { return mNode; }
        bool operator==(const iterator_base&) const = default;
        iterator_base& operator++()
        {
            mNode = mNode->next;
            return *this;
        }
        iterator_base& operator--()
        {
            mNode = mNode->prev;
            return *this;
        }

    protected:
        node_type* mNode;
    };

    McListBase(const McListBase&) = delete;
    McListBase& operator=(const McListBase&) = delete;

    iterator_base begin() const { return node_alloc.next; }
    iterator_base end() const { return const_cast<node_type*>(&node_alloc); }
    bool empty() const { return node_alloc.next == &node_alloc; }
    MtULong size() const;

    // Copies *value into a new node linked before pos; returns the new node.
    iterator_base insert(iterator_base pos, const void* value);
    // Return the node after the erased ones.
    iterator_base erase(iterator_base it);
    iterator_base erase(iterator_base first, iterator_base last);
    void clear();
    // The first node whose value equals *value, else end().
    iterator_base find(const void* value) const;

    // Pool statistics: nodes made so far, and nodes free.
    static MtULong PoolSize();
    static MtULong PoolFreeCount();

protected:
    McListBase(construct_type constructFn, destruct_type destructFn, equal_type equalFn);
    ~McListBase() { clear(); }

private:
    construct_type construct;
    destruct_type destruct;
    equal_type equal;
    node_type node_alloc;
};

// The init function of the lists. The pool is kept to the end of the process whatever the flag:
// lists in static storage may still hold nodes after the subsystems stop.
void MrInitList(bool stop);
