#pragma once
// A special-texture table ("textures.slb" of a level or a character): per texture file a
// transparency, a texture-coordinate offset and optionally a count of animation frames, applied
// to the areas, moveable objects and characters made while the table is current.

#include "foundation/MfSLKManager.h"

class GcArea;
class GcCharacter;
class GcMoveableObj;

class GcSpecTextureLoader : public McSLKFile {
public:
    static constexpr MtULong kRecordSize = 20;

    explicit GcSpecTextureLoader(const char* name) : McSLKFile(name) {}

    // kFileOpen when missing; kFileBad when the records or their names run past the image.
    static McAutoRefPtr<GcSpecTextureLoader> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcSpecTextureLoader>(path);
    }
    void AfterConstruction();

    MtULong GetSize() const { return Records().Count(); }

    // One record as it applies to a target made from directory: the texture's path, its
    // settings and its frame count (the low eight bits of the field).
    struct Record {
        McFixedStringTemplate<255> mPath;
        float mTransparency;
        float mU;
        float mV;
        MtUInt8 mFrames;
    };
    Record GetRecord(const char* directory, MtULong index) const;

    // Every record's settings go to the target's special textures; a record with frames also
    // gives it an animated texture, unless the directory is a character's. The textures lie in
    // the directory's parent (the directory less its last five characters) under "textures".
    void LoadTextures(const char* directory, GcArea* target) const;
    void LoadTextures(const char* directory, GcMoveableObj* target) const;
    // Characters take the settings only, never animated textures.
    void LoadCharacterTextures(const char* directory, GcCharacter* character) const;

private:
    template <class Target> void Apply(const char* directory, Target* target) const;

    McSLKVector<McSLKRecord> Records() const
    {
        return McSLKVector<McSLKRecord>(Root().Record(4), kRecordSize);
    }
};
