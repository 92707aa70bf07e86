/*
 * Reads and writes a counted memory buffer at a moving stream position. Transfers are cut to the
 * room left, advance the position by the bytes moved and return that number; opening or closing
 * rewinds to the start.
 */
#include "foundation/MfMemoryStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

McMemoryStream::McMemoryStream(const McIdentifier& fileID, MtULong flags, McAutoRefPtr<McMemoryBuffer> buffer,
                               MtULong length)
    : McFileManagerStream(fileID, flags), mMemoryBuffer(std::move(buffer)), mDataLength(length)
{
}

void McMemoryStream::Open()
{
    mIsOpen = true;
    mStreamPos = 0;
}

void McMemoryStream::Close()
{
    mIsOpen = false;
    mStreamPos = 0;
}

MtULong McMemoryStream::GetBytes(void* destination, MtULong count)
{
    const auto* data = static_cast<const MtUInt8*>(mMemoryBuffer->GetDataBuffer());
    const MtULong end = std::min(mDataLength, mMemoryBuffer->GetDataBufferSize());
    // The position is tested first because the unsigned subtraction would wrap past the end. With
    // end 100 and position 90, a request for 20 yields 10.
    const MtULong n = mStreamPos < end ? std::min(count, end - mStreamPos) : 0;
    if (n)
        std::memcpy(destination, data + mStreamPos, n);
    mStreamPos += n;
    return n;
}

MtULong McMemoryStream::PutBytes(const void* source, MtULong count)
{
    auto* data = static_cast<MtUInt8*>(mMemoryBuffer->GetDataBuffer());
    // Writes are bounded by the buffer, not the data length, so they can extend the data but never
    // the buffer.
    const MtULong end = mMemoryBuffer->GetDataBufferSize();
    const MtULong n = mStreamPos < end ? std::min(count, end - mStreamPos) : 0;
    if (n)
        std::memcpy(data + mStreamPos, source, n);
    mStreamPos += n;
    // Overwriting earlier bytes does not shorten the data.
    mDataLength = std::max(mDataLength, mStreamPos);
    return n;
}
