#pragma once
// Identifier map with one entry per key.

#include "foundation/MfIdentifierMapsBaseClass.h"

#include <utility>

class McIdentifierMapBase : public McIdentifierMapsBaseClass {
public:
    // A present key gives its entry and false, its value untouched; otherwise the new entry,
    // at the head of its chain, and true.
    std::pair<iterator_base, bool> insert(const McIdentifier& key, void* value, construct_type construct);
    // 1 when an entry was removed, else 0.
    MtULong erase(const McIdentifier& key);
    using McIdentifierMapsBaseClass::erase;

protected:
    using McIdentifierMapsBaseClass::McIdentifierMapsBaseClass;
};
