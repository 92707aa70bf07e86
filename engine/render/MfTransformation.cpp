/*
 * Supplies the neutral behaviour of a transformation: ready at once, identity matrix, no channel
 * and no parts.
 */
#include "render/MfTransformation.h"

MR_DEFINE_TYPE_INFO(McTransformation, MxTypedBase)

bool McTransformation::Process(double, double)
{
    return true;
}

McMatrix& McTransformation::GetLocalMatrix(McMatrix& out) const
{
    return out.MakeIdentity();
}

McMatrix& McTransformation::TransformMatrix(McMatrix& m) const
{
    // The virtual call lets a kind that overrides only GetLocalMatrix append correctly too.
    McMatrix local;
    return m.PostConcat(GetLocalMatrix(local));
}

void McTransformation::SetChannel(McChannelBase*) {}

McChannelBase* McTransformation::GetChannel() const
{
    return nullptr;
}

McTransformation* McTransformation::FindChild(McIdentifier id, MtULong, bool excludeSelf)
{
    // The depth is ignored, as there are no parts to descend into.
    return !excludeSelf && mID == id ? this : nullptr;
}

bool McTransformation::ReplaceChild(McIdentifier, McTransformation*, MtULong)
{
    return false;
}
