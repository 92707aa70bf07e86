#pragma once
// Identifier map with any number of entries per key. Entries with one key stay together in
// their chain, newest first.

#include "foundation/MfIdentifierMapsBaseClass.h"

class McIdentifierMultiMapBase : public McIdentifierMapsBaseClass {
public:
    iterator_base insert(const McIdentifier& key, void* value, construct_type construct);
    MtULong count(const McIdentifier& key) const;

protected:
    using McIdentifierMapsBaseClass::McIdentifierMapsBaseClass;
};
