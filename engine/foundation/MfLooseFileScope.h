#pragma once
// Puts a loose file before the archives for the lifetime of a scope: while a file of the name
// lies in the file system (as the editors save their tables below the data folder), no archive
// is searched, the art archive included, so the loads read that file. Otherwise, or for a null
// name, the archives stay as they were. Either way they are as before on every way out.

#include "foundation/MfBlockFileLoad.h"

class McLooseFileScope {
public:
    explicit McLooseFileScope(const char* name)
        : mCurrent(MrGetCurBlockFile()), mSecond(MrGetCurSecondBlockFile()), mArt(MrGetArtBlockFile())
    {
        if (!name || !FileExists(name))
            return;
        MrSetCurBlockFile(nullptr);
        MrSetCurSecondBlockFile(nullptr);
        MrSetArtBlockFile(nullptr);
    }
    ~McLooseFileScope()
    {
        MrSetCurBlockFile(mCurrent);
        MrSetCurSecondBlockFile(mSecond);
        MrSetArtBlockFile(mArt);
    }
    McLooseFileScope(const McLooseFileScope&) = delete;
    McLooseFileScope& operator=(const McLooseFileScope&) = delete;

private:
    McBlockFile* mCurrent;
    McBlockFile* mSecond;
    McBlockFile* mArt;
};
