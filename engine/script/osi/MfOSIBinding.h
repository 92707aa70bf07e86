#pragma once
// What native code needs to talk to scripts: the script type code of a native parameter
// type, the makers of script values from native values, and the reading of the argument
// words a native function receives.
//
// A native class that scripts see names itself once with OSI_SCRIPT_CLASS(Class); its type
// code is registered on first use.

#include "foundation/MfIdentifier.h"
#include "foundation/MfRGBABytes.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIClassName.h"
#include "script/osi/MfOSIString.h"
#include "script/osi/MfOSISystem.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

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
                           std::is_same_v<U, MtULong> || std::is_same_v<U, McIdentifier> || std::is_enum_v<U>)
            return kOSIInteger;
        else if constexpr (std::is_same_v<U, McOSIVariant*> || std::is_same_v<U, const McOSIVariant*>)
            return kOSIByReference;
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
// A native object gains one reference for the value, which holds the object's handle; null
// gives nothing.
template <class C>
requires MrOSIIsScriptClass<C>::value McOSIVariant CreateVariant(C* object)
{
    return MrOSINativeObject(theOSIType<C>(), static_cast<MxReferenceCountable*>(object));
}

// The native object a script value holds when it is of class C, or null.
template <class C>
requires MrOSIIsScriptClass<C>::value C* MrOSIObjectOf(const McOSIVariant& value)
{
    if (value.type != theOSIType<C>())
        return nullptr;
    return static_cast<C*>(GetGlobalOSISystem().NativeObjects().Find(value.Word(), value.type));
}

// A native function's argument word read as the parameter's native type: integers from the
// low 32 bits, bool from the low byte, floats from their bits, strings, native objects and
// by-reference values from the address the word holds (the machine turns a native object's
// handle into its address for the call; a string that is not there reads as empty).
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

// The binding of one native method: MrOSIRegisterMethod<&Class::Method>(system, "Class",
// "Method") registers an entry function generated for it, with the argument type codes of
// its parameters. A member function takes its object as argument 0; a first parameter
// McOSIVirtualMachine* receives the calling machine and is no script argument. Arguments
// from minArgs on may be left out (they arrive as 0, not as the native defaults); without
// minArgs every argument is required.
namespace McOSIBindingDetail {

template <class F> struct McSignature;
template <class R, class... A> struct McSignature<R (*)(A...)> {
    using Result = R;
    using Object = void;
    using Parameters = std::tuple<A...>;
};
template <class R, class C, class... A> struct McSignature<R (C::*)(A...)> {
    using Result = R;
    using Object = C;
    using Parameters = std::tuple<A...>;
};
template <class R, class C, class... A> struct McSignature<R (C::*)(A...) const> {
    using Result = R;
    using Object = C;
    using Parameters = std::tuple<A...>;
};

template <class Tuple> constexpr bool kTakesMachine = false;
template <class... A> constexpr bool kTakesMachine<std::tuple<McOSIVirtualMachine*, A...>> = true;

template <auto F> struct McMethod {
    using Signature = McSignature<decltype(F)>;
    using Parameters = typename Signature::Parameters;
    using Object = typename Signature::Object;
    static constexpr bool kMember = !std::is_void_v<Object>;
    static constexpr std::size_t kMachine = kTakesMachine<Parameters> ? 1 : 0;
    // Script arguments of the native parameters, after the object of a member function.
    static constexpr std::size_t kNative = std::tuple_size_v<Parameters> - kMachine;
    static constexpr std::size_t kArguments = kNative + (kMember ? 1 : 0);
    static_assert(kArguments <= kOSIMaxArguments, "a script call passes at most ten arguments");

    template <std::size_t I> using Parameter = std::tuple_element_t<I + kMachine, Parameters>;

    template <std::size_t... I>
    static McOSIVariant Invoke([[maybe_unused]] McOSIVirtualMachine* vm,
                               [[maybe_unused]] const MtOSIWord* words, std::index_sequence<I...>)
    {
        [[maybe_unused]] constexpr std::size_t first = kMember ? 1 : 0;
        auto call = [&]() -> decltype(auto) {
            if constexpr (kMember) {
                Object* object = MrOSIArgument<Object*>(words[0]);
                if constexpr (kMachine)
                    return (object->*F)(
                        vm, MrOSIArgument<std::remove_cvref_t<Parameter<I>>>(words[first + I])...);
                else
                    return (object->*F)(
                        MrOSIArgument<std::remove_cvref_t<Parameter<I>>>(words[first + I])...);
            } else if constexpr (kMachine) {
                return F(vm, MrOSIArgument<std::remove_cvref_t<Parameter<I>>>(words[first + I])...);
            } else {
                return F(MrOSIArgument<std::remove_cvref_t<Parameter<I>>>(words[first + I])...);
            }
        };
        if constexpr (std::is_void_v<typename Signature::Result>) {
            call();
            return {};
        } else {
            return CreateVariant(call());
        }
    }

    static McOSIVariant Entry(McOSIVirtualMachine* vm, MtOSIWord a0, MtOSIWord a1, MtOSIWord a2, MtOSIWord a3,
                              MtOSIWord a4, MtOSIWord a5, MtOSIWord a6, MtOSIWord a7, MtOSIWord a8,
                              MtOSIWord a9)
    {
        const MtOSIWord words[kOSIMaxArguments] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9};
        return Invoke(vm, words, std::make_index_sequence<kNative>{});
    }

    template <std::size_t... I>
    static void Types(MtUInt16 (&types)[kOSIMaxArguments], std::index_sequence<I...>)
    {
        [[maybe_unused]] std::size_t next = 0;
        if constexpr (kMember)
            types[next++] = GetVariantType<Object*>::GetIt();
        ((types[next++] = GetVariantType<Parameter<I>>::GetIt()), ...);
    }
};

} // namespace McOSIBindingDetail

template <auto F>
void MrOSIRegisterMethod(McOSISystem& system, const char* className, const char* name, int minArgs = -1)
{
    using Method = McOSIBindingDetail::McMethod<F>;
    MtUInt16 types[kOSIMaxArguments];
    std::fill(std::begin(types), std::end(types), kOSINothing);
    Method::Types(types, std::make_index_sequence<Method::kNative>{});
    const auto maxArgs = MtUInt8(Method::kArguments);
    system.RegisterFunction(className, name, &Method::Entry, maxArgs,
                            minArgs < 0 ? maxArgs : MtUInt8(minArgs), types);
}
