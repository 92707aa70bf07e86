#pragma once
// A collective archive mounted as a volume: "Name/member" opens a member. Stored members
// opened with kHintStreamDirect are read through a window on the archive; every other member
// is loaded and decoded once and shared by the memory streams open on it.

#include "foundation/MfCollectiveFile.h"
#include "foundation/MfVolume.h"

class McCollectiveVolume : public McVolume {
public:
    McCollectiveVolume(const MtFileInitData& init, bool inMemory);

    // One mount fewer; the last closes the archive's stream.
    void UnMountVolume() override;
    McFileManagerStream* Open(McTokenizer& path, const McIdentifier& fileID, MtULong flags) override;
    void GetFileData(McTokenizer& path, void*& data, MtULong& length) override;

    McCollectiveFile& GetArchive() { return mArchive; }

    MtLong mMountCount = 0;

private:
    McCollectiveFile mArchive;
};

// Mounts the archive at archivePath (a volume path, or a native path when its volume is not
// mounted) under name, or counts one more mount of the collective volume already there.
// Raises kVolumeMountError when name is taken by another kind of volume.
void MrMountCollectiveVolume(const _McBaseString& name, const _McBaseString& archivePath, bool inMemory);
