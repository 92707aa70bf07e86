#pragma once
// Reader of a collective archive (".col", big-endian): the 36-byte header and a name or hash
// directory are read once and checked against the archive's length; members load whole and
// decoded through the method their flags name. Malformed archives raise kFileBad.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfFileManagerStream.h"
#include "foundation/MfMemory.h"
#include "foundation/MfMemoryBuffer.h"

class McCollectiveFile {
public:
    struct McEntryInfo {
        MtULong mFlags;
        MtULong mOffset;
        MtULong mStoredSize;
        MtULong mFullSize;
    };

    // The directory: the count, the archive stream and the data end, and the entries.
    class McEntries {
    public:
        McEntries(MtULong count, McStream* stream, MtULong dataEnd);
        virtual ~McEntries();
        // Reads and checks the entries that follow the header; raises kFileBad.
        virtual void ReadEntries() = 0;
        // Raises kFileNotFound for a name that is not in the directory.
        virtual void GetInfo(const _McBaseString& name, McEntryInfo& info) const = 0;
        virtual MtULong GetFileCount() const = 0;

    protected:
        // Reads the raw table of count entries of entrySize bytes.
        void ReadTable(MtULong entrySize);

        MtULong mCount;
        McAutoRefPtr<McStream> mStream;
        MtULong mDataEnd;
        MtUInt8* mTable = nullptr;
    };

    static constexpr MtULong kHeaderSize = 36;

    // Opens the archive at the native path of init: from the file, or inMemory from a copy in
    // the file-data cache. Failures of the open leave the constructor.
    McCollectiveFile(const MtFileInitData& init, bool inMemory);
    McCollectiveFile(const McCollectiveFile&) = delete;
    McCollectiveFile& operator=(const McCollectiveFile&) = delete;
    ~McCollectiveFile();

    // Reads the header and directory (again); a failure closes the stream and raises.
    void Open();
    void Close();
    McStream* GetFileStream() const { return mStream; }
    MtULong GetFileCount() const;

    void GetSubFileInfo(const _McBaseString& name, MtULong& flags, MtULong& offset,
                        MtULong& storedSize) const;
    // A member's decoded bytes in a new MrMalloc block, under the one member-load lock.
    void SubFileLoad(const _McBaseString& name, void*& data, MtULong& length);
    void SubFileLoadEntry(const _McBaseString& name, void*& data, MtULong& length, MeMemoryFitSubType fit);

private:
    McAutoRefPtr<McMemoryBuffer> mMemoryBuffer;
    McAutoRefPtr<McStream> mStream;
    McEntries* mEntries = nullptr;
};
