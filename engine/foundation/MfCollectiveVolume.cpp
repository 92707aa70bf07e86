/*
 * Opens archive members as streams. Open first tries a direct window on the archive if asked, then
 * a buffer already held by another memory stream on the same file, and only then loads and decodes
 * the member. The stream map, filled at the end of Open, is what makes that buffer findable.
 * Mounts are counted, so an archive mounted twice under one name takes two unmounts to close.
 */
#include "foundation/MfCollectiveVolume.h"

#include "foundation/MfCollectiveSubFileStream.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfMemoryStream.h"

McCollectiveVolume::McCollectiveVolume(const MtFileInitData& init, bool inMemory) : mArchive(init, inMemory)
{
}

void McCollectiveVolume::UnMountVolume()
{
    if (--mMountCount == 0)
        mArchive.Close();
}

McFileManagerStream* McCollectiveVolume::Open(McTokenizer& path, const McIdentifier& fileID, MtULong flags)
{
    McFixedStringTemplate<255> name;
    GetRest(path, name);

    McFileManagerStream* stream = nullptr;
    if (flags & kHintStreamDirect) {
        MtULong memberFlags, offset, storedSize;
        mArchive.GetSubFileInfo(name, memberFlags, offset, storedSize);
        // A coded member can't be read in place, so the hint is ignored and the member goes
        // through memory.
        if ((memberFlags & 0xF0) == 0)
            stream =
                new McCollectiveSubFileStream(fileID, flags, mArchive.GetFileStream(), offset, storedSize);
    }
    if (!stream) {
        // Only a memory stream's bytes can be shared; a direct stream on the same file is not one.
        McAutoRefPtr<McMemoryBuffer> buffer;
        MtULong size = 0;
        for (auto it = mVolumeStreamMultiMap.find(fileID);
             it != mVolumeStreamMultiMap.end() && it->first == fileID; ++it) {
            if (auto* shared = dynamic_cast<McMemoryStream*>(it->second)) {
                buffer = shared->GetMemoryBuffer();
                size = buffer->GetDataBufferSize();
                break;
            }
        }
        if (!buffer) {
            void* data = nullptr;
            mArchive.SubFileLoad(name, data, size);
            if (!data)
                MrThrow(kMemFullError, kNoQualifier);
            // Until the buffer exists, nothing else owns the decoded block, so a failure must free
            // it.
            MrGuard([&] { buffer = new McMemoryBuffer(data, size); },
                    [&](const McCatchMessage&) {
                        MrFree(data);
                        return true;
                    });
        }
        stream = new McMemoryStream(fileID, flags, buffer, size);
    }
    mVolumeStreamMultiMap.insert(fileID, stream);
    return stream;
}

void McCollectiveVolume::GetFileData(McTokenizer& path, void*& data, MtULong& length)
{
    McFixedStringTemplate<255> name;
    GetRest(path, name);
    // Decodes a new copy each time, even if a stream already shares the member's bytes.
    mArchive.SubFileLoad(name, data, length);
}

void MrMountCollectiveVolume(const _McBaseString& name, const _McBaseString& archivePath, bool inMemory)
{
    MtFileInitData init;
    McFileManager::ConvertToFullNativePath(archivePath, init.mNativePath);
    if (McVolume* mounted = McFileManager::GetSubVolume(name)) {
        auto* collective = dynamic_cast<McCollectiveVolume*>(mounted);
        if (!collective)
            MrThrow(kVolumeMountError, kNoQualifier);
        // The existing archive serves the new mount; archivePath and inMemory do not change it.
        ++collective->mMountCount;
        return;
    }
    auto* volume = new McCollectiveVolume(init, inMemory);
    // A refused volume still belongs to this function.
    if (!McFileManager::MountVolume(name, volume)) {
        delete volume;
        MrThrow(kVolumeMountError, kNoQualifier);
    }
    volume->mMountCount = 1;
}
