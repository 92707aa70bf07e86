#pragma once
// The one value type of scripts: a 16-bit type code and a value word.
//
// The word is 64 bits wide in memory so that it can hold the address of a payload;
// integers, floats, colours and table numbers use its low 32 bits (stored zero-extended),
// code positions are offsets into the script image, and a native object is a handle of
// McOSIHandleTable. Copies share the payload; only Dispose and Duplicate move ownership.

#include "base/MfTypes.h"

#include <bit>
#include <cstdint>

using MtOSIWord = MtUInt64;

inline constexpr MtUInt16 kOSINoType = 0x00;
inline constexpr MtUInt16 kOSIObject = 0x01;
inline constexpr MtUInt16 kOSIReturnFrame = 0x02;
inline constexpr MtUInt16 kOSIArray = 0x05;
inline constexpr MtUInt16 kOSINothing = 0x0F;
inline constexpr MtUInt16 kOSIInteger = 0x10;
inline constexpr MtUInt16 kOSIConstantString = 0x11;
inline constexpr MtUInt16 kOSIFloat = 0x12;
inline constexpr MtUInt16 kOSIStringTable = 0x13;
inline constexpr MtUInt16 kOSIColor5551 = 0x14;
inline constexpr MtUInt16 kOSIColor8888 = 0x15;
inline constexpr MtUInt16 kOSIString = 0x16;
inline constexpr MtUInt16 kOSIFirstGameObject = 0x20;
inline constexpr MtUInt16 kOSILastGameObject = 0xFE;
inline constexpr MtUInt16 kOSIStackBottom = 0xFF;
inline constexpr MtUInt16 kOSIByReference = 0x200;

inline constexpr bool MrOSIIsGameObject(MtUInt16 type)
{
    return type >= kOSIFirstGameObject && type <= kOSILastGameObject;
}

struct McOSIVariant {
    MtUInt16 type = kOSINothing;
    MtOSIWord value = 0;

    constexpr McOSIVariant() = default;
    constexpr McOSIVariant(MtUInt16 t, MtOSIWord v) : type(t), value(v) {}

    static constexpr McOSIVariant Integer(MtLong i) { return {kOSIInteger, MtULong(i)}; }
    static McOSIVariant Float(float f) { return {kOSIFloat, std::bit_cast<MtULong>(f)}; }
    template <class T> static McOSIVariant Pointer(MtUInt16 t, T* p)
    {
        return {t, MtOSIWord(reinterpret_cast<std::uintptr_t>(p))};
    }

    // The low 32 bits, as the integer, float, colour and index meanings read them.
    constexpr MtULong Word() const { return MtULong(value); }
    constexpr MtLong AsInteger() const { return MtLong(MtULong(value)); }
    float AsFloat() const { return std::bit_cast<float>(MtULong(value)); }
    template <class T> T* AsPointer() const { return reinterpret_cast<T*>(std::uintptr_t(value)); }

    // True for the codes whose value owns a share of a payload.
    constexpr bool OwnsPayload() const
    {
        return type == kOSIObject || type == kOSIArray || type == kOSIStringTable || type == kOSIString ||
               MrOSIIsGameObject(type);
    }

    // Gives up this value's share of its payload; the fields stay as they were.
    void Dispose()
    {
        if (OwnsPayload())
            DisposePayload();
    }

    // A second value with a share of its own.
    McOSIVariant Duplicate() const
    {
        if (OwnsPayload())
            return DuplicatePayload();
        return *this;
    }

private:
    void DisposePayload();
    McOSIVariant DuplicatePayload() const;
};

// Frees a script value's payload when the holder goes out of scope (unless released).
class McOSIVariantHolder {
public:
    explicit McOSIVariantHolder(const McOSIVariant& v) : mValue(v) {}
    ~McOSIVariantHolder()
    {
        if (mHeld)
            mValue.Dispose();
    }
    McOSIVariantHolder(const McOSIVariantHolder&) = delete;
    McOSIVariantHolder& operator=(const McOSIVariantHolder&) = delete;
    McOSIVariant& Get() { return mValue; }
    McOSIVariant Release()
    {
        mHeld = false;
        return mValue;
    }

private:
    McOSIVariant mValue;
    bool mHeld = true;
};
