#pragma once
// Makes a block archive (or none) current for the lifetime of a scope and the one current before
// it current again on every way out, an exception included.

#include "foundation/MfBlockFileLoad.h"

class McCurrentBlockFileScope {
public:
    explicit McCurrentBlockFileScope(McBlockFile* archive) : mSaved(MrGetCurBlockFile())
    {
        MrSetCurBlockFile(archive);
    }
    ~McCurrentBlockFileScope() { MrSetCurBlockFile(mSaved); }
    McCurrentBlockFileScope(const McCurrentBlockFileScope&) = delete;
    McCurrentBlockFileScope& operator=(const McCurrentBlockFileScope&) = delete;

private:
    McBlockFile* mSaved;
};
