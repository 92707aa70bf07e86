#pragma once
// The stream the file manager hands out: a byte stream with its open flags and the identifier
// its volume registered it under; plus the open flags and the native-path record of openers.

#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfStream.h"

inline constexpr MtULong kReadAccess = 0x1;
inline constexpr MtULong kWriteAccess = 0x2;
inline constexpr MtULong kReadWriteAccess = 0x3;
inline constexpr MtULong kAccessMask = 0xF;
inline constexpr MtULong kCreateNew = 0x10;
inline constexpr MtULong kCreateAlways = 0x20;
inline constexpr MtULong kOpenExisting = 0x40;
inline constexpr MtULong kOpenAlways = 0x80;
inline constexpr MtULong kLittleEndian = 0x100;
inline constexpr MtULong kBigEndian = 0x200;
inline constexpr MtULong kHintBufferStream = 0x1000;
inline constexpr MtULong kHintStreamDirect = 0x2000;
inline constexpr MtULong kHintMemoryStream = 0x4000;

// What opens something by native path: the path, at most 255 characters.
struct MtFileInitData {
    McFixedStringTemplate<255> mNativePath;
};

class McFileManagerStream : public McStream {
public:
    void SetBufferSize(MtULong) override {}
    virtual MtULong GetBufferSize() = 0;

    MtULong mFlags;
    McIdentifier mFileID;

protected:
    // kBigEndian wins when both byte-order flags are given; with neither, big-endian.
    McFileManagerStream(const McIdentifier& fileID, MtULong flags) : mFlags(flags), mFileID(fileID)
    {
        if (flags & (kLittleEndian | kBigEndian))
            mDoEndianSwap = (flags & kBigEndian) != 0;
    }
};
