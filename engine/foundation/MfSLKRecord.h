#pragma once
// Views into a binary table image. The image stays the file's bytes, little-endian, with its
// 32-bit offset fields unchanged; a view reads and writes fields where they lie and resolves an
// offset field against the image's start when it is followed. Every access is checked against
// the image: a field or target outside it raises kFileBad, an index past a vector's count
// kOutOfRange.

#include "base/MfError.h"
#include "foundation/MfLittleEndian.h"

#include <type_traits>

class McSLKRecord {
public:
    McSLKRecord(MtUInt8* image, MtULong imageSize, MtULong offset)
        : mImage(image), mImageSize(imageSize), mOffset(offset)
    {
    }

    MtULong Offset() const { return mOffset; }

    MtUInt8 U8(MtULong at) const { return *Field(at, 1); }
    MtULong U32(MtULong at) const { return MrLoadLE32(Field(at, 4)); }
    MtLong S32(MtULong at) const { return MtLong(U32(at)); }
    float Float(MtULong at) const { return MrLoadLEFloat(Field(at, 4)); }
    void SetU32(MtULong at, MtULong value) const { MrStoreLE32(Field(at, 4), value); }

    // The record at byte at of this one.
    McSLKRecord Record(MtULong at) const;
    // The record an offset field points to.
    McSLKRecord Follow(MtULong at) const;
    // The NUL-terminated text an offset field points to; kFileBad when it has no terminator.
    const char* Text(MtULong at) const;

protected:
    MtUInt8* Field(MtULong at, MtULong width) const;

    MtUInt8* mImage;
    MtULong mImageSize;
    MtULong mOffset;
};

// A counted array inside an image: a 32-bit count and a 32-bit offset of the first element.
// T is an arithmetic field type or a record view (constructed from image, size and offset).
template <class T> class McSLKVector {
public:
    McSLKVector(const McSLKRecord& field, MtULong stride = DefaultStride())
        : mStride(stride), mCount(field.U32(0)), mData(field.Follow(4))
    {
    }

    MtULong Count() const { return mCount; }

    T operator[](MtULong index) const
    {
        if (index >= mCount)
            MrThrow(kOutOfRange, kNoQualifier);
        const McSLKRecord element = mData.Record(index * mStride);
        if constexpr (std::is_same_v<T, float>)
            return element.Float(0);
        else if constexpr (std::is_integral_v<T>)
            return T(element.U32(0));
        else
            return T(element);
    }

private:
    static constexpr MtULong DefaultStride()
    {
        if constexpr (std::is_arithmetic_v<T>)
            return 4;
        else
            return T::kSize;
    }

    MtULong mStride;
    MtULong mCount;
    McSLKRecord mData;
};
