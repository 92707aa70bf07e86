#pragma once
// What native code needs to talk to scripts: the script type code of a native parameter
// type, the makers of script values from native values, and the reading of the argument
// words a native function receives.
//
// A native class that scripts see names itself once with OSI_SCRIPT_CLASS(Class); its type
// code is registered on first use.

#include "foundation/MfRGBABytes.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIString.h"
#include "script/osi/MfOSISystem.h"

#include <bit>
#include <cstdint>
#include <type_traits>

template <class C> struct McOSIClassName; // defines kName for each scriptable class

#define OSI_SCRIPT_CLASS(Class)                                                                              \
    template <> struct McOSIClassName<Class> {                                                               \
        static constexpr const char* kName = #Class;                                                         \
    }

template <class C, class = void> struct MrOSIIsScriptClass : std::false_type {
};
template <class C>
struct MrOSIIsScriptClass<C, std::void_t<decltype(McOSIClassName<C>::kName)>> : std::true_type {
};

// The class's script type code, registered the first time it is asked for.
template <class C> MtUInt16 theOSIType()
{
    static MtUInt16 type = GetGlobalOSISystem().RegisterType(McOSIClassName<C>::kName);
    return type;
}

template <class T> struct GetVariantType {
    static MtUInt16 GetIt()
    {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>)
            return kOSIFloat;
        else if constexpr (std::is_same_v<U, MtRGBABytes>)
            return kOSIColor8888;
        else if constexpr (std::is_same_v<U, _McBaseString>)
            return kOSIString;
        else if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, MtInt16> ||
                           std::is_same_v<U, MtUInt16> || std::is_same_v<U, MtLong> ||
                           std::is_same_v<U, MtULong> || std::is_enum_v<U>)
            return kOSIInteger;
        else if constexpr (std::is_pointer_v<U> &&
                           MrOSIIsScriptClass<std::remove_cv_t<std::remove_pointer_t<U>>>::value)
            return theOSIType<std::remove_cv_t<std::remove_pointer_t<U>>>();
        else
            return kOSINoType;
    }
};

McOSIVariant CreateVariant(bool value);
McOSIVariant CreateVariant(unsigned char value);
McOSIVariant CreateVariant(MtInt16 value);
McOSIVariant CreateVariant(MtUInt16 value);
McOSIVariant CreateVariant(MtLong value);
McOSIVariant CreateVariant(MtULong value);
McOSIVariant CreateVariant(float value);
McOSIVariant CreateVariant(double value); // rounded to single precision
McOSIVariant CreateVariant(MtRGBABytes value);
McOSIVariant CreateVariant(const char* text); // a new dynamic string; null gives the empty one
McOSIVariant CreateVariant(const McFixedStringTemplate<255>& text);
inline McOSIVariant CreateVariant(const McOSIVariant& value)
{
    return value;
}
template <class E>
requires std::is_enum_v<E> McOSIVariant CreateVariant(E value)
{
    return {kOSIInteger, MtULong(std::make_unsigned_t<std::underlying_type_t<E>>(value))};
}
// A native object gains one reference for the value, which holds the address of its counted
// base (the one Dispose releases); null gives nothing.
template <class C>
requires MrOSIIsScriptClass<C>::value McOSIVariant CreateVariant(C* object)
{
    if (!object)
        return {};
    ++static_cast<MxReferenceCountable*>(object)->mRefCount;
    return McOSIVariant::Pointer(theOSIType<C>(), static_cast<MxReferenceCountable*>(object));
}

// A native function's argument word read as the parameter's native type: integers from the
// low 32 bits, bool from the low byte, floats from their bits, strings and objects from the
// address the word holds (a string that is not there reads as empty).
template <class T> T MrOSIArgument(MtOSIWord word)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return (word & 0xFF) != 0;
    else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>)
        return U(std::bit_cast<float>(MtULong(word)));
    else if constexpr (std::is_same_v<U, MtRGBABytes>)
        return {MtUInt8(word >> 24), MtUInt8(word >> 16), MtUInt8(word >> 8), MtUInt8(word)};
    else if constexpr (std::is_same_v<U, _McBaseString>)
        return MrOSIStringText({kOSIString, word});
    else if constexpr (std::is_pointer_v<U> &&
                       std::is_base_of_v<MxReferenceCountable, std::remove_pointer_t<U>>)
        return static_cast<U>(reinterpret_cast<MxReferenceCountable*>(std::uintptr_t(word)));
    else if constexpr (std::is_pointer_v<U>)
        return reinterpret_cast<U>(std::uintptr_t(word));
    else
        return U(MtULong(word));
}
