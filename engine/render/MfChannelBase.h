#pragma once
// The untyped animation channel that a transformation holds; reports a duration.

#include "foundation/MfReferenceCountable.h"
#include "foundation/MfTypeUtils.h"

// The channel classes are templates whose instantiations are registered under names of their
// own ("McPointChannel", ...): declare each instantiation's record after the class template,
// and define it once in a source file.
#define MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(Class)                                                  \
    template <> const Class::McClassTypeInfo Class::_rtti_node;                                              \
    template <>::MxTypedBase* Class::McClassTypeInfo::New() const

#define MR_DEFINE_TEMPLATE_TYPE_INFO(Class, Name, Parent)                                                    \
    template <> const Class::McClassTypeInfo Class::_rtti_node(Name, &Parent::_rtti_node);                   \
    template <>::MxTypedBase* Class::McClassTypeInfo::New() const                                            \
    {                                                                                                        \
        return ::MrNewTypedObject<Class>();                                                                  \
    }

class McChannelBase : public MxReferenceCountable, public MxTypedBase {
public:
    MR_DECLARE_TYPE_INFO(McChannelBase)

    virtual double GetDuration() const { return 0.0; }
};
