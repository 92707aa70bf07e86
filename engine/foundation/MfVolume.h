#pragma once
// A named volume of the file manager and the registry of the streams opened through it.
// The system volume serves a native directory, the collective volume a ".col" archive.

#include "foundation/MfFileManagerStream.h"
#include "foundation/MfIdentifierMultiMap.h"
#include "foundation/MfTokenizer.h"

class McVolume {
public:
    McVolume() = default;
    McVolume(const McVolume&) = delete;
    McVolume& operator=(const McVolume&) = delete;
    // Forgets the registered streams without closing them.
    virtual ~McVolume() = default;

    virtual void UnMountVolume() {}
    // An opened stream ready to read, registered under fileID; path is past the volume name.
    virtual McFileManagerStream* Open(McTokenizer& path, const McIdentifier& fileID, MtULong flags) = 0;
    // Closes and destroys stream when this volume opened it; false otherwise.
    virtual bool Close(McFileManagerStream* stream);
    // The whole file in a new MrMalloc block that the caller frees.
    virtual void GetFileData(McTokenizer& path, void*& data, MtULong& size);
    virtual void ConvertToFullNativePath(McTokenizer& path, McFixedStringTemplate<255>& nativePath);

protected:
    // A new, unopened, unregistered stream of the volume's kind; null when it has none.
    virtual McFileManagerStream* CreateStream(McTokenizer& path, const McIdentifier& fileID, MtULong flags);

    // The rest of a volume path.
    static void GetRest(McTokenizer& path, McFixedStringTemplate<255>& rest);

    McIdentifierMultiMap<McFileManagerStream*> mVolumeStreamMultiMap;
};
