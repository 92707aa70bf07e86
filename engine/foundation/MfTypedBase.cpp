/*
 * Defines the root's record by hand, since the root has no parent record for MR_DEFINE_TYPE_INFO
 * to point at.
 */
#include "foundation/MfTypedBase.h"

const MxTypedBase::McClassTypeInfo MxTypedBase::_rtti_node("MxTypedBase", nullptr);

MxTypedBase* MxTypedBase::McClassTypeInfo::New() const
{
    return new MxTypedBase;
}
