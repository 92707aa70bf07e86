#pragma once
// The common part of an area's binary tables: a typed getter that loads a fresh copy of the
// table on every call, the file name the area load builds for the kind, and views of the two
// forms a row list takes in an image. Rows are read in place; every access is checked against
// the image (kFileBad outside it, kOutOfRange past a list's count).

#include "base/MfError.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfSLKManager.h"

template <class Table> class GcAreaTable : public McSLKFile {
public:
    explicit GcAreaTable(const char* name) : McSLKFile(name) {}

    // The caller holds the only reference. kFileOpen when the table is found nowhere,
    // kOutOfRange for a name of 128 characters or more.
    static McAutoRefPtr<Table> GetSLKFile(const char* fileName)
    {
        return McSLKManager::GetSLKFile<Table>(fileName);
    }

    // The kind's file in the directory of its level and area; each name is cut to four
    // characters and a shorter one is used whole.
    static McFixedStringTemplate<128> FileName(const char* level, const char* area)
    {
        McFixedStringTemplate<128> name;
        name.Format(Table::kFileNameFormat, level, area, area);
        return name;
    }

protected:
    // A growable-array header at byte at: capacity (never read), count, offset of the first row.
    McSLKVector<McSLKRecord> GrowableRows(MtULong at) const
    {
        return McSLKVector<McSLKRecord>(Root().Record(at + 4), Table::kRowSize);
    }
    // A counted vector at byte at: count, offset of the first row.
    McSLKVector<McSLKRecord> VectorRows(MtULong at) const
    {
        return McSLKVector<McSLKRecord>(Root().Record(at), Table::kRowSize);
    }
};
