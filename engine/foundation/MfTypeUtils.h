#pragma once
// Membership tests and casts between typed classes, by their type records.

#include "foundation/MfTypedBase.h"

template <class T> struct McTypeUtils {
    static bool IsMember(const MxTypedBase* object)
    {
        return object && object->GetTypeInfo()->IsMember(T::_rtti_node.mTypeId);
    }
    // Unchecked: test with IsMember first.
    static T* SafeCast(MxTypedBase* object) { return static_cast<T*>(object); }
};
