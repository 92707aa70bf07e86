/*
 * Routes each path to a mounted volume through a map keyed by the hash of the volume's name. A
 * tokenizer takes the first path element to find the volume and is then handed on, so the volume
 * sees only the rest. A mounted volume belongs to the map, and unmounting deletes it.
 */
#include "foundation/MfFileManager.h"

namespace {
// Being local to the function, the map is built at first use, so a mount made during static
// initialisation already finds it ready.
McIdentifierMap<McVolume*>& VolumeMap()
{
    static McIdentifierMap<McVolume*> gFileVolumeMap;
    return gFileVolumeMap;
}
} // namespace

bool McFileManager::MountVolume(const _McBaseString& name, McVolume* volume)
{
    return VolumeMap().insert(McIdentifier(MrHashString(name)), volume).second;
}

void McFileManager::UnMountVolume(const _McBaseString& name)
{
    McTokenizer tokenizer(name);
    McIdentifier id;
    tokenizer.GetNextToken('/', id);
    auto& map = VolumeMap();
    if (id == McIdentifier(0)) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            it->second->UnMountVolume();
            delete it->second;
        }
        map.erase(map.begin(), map.end());
        return;
    }
    auto it = map.find(id);
    if (it == map.end())
        return;
    McVolume* volume = it->second;
    // The entry goes first, so a lookup made while the volume shuts down no longer finds it.
    map.erase(it);
    volume->UnMountVolume();
    delete volume;
}

McVolume* McFileManager::RequireVolume(McTokenizer& path)
{
    McVolume* volume = GetSubVolume(path);
    if (!volume)
        MrThrow(kFileNotFound, kNoQualifier);
    return volume;
}

McFileManagerStream* McFileManager::Open(const _McBaseString& path, MtULong flags)
{
    // Hashes the path as given, volume name included, before the tokenizer takes it apart.
    const McIdentifier fileID(MrHashString(path));
    McTokenizer tokenizer(path);
    return RequireVolume(tokenizer)->Open(tokenizer, fileID, flags);
}

void McFileManager::Close(McFileManagerStream* stream)
{
    auto& map = VolumeMap();
    // The stream is offered to each volume in turn until one accepts it.
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it->second->Close(stream))
            return;
}

void McFileManager::GetFileData(const _McBaseString& path, void*& data, MtULong& size)
{
    McTokenizer tokenizer(path);
    RequireVolume(tokenizer)->GetFileData(tokenizer, data, size);
}

// Looks up the name as a whole, whereas the tokenizer overload consumes one element and leaves the
// rest for the caller.
McVolume* McFileManager::GetSubVolume(const _McBaseString& name)
{
    auto& map = VolumeMap();
    auto it = map.find(McIdentifier(MrHashString(name)));
    return it == map.end() ? nullptr : it->second;
}

McVolume* McFileManager::GetSubVolume(McTokenizer& path)
{
    McIdentifier id;
    path.GetNextToken('/', id);
    auto& map = VolumeMap();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

bool McFileManager::ConvertToFullNativePath(const _McBaseString& path, McFixedStringTemplate<255>& nativePath)
{
    McTokenizer tokenizer(path);
    if (McVolume* volume = GetSubVolume(tokenizer)) {
        // GetSubVolume has already moved the tokenizer past the volume name.
        volume->ConvertToFullNativePath(tokenizer, nativePath);
        return true;
    }
    nativePath = path;
    return false;
}

void MrInitFileManager(bool stop)
{
    if (stop)
        McFileManager::UnMountVolume("");
}
