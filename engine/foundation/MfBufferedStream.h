#pragma once
// A window of consecutive bytes of a derived stream held in memory, so that the many small
// reads of a loader cost one derived transfer per window. The derived stream keeps the
// position; a dirty window is written back only before a refill or a shrink.

#include "foundation/MfFileManagerStream.h"

class McBufferedStream : public McFileManagerStream {
public:
    static constexpr MtULong kDefaultBufferSize = 1024;
    static constexpr short kFileAlignment = 1;

    ~McBufferedStream() override;

    MtULong GetRaw(void* destination, MtULong count) override;
    MtULong PutRaw(const void* source, MtULong count) override;
    void SetBufferSize(MtULong size) override;

protected:
    McBufferedStream(const McIdentifier& fileID, MtULong flags, MtULong bufferSize);

    MtULong FillBuffer(MtULong& offset);
    void FlushBuffer();
    MtULong ReadBuffer(unsigned char* destination, MtULong count, const unsigned char* source);
    MtULong WriteBuffer(const unsigned char* source, MtULong count, unsigned char* destination);
    unsigned char* GetBufferPosition();

    unsigned char* mBuffer = nullptr;
    unsigned char* mBufferEnd = nullptr;
    MtULong mBufferStreamPos = 0;
    MtULong mBufferSize = 0;
    bool mBufferDirty = false;

private:
    // Moves count bytes from the position on through the windows, copy(done, left, window)
    // moving what one window holds of them; answers the bytes moved and leaves the position after
    // them.
    template <typename CopyWindow> MtULong Transfer(MtULong count, CopyWindow copy);
};
