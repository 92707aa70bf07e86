#pragma once
// The registry a scene director keeps its objects in: one counted reference per entry, keyed by
// identifier, searched from the first entry to the last in the order of insertion.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

#include <vector>

struct GtMap {
    McAutoRefPtr<MxReferenceCountable> object;
    McIdentifier id;
};

class GcIdentifierMap {
public:
    GcIdentifierMap() = default;
    GcIdentifierMap(const GcIdentifierMap&) = delete;
    GcIdentifierMap& operator=(const GcIdentifierMap&) = delete;
    ~GcIdentifierMap() { clear(); }

    // Releases every entry, first to last, and frees the storage.
    void clear();
    // False, and no reference is taken, when the identifier is present already; otherwise the
    // entry goes last. The object may be null.
    bool insert(MxReferenceCountable* object, McIdentifier id);
    bool find(McIdentifier id) const;
    // The registered object, or null; no reference is added.
    MxReferenceCountable* get(McIdentifier id) const;
    // Removes the entry, keeping the others in their order; releasing its reference last, once
    // the registry is consistent again, may free the object.
    bool erase(McIdentifier id);

    const std::vector<GtMap>& Entries() const { return mMap; }

private:
    std::vector<GtMap> mMap;
};
