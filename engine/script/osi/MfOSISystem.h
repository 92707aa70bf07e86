#pragma once
// The script registry: name tokens, the global variables shared by every image, script
// type codes of native classes and the native functions that scripts may call.

#include "foundation/MfBaseString.h"
#include "foundation/MfFixedString.h"
#include "script/osi/MfOSIHandleTable.h"
#include "script/osi/MfOSIVariant.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class McOSIVirtualMachine;

// Case-insensitive hash of a name: h = h * 131 + byte, with a to z folded to upper case.
struct McOSIToken {
    MtULong value = 0xFFFFFFFF;
    constexpr bool operator==(const McOSIToken&) const = default;
};

// Key of a native function: first token in the high half, second in the low half.
constexpr MtUInt64 McOSIDualToken(McOSIToken first, McOSIToken second)
{
    return (MtUInt64(first.value) << 32) | second.value;
}

// A native function receives the machine and ten argument words (0 where no argument was
// passed) and hands its result to the machine.
using MtOSINativeFunction = McOSIVariant (*)(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                                             MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                                             MtOSIWord);

inline constexpr int kOSIMaxArguments = 10;

class McOSISystem {
public:
    struct RegisteredFunction {
        McOSIToken mClassToken;
        McOSIToken mNameToken;
        // "class.function", as registered: what a line about the call names.
        std::string mName;
        MtOSINativeFunction mFunction = nullptr;
        MtUInt8 mMaxArgs = 0;
        MtUInt8 mMinArgs = 0;
        MtUInt16 mArgTypes[kOSIMaxArguments] = {};
        // Handle that a rewritten call instruction keeps in place of the record's address.
        MtULong mHandle = 0;
    };

    McOSISystem();
    ~McOSISystem();
    McOSISystem(const McOSISystem&) = delete;
    McOSISystem& operator=(const McOSISystem&) = delete;

    static McOSIToken GetToken(const char* name);
    // Four characters, first in the high byte; any other length gives 0xFFFFFFFF.
    static MtULong ConvertStringToID(const _McBaseString& text);

    // Hands out the next script type code, from 0x20 upward.
    MtUInt16 RegisterType(const _McBaseString& name);
    _McBaseString GetTypeString(MtUInt16 type) const;
    McOSIToken GetTypeToken(MtUInt16 type);

    // The first registration of a class and function name wins.
    void RegisterFunction(const _McBaseString& className, const _McBaseString& name,
                          MtOSINativeFunction function, MtUInt8 maxArgs, MtUInt8 minArgs,
                          const MtUInt16 (&argTypes)[kOSIMaxArguments]);
    const RegisteredFunction* FindFunction(McOSIToken name, McOSIToken className) const;
    // The record of a handle made by a rewrite, or null.
    const RegisteredFunction* FunctionFromHandle(MtULong handle) const;

    // Declares a global variable (holding nothing until set) and returns its token.
    McOSIToken AddGlobal(const char* name);
    McOSIVariant& GetGlobalVariable(McOSIToken token);

    // A machine (reference count 0) on the script image that MrBlockFileLoad finds under the
    // name; kFileOpen when it finds nothing, kOSIError when the image is malformed.
    McOSIVirtualMachine* CreateVM(const _McBaseString& fileName);

    // The handles through which scripts hold native objects.
    McOSIHandleTable& NativeObjects() { return mNativeObjects; }

private:
    MtUInt16 mNextTypeID = 0x20;
    std::map<MtUInt64, std::unique_ptr<RegisteredFunction>> mFunctions;
    std::vector<const RegisteredFunction*> mHandles;
    std::map<MtUInt16, McFixedStringTemplate<255>> mTypeNames;
    std::vector<McOSIToken> mTypeTokens;
    std::map<MtULong, McOSIVariant> mGlobals;
    McOSIHandleTable mNativeObjects;
};

// The one registry, created on first use and destroyed at exit.
McOSISystem& GetGlobalOSISystem();

// A script value of a native object under its script type: one more share of the object's
// handle. A null object gives nothing.
McOSIVariant MrOSINativeObject(MtUInt16 type, MxReferenceCountable* object);

// Compares with a to z folded to upper case: -1, 0 or 1; equal prefixes order by length.
int InsensitiveComparison(const _McBaseString& a, const _McBaseString& b);
