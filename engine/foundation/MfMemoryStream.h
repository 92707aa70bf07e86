#pragma once
// A stream over a counted memory buffer. Transfers stop at the end of the valid bytes
// (reads) or of the buffer (writes) and return the short count.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfFileManagerStream.h"
#include "foundation/MfMemoryBuffer.h"

class McMemoryStream : public McFileManagerStream {
public:
    // The stream holds its own reference to buffer for its whole life.
    McMemoryStream(const McIdentifier& fileID, MtULong flags, McAutoRefPtr<McMemoryBuffer> buffer,
                   MtULong length);

    void Open() override;
    void Close() override;
    MtULong GetPosition() override { return mStreamPos; }
    void SetPosition(MtULong position) override { mStreamPos = position; }
    MtULong Length() override { return mDataLength; }
    MtULong GetBufferSize() override { return mMemoryBuffer->GetDataBufferSize(); }

    const McAutoRefPtr<McMemoryBuffer>& GetMemoryBuffer() const { return mMemoryBuffer; }

protected:
    MtULong GetBytes(void* destination, MtULong count) override;
    MtULong PutBytes(const void* source, MtULong count) override;

private:
    McAutoRefPtr<McMemoryBuffer> mMemoryBuffer;
    MtULong mDataLength;
    bool mIsOpen = false;
    MtULong mStreamPos = 0;
};
