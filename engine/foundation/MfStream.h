#pragma once
// The byte stream every file of the system is read through. Multi-byte values are
// big-endian unless the opener asks for little-endian (mDoEndianSwap false).

#include "base/MfError.h"
#include "base/MfTypes.h"
#include "foundation/MfReferenceCountable.h"

#include <cstring>
#include <type_traits>

class McStream : public MxReferenceCountable {
public:
    McStream() = default;

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual MtULong GetPosition() = 0;
    virtual void SetPosition(MtULong position) = 0;
    virtual MtULong Length() = 0;
    virtual MtULong GetRaw(void* destination, MtULong count) { return GetBytes(destination, count); }
    virtual MtULong PutRaw(const void* source, MtULong count) { return PutBytes(source, count); }
    virtual void SetBufferSize(MtULong size) = 0;

    // Reads one 8-, 16- or 32-bit integer or float in the stream's byte order; bytes the
    // stream does not deliver read as 0.
    template <class T> void ReadValue(T& value)
    {
        static_assert((std::is_integral_v<T> && sizeof(T) <= 4) || std::is_same_v<T, float>);
        unsigned char bytes[sizeof(T)] = {};
        GetRaw(bytes, sizeof(T));
        if (mDoEndianSwap && sizeof(T) > 1)
            MrEndianSwap(bytes, sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
    }

protected:
    virtual MtULong GetBytes(void* destination, MtULong count) = 0;
    virtual MtULong PutBytes(const void* source, MtULong count) = 0;

    bool mDoEndianSwap = true;
};
