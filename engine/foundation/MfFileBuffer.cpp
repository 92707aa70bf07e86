/*
 * Keeps whole files as byte vectors in one table, where a handle is the index plus one. Load_File
 * fills its record at once and reads move a cursor through it; Create_File starts an empty record
 * that writes extend, and its bytes reach the disk only in Close_File. The typed read and write
 * functions forward to two templates that do the bounds checks and the byte swapping.
 */
#include "foundation/MfFileBuffer.h"

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfReleaseLog.h"
#include "platform/file/MfWholeFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// In a loaded record mCursor is the next unread byte; in a created one it moves with every append
// and so equals the size of mBytes.
struct McFileBufferRecord {
    bool mLoaded;
    bool mSwap;
    std::vector<MtUInt8> mBytes;
    MtULong mCursor = 0;
};

// A null entry is a closed handle's slot, free for reuse. Entries are not removed, since that
// would renumber the handles behind them.
std::vector<std::unique_ptr<McFileBufferRecord>> gRecords;

McFileBufferRecord* Lookup(MtULong handle)
{
    if (handle == 0 || handle > gRecords.size())
        return nullptr;
    return gRecords[handle - 1].get();
}

// Takes the first free slot, so a closed handle's number can come to name a different file.
MtULong Add(std::unique_ptr<McFileBufferRecord> record)
{
    for (std::size_t i = 0; i < gRecords.size(); ++i) {
        if (!gRecords[i]) {
            gRecords[i] = std::move(record);
            return MtULong(i + 1);
        }
    }
    gRecords.push_back(std::move(record));
    return MtULong(gRecords.size());
}

template <class T> void ReadValues(MtULong handle, T* destination, MtULong count)
{
    McFileBufferRecord* record = Lookup(handle);
    if (!record)
        return;
    // Only whole values are read: with 7 bytes left, a four-byte read takes one value and leaves 3
    // bytes, so At_Eof stays false. Destination elements past the last value read are not touched.
    for (MtULong i = 0; i < count && record->mBytes.size() - record->mCursor >= sizeof(T); ++i) {
        MtUInt8 bytes[sizeof(T)];
        std::memcpy(bytes, &record->mBytes[record->mCursor], sizeof(T));
        if (record->mSwap)
            std::reverse(bytes, bytes + sizeof(T));
        std::memcpy(&destination[i], bytes, sizeof(T));
        record->mCursor += sizeof(T);
    }
}

template <class T> bool WriteValues(MtULong handle, const T* source, MtULong count)
{
    McFileBufferRecord* record = Lookup(handle);
    // Dividing the room avoids the overflow that count * sizeof(T) could have. The cursor never
    // passes the capacity, so the subtraction cannot wrap.
    if (!record || record->mLoaded || (kFileBufferCapacity - record->mCursor) / sizeof(T) < count)
        return false;
    for (MtULong i = 0; i < count; ++i) {
        // The swap works on a copy because the source belongs to the caller.
        MtUInt8 bytes[sizeof(T)];
        std::memcpy(bytes, &source[i], sizeof(T));
        if (record->mSwap)
            std::reverse(bytes, bytes + sizeof(T));
        record->mBytes.insert(record->mBytes.end(), bytes, bytes + sizeof(T));
        record->mCursor += sizeof(T);
    }
    return true;
}

// The native path of the part of name after its first "Root", inside the "Root" volume.
bool OutputPath(const char* name, McFixedStringTemplate<255>& nativePath)
{
    // Whatever stands before the first "Root" is dropped: "C:/Game/Root/Save/a.txt" leaves
    // "/Save/a.txt".
    const char* root = name ? std::strstr(name, "Root") : nullptr;
    if (!root)
        return false;
    const std::string rest = root + 4;
    bool hasFile = false;
    std::size_t start = 0;
    // The <= gives a name ending in a separator one last empty part. As hasFile keeps the verdict
    // on the last part only, "Save/" is refused as naming no file.
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find_first_of("/\\", start), rest.size());
        const std::string part = rest.substr(start, end - start);
        if (part == ".." || part.find(':') != std::string::npos)
            return false;
        hasFile = !part.empty() && part != ".";
        start = end + 1;
    }
    if (!hasFile || !McFileManager::GetSubVolume("Root"))
        return false;
    const std::string path = "Root/" + rest;
    if (path.size() > 254)
        return false;
    return McFileManager::ConvertToFullNativePath(path.c_str(), nativePath);
}

} // namespace

// Goes through the same check as Close_File, so the two cannot disagree on a name; it is also
// false while "Root" is not mounted.
bool MrIsWritableFileName(const char* name)
{
    McFixedStringTemplate<255> path;
    return OutputPath(name, path);
}

MtULong Create_File(const char*, bool swap)
{
    auto record = std::make_unique<McFileBufferRecord>();
    record->mLoaded = false;
    record->mSwap = swap;
    return Add(std::move(record));
}

// Copies the loaded block into the record and releases it. A handle is returned even when nothing
// was found, so success cannot be told from the handle.
MtULong Load_File(const char* name, bool swap)
{
    auto record = std::make_unique<McFileBufferRecord>();
    record->mLoaded = true;
    record->mSwap = swap;
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(name, &data, &size);
    if (data) {
        const auto* bytes = static_cast<const MtUInt8*>(data);
        record->mBytes.assign(bytes, bytes + size);
        MrBlockFileRelease(data);
    }
    return Add(std::move(record));
}

void Read_Byte(MtULong handle, MtUInt8* destination, MtULong count)
{
    ReadValues(handle, destination, count);
}

void Read_Word(MtULong handle, MtUInt16* destination, MtULong count)
{
    ReadValues(handle, destination, count);
}

void Read_Long(MtULong handle, MtULong* destination, MtULong count)
{
    ReadValues(handle, destination, count);
}

bool Write_Byte(MtULong handle, const MtUInt8* source, MtULong count)
{
    return WriteValues(handle, source, count);
}

bool Write_Word(MtULong handle, const MtUInt16* source, MtULong count)
{
    return WriteValues(handle, source, count);
}

bool Write_Long(MtULong handle, const MtULong* source, MtULong count)
{
    return WriteValues(handle, source, count);
}

// False for an unknown handle, so a loop that waits for true needs a valid one. A created buffer
// is at its end after every write.
bool At_Eof(MtULong handle)
{
    const McFileBufferRecord* record = Lookup(handle);
    return record && record->mCursor == record->mBytes.size();
}

// A loaded handle is released too, but returns false because nothing was written.
bool Close_File(MtULong handle, const char* name)
{
    McFileBufferRecord* record = Lookup(handle);
    if (!record)
        return false;
    bool written = false;
    if (!record->mLoaded) {
        McFixedStringTemplate<255> path;
        if (!OutputPath(name, path))
            __MrDebugMessageRelease("Close_File: refused output path %s", name ? name : "(null)");
        else if (!(written = MrWriteWholeFile(path.c_str(), record->mBytes)))
            __MrDebugMessageRelease("Close_File: could not write %s", path.c_str());
    }
    // The record goes even when the write was refused or failed, so the caller cannot retry with
    // this handle.
    gRecords[handle - 1].reset();
    return written;
}
