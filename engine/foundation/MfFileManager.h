#pragma once
// The one entry to files: a path names its volume first ("/Root/Data/base.osi" and
// "Root/Data/base.osi" both name the volume Root, matched exactly), then the rest, which
// the volume interprets. Streams belong to the volume that opened them and are released
// only through Close.

#include "foundation/MfIdentifierMap.h"
#include "foundation/MfVolume.h"

class McFileManager {
public:
    // Mounts volume under name; false, leaving volume the caller's, when the name is taken.
    static bool MountVolume(const _McBaseString& name, McVolume* volume);
    // Unmounts and destroys the volume named by the first element of name; an empty name
    // (or one of slashes only) unmounts every volume. Open streams are not closed.
    static void UnMountVolume(const _McBaseString& name);

    // Raises kFileNotFound for a volume that is not mounted, else what the volume raises.
    static McFileManagerStream* Open(const _McBaseString& path, MtULong flags);
    // Closes and destroys a stream Open returned; a stream no volume knows is left alone.
    static void Close(McFileManagerStream* stream);
    // The whole file in a new MrMalloc block that the caller frees.
    static void GetFileData(const _McBaseString& path, void*& data, MtULong& size);

    static McVolume* GetSubVolume(const _McBaseString& name);
    static McVolume* GetSubVolume(McTokenizer& path);

    // The operating-system path of a volume path; false, with the path copied unchanged,
    // when its volume is not mounted.
    static bool ConvertToFullNativePath(const _McBaseString& path, McFixedStringTemplate<255>& nativePath);

private:
    static McVolume* RequireVolume(McTokenizer& path);
};

// The file system's init function: stopping unmounts every volume.
void MrInitFileManager(bool stop);
