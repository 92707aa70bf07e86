#pragma once
// A binary table (".slb"): the file's image kept as one block of bytes behind this header
// object, read in place through McSLKRecord and McSLKVector views. Table classes derive from
// it and read their records through Root(); what one prepares from them after loading it keeps
// in members of its own, destroyed with the table.

#include "foundation/MfFixedString.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfSLKRecord.h"

class McSLKFile : public MxReferenceCountable {
public:
    // name of more than 127 characters raises kOutOfRange.
    explicit McSLKFile(const char* name) : mFileName(name) {}

    // Destroys the table in place and returns its block (header and image) to the heap.
    void Free() override;
    // A table class that prepares its data after loading declares its own.
    void AfterConstruction() {}

    MtLong GetReferenceCount() const { return mRefCount; }
    const McFixedString& GetFileName() const { return mFileName; }

    MtUInt8* GetImage() const { return mImage; }
    // The bytes of the file, relocation trailer included.
    MtULong GetImageSize() const { return mImageSize; }
    // The bytes before the relocation trailer (all of them without one): the rows and fields.
    MtULong GetDataSize() const { return mDataSize; }
    // The image's first record: the table class's data members. Views reach no further than
    // the data: the trailer is never read as a row.
    McSLKRecord Root() const { return McSLKRecord(mImage, mDataSize, 0); }

    // Raises kFileBad unless every row of the list lies inside the image, so that a table can
    // be refused before any of its rows is handled.
    void CheckRows(const McSLKVector<McSLKRecord>& rows, MtULong rowSize) const
    {
        const MtULong count = rows.Count();
        if (count == 0)
            return;
        if (count > mDataSize / rowSize)
            MrThrow(kFileBad, kNoQualifier);
        rows[count - 1].U32(rowSize - 4);
    }

private:
    friend class McSLKManager;

    McFixedStringTemplate<128> mFileName;
    MtUInt8* mImage = nullptr;
    MtULong mImageSize = 0;
    MtULong mDataSize = 0;
};
