#pragma once
// Loads binary tables by name through MrBlockFileLoad. Every call loads a separate copy; tables
// are never cached. The relocation trailer (offsets, their count, 0x00C0FFEE) is checked at
// load: every listed field and every offset it holds must lie inside the image, else kFileBad.
// The fields keep their offsets; nothing is written into the image.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfSLKFile.h"

#include <new>
#include <type_traits>

class McSLKManager {
public:
    static constexpr MtULong kRelocationMarker = 0x00C0FFEE;

    // kOutOfRange for a name of 128 characters or more, kFileOpen for a table found nowhere,
    // kFileBad for a damaged relocation trailer.
    static McAutoRefPtr<McSLKFile> GetSLKFile(const char* name)
    {
        return Load(name, sizeof(McSLKFile),
                    [](void* at, const char* n) -> McSLKFile* { return new (at) McSLKFile(n); });
    }

    // The same for a table class, which is constructed in place and then prepared with its
    // AfterConstruction.
    template <class Table> static McAutoRefPtr<Table> GetSLKFile(const char* name)
    {
        static_assert(std::is_base_of_v<McSLKFile, Table>);
        McAutoRefPtr<Table> table(static_cast<Table*>(Load(
            name, sizeof(Table), [](void* at, const char* n) -> McSLKFile* { return new (at) Table(n); })));
        table->AfterConstruction();
        return table;
    }

    // Checks the relocation trailer of a table image and returns where the trailer begins (the
    // size when there is none); raises kFileBad.
    static MtULong CheckRelocations(const MtUInt8* image, MtULong size);

private:
    using Construct = McSLKFile* (*)(void* at, const char* name);
    static McSLKFile* Load(const char* name, MtULong headerSize, Construct construct);
};

// The table manager's init function. Tables are never cached, so there is no memory to
// recover and nothing to stop.
void McSLKManagerInit(bool stop);
