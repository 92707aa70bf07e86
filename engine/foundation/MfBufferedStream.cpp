#include "foundation/MfBufferedStream.h"

#include "foundation/MfMemory.h"

#include <algorithm>
#include <cstring>

McBufferedStream::McBufferedStream(const McIdentifier& fileID, MtULong flags, MtULong bufferSize)
    : McFileManagerStream(fileID, flags), mBufferSize(bufferSize)
{
    mBuffer = static_cast<unsigned char*>(MrMalloc(bufferSize));
    if (!mBuffer)
        MrThrow(kMemFullError, kNoQualifier);
    mBufferEnd = mBuffer;
}

McBufferedStream::~McBufferedStream()
{
    MrFree(mBuffer);
}

MtULong McBufferedStream::FillBuffer(MtULong& offset)
{
    offset = 0;
    SetPosition(GetPosition() - offset);
    return GetBytes(mBuffer, mBufferSize);
}

void McBufferedStream::FlushBuffer()
{
    const MtULong position = GetPosition();
    SetPosition(mBufferStreamPos);
    PutBytes(mBuffer, MtULong(mBufferEnd - mBuffer));
    SetPosition(position);
    mBufferDirty = false;
}

MtULong McBufferedStream::ReadBuffer(unsigned char* destination, MtULong count, const unsigned char* source)
{
    const MtULong n = std::min(count, MtULong(mBufferEnd - source));
    if (n)
        std::memcpy(destination, source, n);
    return n;
}

MtULong McBufferedStream::WriteBuffer(const unsigned char* source, MtULong count, unsigned char* destination)
{
    const MtULong n = std::min(count, MtULong(mBufferEnd - destination));
    if (n)
        std::memcpy(destination, source, n);
    mBufferDirty = true;
    return n;
}

unsigned char* McBufferedStream::GetBufferPosition()
{
    const MtULong position = GetPosition();
    if (position >= mBufferStreamPos && position - mBufferStreamPos < MtULong(mBufferEnd - mBuffer))
        return mBuffer + (position - mBufferStreamPos);
    if (mBufferDirty)
        FlushBuffer();
    MtULong offset;
    const MtULong n = FillBuffer(offset);
    mBufferStreamPos = position - offset;
    mBufferEnd = mBuffer + n;
    return mBuffer + offset;
}

MtULong McBufferedStream::GetRaw(void* destination, MtULong count)
{
    auto* out = static_cast<unsigned char*>(destination);
    MtULong total = 0;
    const MtULong start = GetPosition();
    MtULong position = start;
    unsigned char* p = GetBufferPosition();
    while (count) {
        const MtULong n = ReadBuffer(out, count, p);
        if (!n)
            break;
        total += n;
        if (n < count) {
            out += n;
            position += n;
            SetPosition(position);
            p = GetBufferPosition();
        }
        count -= n;
    }
    SetPosition(start + total);
    return total;
}

MtULong McBufferedStream::PutRaw(const void* source, MtULong count)
{
    const auto* in = static_cast<const unsigned char*>(source);
    MtULong total = 0;
    const MtULong start = GetPosition();
    MtULong position = start;
    unsigned char* p = GetBufferPosition();
    while (count) {
        const MtULong n = WriteBuffer(in, count, p);
        if (!n)
            break;
        total += n;
        if (n < count) {
            in += n;
            position += n;
            SetPosition(position);
            p = GetBufferPosition();
        }
        count -= n;
    }
    SetPosition(start + total);
    return total;
}

void McBufferedStream::SetBufferSize(MtULong size)
{
    if (size > mBufferSize) {
        auto* grown = static_cast<unsigned char*>(MrMalloc(size));
        if (!grown)
            MrThrow(kMemFullError, kNoQualifier);
        const auto held = MtULong(mBufferEnd - mBuffer);
        std::memcpy(grown, mBuffer, held);
        MrFree(mBuffer);
        mBuffer = grown;
        mBufferEnd = grown + held;
    } else if (size < mBufferSize) {
        if (mBufferDirty)
            FlushBuffer();
        // After a failed shrink the stream has no window and delivers nothing.
        MrFree(mBuffer);
        mBuffer = mBufferEnd = nullptr;
        mBufferSize = 0;
        mBuffer = static_cast<unsigned char*>(MrMalloc(size));
        if (!mBuffer)
            MrThrow(kMemFullError, kNoQualifier);
        mBufferEnd = mBuffer;
    }
    mBufferSize = size;
}
