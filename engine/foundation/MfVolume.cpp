/*
 * Keeps track of the streams a volume has opened and reads whole files through short-lived ones.
 * Close works on registered streams, while GetFileData makes its own through CreateStream and does
 * not register it. Both hold a raised error back until the stream is closed and then throw it on.
 */
#include "foundation/MfVolume.h"

#include "foundation/MfAutoPtr.h"
#include "foundation/MfMemory.h"

void McVolume::GetRest(McTokenizer& path, McFixedStringTemplate<255>& rest)
{
    // Without delimiters nothing ends the token, so it runs to the end of the text.
    path.GetNextToken("", rest);
}

bool McVolume::Close(McFileManagerStream* stream)
{
    // Several streams may share one identifier, so the pointer decides which entry goes. The entry
    // is erased before the close, so a close that fails leaves no pointer to the deleted stream
    // behind.
    for (auto it = mVolumeStreamMultiMap.find(stream->mFileID);
         it != mVolumeStreamMultiMap.end() && it->first == stream->mFileID; ++it) {
        if (it->second == stream) {
            mVolumeStreamMultiMap.erase(it);
            const McCatchMessage status = MrGuard([&] { stream->Close(); });
            delete stream;
            if (status.mError != _kNoException)
                throw status;
            return true;
        }
    }
    return false;
}

void McVolume::GetFileData(McTokenizer& path, void*& data, MtULong& size)
{
    McAutoPtr<McFileManagerStream> stream(CreateStream(path, McIdentifier(0), kReadAccess | kOpenExisting));
    if (!stream)
        MrThrow(kFileNotFound, kNoQualifier);
    stream->Open();
    const McCatchMessage status = MrGuard([&] {
        size = stream->Length();
        data = MrMalloc(size);
        if (!data)
            MrThrow(kMemFullError, kNoQualifier);
        // The caller gets the size that GetRaw returns, not the length asked for.
        size = stream->GetRaw(data, size);
    });
    if (status.mError != _kNoException) {
        MrFree(data);
        data = nullptr;
    }
    const McCatchMessage closed = MrGuard([&] { stream->Close(); });
    // When both the read and the close fail, the read's error is the one thrown.
    if (status.mError != _kNoException)
        throw status;
    if (closed.mError != _kNoException)
        throw closed;
}

void McVolume::ConvertToFullNativePath(McTokenizer& path, McFixedStringTemplate<255>& nativePath)
{
    GetRest(path, nativePath);
}

McFileManagerStream* McVolume::CreateStream(McTokenizer&, const McIdentifier&, MtULong)
{
    return nullptr;
}
