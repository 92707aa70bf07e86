/*
 * Ties each object to one static record of its class. GetTypeInfo leads from an object to its
 * record, the parent pointers lead from there to the ancestors, and New leads from a record back
 * to a fresh object. The two macros repeat this pattern for each typed class.
 */
#pragma once
// Root of the classes that are recognised at run time. Each typed class declares its record with
// MR_DECLARE_TYPE_INFO(Class) in its body and defines it with MR_DEFINE_TYPE_INFO(Class, Parent)
// in its source file; the record's New() makes a default-constructed object of the class, or
// raises kCantConstructPureVirtualClass for an abstract class.

#include "base/MfError.h"
#include "foundation/MfArenaAllocated.h"
#include "foundation/MfTypeInfo.h"

#include <type_traits>

class MxTypedBase : public MxArenaAllocated {
public:
    // Adds creation to the plain record. Each typed class derives its own record class from this
    // one, so New called through a base record pointer builds the class that the record describes.
    class McClassTypeInfo : public McTypeInfo {
    public:
        using McTypeInfo::McTypeInfo;
        virtual MxTypedBase* New() const;
    };

    static const McClassTypeInfo _rtti_node;

    // A derived class without MR_DECLARE_TYPE_INFO inherits this answer and passes for its nearest
    // declared ancestor.
    virtual const McTypeInfo* GetTypeInfo() const { return &_rtti_node; }
    virtual ~MxTypedBase() = default;
};

template <class T> MxTypedBase* MrNewTypedObject()
{
    // Decided at compile time, because "new T" would not compile for an abstract class or one
    // without a default constructor, and MR_DEFINE_TYPE_INFO instantiates this for those classes
    // too.
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        MrThrow(kCantConstructPureVirtualClass, kNoQualifier);
    } else {
        return new T;
    }
}

// Leaves the class body in public access, so members that follow need their own label to be
// anything else.
#define MR_DECLARE_TYPE_INFO(Class)                                                                          \
public:                                                                                                      \
    class McClassTypeInfo : public ::MxTypedBase::McClassTypeInfo {                                          \
    public:                                                                                                  \
        using ::MxTypedBase::McClassTypeInfo::McClassTypeInfo;                                               \
        ::MxTypedBase* New() const override;                                                                 \
    };                                                                                                       \
    static const McClassTypeInfo _rtti_node;                                                                 \
    const ::McTypeInfo* GetTypeInfo() const override                                                         \
    {                                                                                                        \
        return &_rtti_node;                                                                                  \
    }

// The class name is hashed exactly as it is spelled in the argument. The record's constructor only
// stores the parent's address and reads nothing from the parent.
#define MR_DEFINE_TYPE_INFO(Class, Parent)                                                                   \
    const Class::McClassTypeInfo Class::_rtti_node(#Class, &Parent::_rtti_node);                             \
    ::MxTypedBase* Class::McClassTypeInfo::New() const                                                       \
    {                                                                                                        \
        return ::MrNewTypedObject<Class>();                                                                  \
    }
