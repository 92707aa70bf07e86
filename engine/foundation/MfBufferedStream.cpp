/*
 * Serves reads and writes from one in-memory window over the underlying stream. GetRaw and PutRaw
 * both run through Transfer, which asks GetBufferPosition for the window at the current position
 * and copies piece by piece. GetBufferPosition writes a dirty window back before refilling it, so
 * pending changes survive the move. mBufferStreamPos is the stream position of the window's first
 * byte, and mBufferEnd marks the end of its valid bytes.
 */
#include "foundation/MfBufferedStream.h"

#include "foundation/MfMemory.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned char* NewWindow(MtULong size)
{
    auto* window = static_cast<unsigned char*>(MrMalloc(size));
    if (!window)
        MrThrow(kMemFullError, kNoQualifier);
    return window;
}

} // namespace

McBufferedStream::McBufferedStream(const McIdentifier& fileID, MtULong flags, MtULong bufferSize)
    : McFileManagerStream(fileID, flags), mBufferSize(bufferSize)
{
    mBuffer = NewWindow(bufferSize);
    // End equal to start means an empty window, so the first transfer has to fill it.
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
    // The caller's position is saved and restored because the write-back happens at the window's
    // own place in the stream.
    const MtULong position = GetPosition();
    SetPosition(mBufferStreamPos);
    PutBytes(mBuffer, MtULong(mBufferEnd - mBuffer));
    SetPosition(position);
    mBufferDirty = false;
}

MtULong McBufferedStream::ReadBuffer(unsigned char* destination, MtULong count, const unsigned char* source)
{
    const MtULong n = std::min(count, MtULong(mBufferEnd - source));
    // With nothing to copy, memcpy is skipped, as the pointers may be null after a failed shrink.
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
    // The lower bound is checked first so that the unsigned subtraction cannot wrap.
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

template <typename CopyWindow> MtULong McBufferedStream::Transfer(MtULong count, CopyWindow copy)
{
    MtULong total = 0;
    const MtULong start = GetPosition();
    unsigned char* window = GetBufferPosition();
    while (count) {
        const MtULong n = copy(total, count, window);
        if (!n)
            break;
        total += n;
        // The window ran out before the request did. With 1024-byte windows, reading 1500 bytes
        // from position 0 copies 1024, refills at 1024 and copies the other 476.
        if (n < count) {
            SetPosition(start + total);
            window = GetBufferPosition();
        }
        count -= n;
    }
    // Fills use the same position, so it is set explicitly to just after the bytes moved.
    SetPosition(start + total);
    return total;
}

MtULong McBufferedStream::GetRaw(void* destination, MtULong count)
{
    auto* out = static_cast<unsigned char*>(destination);
    return Transfer(count, [this, out](MtULong done, MtULong left, const unsigned char* window) {
        return ReadBuffer(out + done, left, window);
    });
}

MtULong McBufferedStream::PutRaw(const void* source, MtULong count)
{
    const auto* in = static_cast<const unsigned char*>(source);
    return Transfer(count, [this, in](MtULong done, MtULong left, unsigned char* window) {
        return WriteBuffer(in + done, left, window);
    });
}

void McBufferedStream::SetBufferSize(MtULong size)
{
    if (size > mBufferSize) {
        // The new window is obtained before the old one is freed, so a failed allocation leaves
        // the stream as it was. The held bytes keep their stream position and dirty flag.
        unsigned char* grown = NewWindow(size);
        const auto held = MtULong(mBufferEnd - mBuffer);
        std::memcpy(grown, mBuffer, held);
        MrFree(mBuffer);
        mBuffer = grown;
        mBufferEnd = grown + held;
    } else if (size < mBufferSize) {
        // Shrinking discards the window, so changes must be written back first.
        if (mBufferDirty)
            FlushBuffer();
        // After a failed shrink the stream has no window and delivers nothing.
        MrFree(mBuffer);
        mBuffer = mBufferEnd = nullptr;
        mBufferSize = 0;
        mBuffer = NewWindow(size);
        mBufferEnd = mBuffer;
    }
    mBufferSize = size;
}
