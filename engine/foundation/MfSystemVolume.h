#pragma once
// A directory of the operating system mounted as a volume ("Root" is the executable's
// directory). Content names its files in mixed case and the original file system ignored
// case, so a path is taken exactly when it exists and otherwise resolved component by
// component without regard to ASCII case; '/' and '\' both separate.

#include "foundation/MfVolume.h"

class McSystemVolume : public McVolume {
public:
    // Backslashes become slashes; a root that is not absolute (no leading '/', no drive
    // letter) gets a leading '/'.
    explicit McSystemVolume(const _McBaseString& root);

    McFileManagerStream* Open(McTokenizer& path, const McIdentifier& fileID, MtULong flags) override;
    void ConvertToFullNativePath(McTokenizer& path, McFixedStringTemplate<255>& nativePath) override;

    const McFixedString& GetRootPath() const { return mRootPath; }

protected:
    // A native file stream, or with kHintMemoryStream a stream over the file-data cache.
    McFileManagerStream* CreateStream(McTokenizer& path, const McIdentifier& fileID, MtULong flags) override;

private:
    void BuildNativePath(McTokenizer& path, McFixedStringTemplate<255>& nativePath) const;

    McFixedStringTemplate<255> mRootPath;
};

// Creates a system volume on root and mounts it under name.
void MrMountSystemVolume(const _McBaseString& name, const _McBaseString& root);
