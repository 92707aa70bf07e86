/*
 * Turns reads of one member into reads of the shared archive stream. The archive is positioned
 * afresh before the transfer, since other readers move it, and the member's position advances only
 * by the bytes delivered.
 */
#include "foundation/MfCollectiveSubFileStream.h"

#include <algorithm>

McCollectiveSubFileStream::McCollectiveSubFileStream(const McIdentifier& fileID, MtULong flags,
                                                     McStream* archive, MtULong offset, MtULong length)
    : McBufferedStream(fileID, flags, kDefaultBufferSize), mArchive(archive), mOffset(offset), mLength(length)
{
}

MtULong McCollectiveSubFileStream::GetBytes(void* destination, MtULong count)
{
    const MtULong n = mPosition < mLength ? std::min(count, mLength - mPosition) : 0;
    if (n == 0)
        return 0;
    mArchive->SetPosition(mOffset + mPosition);
    const MtULong delivered = mArchive->GetRaw(destination, n);
    mPosition += delivered;
    return delivered;
}
