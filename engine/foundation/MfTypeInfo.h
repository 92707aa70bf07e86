#pragma once
// The run-time type record of a class: the hash of its name and its parent's record. Every
// record enters one process-wide registry when it is built (the first of two records with the
// same name stays registered).

#include "foundation/MfIdentifier.h"
#include "foundation/MfIdentifierMap.h"

class McTypeInfo {
public:
    McTypeInfo(const char* className, const McTypeInfo* parent);
    McTypeInfo(const McTypeInfo&) = delete;
    McTypeInfo& operator=(const McTypeInfo&) = delete;
    // Records stay registered: they live until the process ends.
    virtual ~McTypeInfo() = default;

    // True when this record or one of its ancestors has the identifier.
    bool IsMember(McIdentifier id) const;

    // The registered record with the identifier, or null.
    static const McTypeInfo* Find(McIdentifier id);

    McIdentifier mTypeId;
    const McTypeInfo* mParentInfo;

protected:
    static McIdentifierMap<const McTypeInfo*>& GetTypeInfoMap();
};
