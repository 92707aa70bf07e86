#pragma once
// The one stream over the operating system's files. The open flags keep their Windows
// meaning: create new, create always, open existing, or open always (the default); every
// open shares reading only, so a file open for writing cannot be opened again, and a file
// open at all cannot be opened for writing (kFileOpen with kWinVol_Sharing). Only a plain file
// opens, and a FIFO or device is never waited on: anything else at the path (a folder, a FIFO, a
// device, a link in a loop) fails as a missing file does, with one release-log line naming it.
// Every failure raises.

#include "foundation/MfFileManagerStream.h"

class McFileStream : public McFileManagerStream {
public:
    McFileStream(const MtFileInitData& init, MtULong flags);
    McFileStream(const McIdentifier& fileID, const MtFileInitData& init, MtULong flags);
    // Closes a handle its owner left open rather than leak it.
    ~McFileStream() override;

    void Open() override;
    void Close() override;
    MtULong GetPosition() override;
    void SetPosition(MtULong position) override;
    MtULong Length() override;
    MtULong GetBufferSize() override { return 0; }

    bool IsOpen() const { return mIsOpen; }

protected:
    // Short reads and writes raise kFileRead and kFileWrite after moving what they could.
    MtULong GetBytes(void* destination, MtULong count) override;
    MtULong PutBytes(const void* source, MtULong count) override;

private:
    McFixedStringTemplate<255> mNativePath;
    bool mIsOpen = false;
    bool mCanRead = false;
    bool mCanWrite = false;
    int mFileHandle = -1;
};
