#pragma once
// A stored archive member read straight from the archive through a 1,024-byte window. It keeps
// the archive's stream alive by reference; reads stop at the member's end.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBufferedStream.h"

class McCollectiveSubFileStream : public McBufferedStream {
public:
    McCollectiveSubFileStream(const McIdentifier& fileID, MtULong flags, McStream* archive, MtULong offset,
                              MtULong length);

    void Open() override {}
    void Close() override {}
    MtULong GetPosition() override { return mPosition; }
    void SetPosition(MtULong position) override { mPosition = position; }
    MtULong Length() override { return mLength; }
    MtULong GetBufferSize() override { return mBufferSize; }

protected:
    MtULong GetBytes(void* destination, MtULong count) override;
    // The archive is read-only: nothing is written.
    MtULong PutBytes(const void*, MtULong) override { return 0; }

private:
    McAutoRefPtr<McStream> mArchive;
    MtULong mOffset;
    MtULong mLength;
    MtULong mPosition = 0;
};
