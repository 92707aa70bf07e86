/*
 * Combines a list of child transformations into one matrix and looks children up by identifier.
 * The matrix starts from the first entry and each later one is applied to the running result,
 * while searches try the direct children before descending. Entries may be null, and the loops
 * skip them.
 */
#include "render/MfContainerTransform.h"

#include "render/MfSOOPTransform.h"

MR_DEFINE_TYPE_INFO(McContainerTransform, McTransformation)

McContainerTransform::~McContainerTransform()
{
    // A vector does not promise the order in which it destroys its elements, so they are released
    // by hand here.
    for (auto& entry : mList)
        entry = nullptr;
}

bool McContainerTransform::Process(double time, double step)
{
    // The container's own base processing waits until the parts report ready.
    if (!MrProcessParts(mList.data(), mList.size(), time, step))
        return false;
    return McTransformation::Process(time, step);
}

McMatrix& McContainerTransform::GetLocalMatrix(McMatrix& out) const
{
    // TransformMatrix builds on what out already holds, so an empty first entry must still leave
    // an identity there.
    if (mList.empty() || !mList.front())
        out.MakeIdentity();
    else
        mList.front()->GetLocalMatrix(out);
    for (std::size_t i = 1; i < mList.size(); ++i)
        if (mList[i])
            mList[i]->TransformMatrix(out);
    return out;
}

McAutoRefPtr<McTransformation>* McContainerTransform::FindChildIterator(McIdentifier id)
{
    for (auto& entry : mList)
        if (entry && entry->mID == id)
            return &entry;
    return nullptr;
}

McTransformation* McContainerTransform::FindChild(McIdentifier id, MtULong depth, bool excludeSelf)
{
    if (!excludeSelf && mID == id)
        return this;
    if (McAutoRefPtr<McTransformation>* entry = FindChildIterator(id))
        return *entry;
    // With depth 2 the grandchildren are searched and the descent stops there. Each child is told
    // to exclude itself because FindChildIterator has already compared its identifier.
    if (depth > 1)
        for (auto& entry : mList)
            if (entry)
                if (McTransformation* found = entry->FindChild(id, depth - 1, true))
                    return found;
    return nullptr;
}

bool McContainerTransform::ReplaceChild(McIdentifier id, McTransformation* replacement, MtULong depth)
{
    if (McAutoRefPtr<McTransformation>* entry = FindChildIterator(id)) {
        *entry = replacement;
        return true;
    }
    if (depth > 1)
        for (auto& entry : mList)
            if (entry && entry->ReplaceChild(id, replacement, depth - 1))
                return true;
    return false;
}
