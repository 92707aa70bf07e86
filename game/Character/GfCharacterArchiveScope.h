#pragma once
// Loads in a character's own archive context.

#include "Character/GfCharacter.h"
#include "Directors/GfAreaDirector.h"
#include "foundation/MfBlockFileLoad.h"

// Makes the character's archive current and the shared texture archive second, and puts back
// the archives it found on every way out.
class CharacterArchiveScope {
public:
    explicit CharacterArchiveScope(GcCharacter& character)
        : mCurrent(MrGetCurBlockFile()), mSecond(MrGetCurSecondBlockFile())
    {
        character.LoadCharBlockHeader();
        GcAreaDirector::LoadCharTexBlockHeader(true);
    }
    ~CharacterArchiveScope()
    {
        MrSetCurSecondBlockFile(mSecond);
        MrSetCurBlockFile(mCurrent);
    }
    CharacterArchiveScope(const CharacterArchiveScope&) = delete;
    CharacterArchiveScope& operator=(const CharacterArchiveScope&) = delete;

private:
    McBlockFile* mCurrent;
    McBlockFile* mSecond;
};
