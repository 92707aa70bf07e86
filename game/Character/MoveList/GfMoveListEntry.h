#pragma once
// Views of the records of a loaded move list, read and written in place in its image
// (little-endian, at any alignment). The list checks at load that every record and split array
// lies inside the image, so the views read without further checks. A default view is empty:
// it reads as zeros and names no animation.

#include "foundation/MfIdentifier.h"
#include "foundation/MfLittleEndian.h"

#include <cstring>

// One way out of a move (24 bytes).
class GcSplitEntry {
public:
    static constexpr MtULong kSize = 24;

    GcSplitEntry() = default;
    explicit GcSplitEntry(const MtUInt8* record) : mRecord(record) {}

    // Key flags that must all be active; 0 for none.
    MtULong KeyFlags() const { return U32(0); }
    McIdentifier SplitToAnimationID() const { return U32(4); }
    float CheckStartTime() const { return Float(8); }
    float CheckEndTime() const { return Float(12); }
    // -1: at the next check; 0: when the animation has finished; else at that time.
    float SplitTime() const { return Float(16); }
    MtUInt8 ActionState() const { return mRecord ? mRecord[20] : 0; }

private:
    MtULong U32(MtULong at) const { return mRecord ? MrLoadLE32(mRecord + at) : 0; }
    float Float(MtULong at) const { return mRecord ? MrLoadLEFloat(mRecord + at) : 0.0f; }

    const MtUInt8* mRecord = nullptr;
};

// A move (44 bytes); an attack is a move followed by 4 more bytes and is seen through this view.
class GcMoveListBasicEntry {
public:
    static constexpr MtULong kSize = 44;

    // Bits of AnimFlags.
    static constexpr MtUInt16 kSteerByHeading = 0x0002;
    static constexpr MtUInt16 kAimRightUpperArm = 0x0008;
    static constexpr MtUInt16 kStall = 0x0010;

    GcMoveListBasicEntry() = default;
    // The record at offset of image; split arrays are resolved against image.
    GcMoveListBasicEntry(MtUInt8* image, MtULong offset) : mImage(image), mOffset(offset) {}

    explicit operator bool() const { return mImage != nullptr; }
    bool operator==(const GcMoveListBasicEntry& other) const
    {
        return mImage == other.mImage && mOffset == other.mOffset;
    }

    McIdentifier AnimID() const { return mImage ? McIdentifier(U32(0)) : kNoIdentifier; }
    // The move that follows a finished one; kNoAnimation for none.
    McIdentifier LinkedAnimationID() const { return U32(4); }
    MtUInt16 AnimFlags() const { return U16(8); }
    // Forced-move slot 0 to 61, or -1.
    MtInt16 Forceable() const { return MtInt16(U16(10)); }
    MtUInt16 InterpolationTime() const { return U16(12); }
    float HorzVelocity() const { return Float(16); }
    float VertVelocity() const { return Float(20); }
    MtULong ValidKeyFlags() const { return U32(24); }
    MtUInt16 AnimIndex() const { return U16(28); }
    MtULong NumSplits() const { return U32(36); }
    // The split at index; the caller keeps index below NumSplits.
    GcSplitEntry Split(MtULong index) const
    {
        return GcSplitEntry(mImage + U32(40) + index * GcSplitEntry::kSize);
    }

    void SetHorzVelocity(float value) const { SetFloat(16, value); }
    void SetVertVelocity(float value) const { SetFloat(20, value); }
    void SetAnimIndex(MtUInt16 value) const
    {
        mImage[mOffset + 28] = MtUInt8(value);
        mImage[mOffset + 29] = MtUInt8(value >> 8);
    }

    MtUInt8* Image() const { return mImage; }
    MtULong Offset() const { return mOffset; }

private:
    MtULong U32(MtULong at) const { return mImage ? MrLoadLE32(mImage + mOffset + at) : 0; }
    MtUInt16 U16(MtULong at) const { return mImage ? MrLoadLE16(mImage + mOffset + at) : 0; }
    float Float(MtULong at) const { return mImage ? MrLoadLEFloat(mImage + mOffset + at) : 0.0f; }
    void SetFloat(MtULong at, float value) const
    {
        MtULong bits;
        std::memcpy(&bits, &value, 4);
        MrStoreLE32(mImage + mOffset + at, bits);
    }

    MtUInt8* mImage = nullptr;
    MtULong mOffset = 0;
};

// The visitor of a move list's entries: true goes on, false stops the walk.
class GcMoveListEnum {
public:
    virtual bool HandleEntry(GcMoveListBasicEntry& entry) = 0;

protected:
    ~GcMoveListEnum() = default;
};
