/*
 * Keeps the process-wide registry that ties scripts to native code. Names are reduced to
 * case-insensitive tokens, and a native function is found either by its pair of tokens or by a
 * small handle that indexes a table. Globals are stored under their token and live as long as the
 * registry. The same registry numbers the script types, holds the handle table for native objects
 * and creates machines from image files.
 */
#include "script/osi/MfOSISystem.h"

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileManager.h"
#include "script/osi/MfOSINativeClasses.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>

namespace {

// Destroys the registry at exit, after every static user of it.
struct McGlobalOSISystem {
    std::unique_ptr<McOSISystem> theOSISystem;
};

McGlobalOSISystem theGlobalOSISystem;

// Folds ASCII letters without consulting the locale, so tokens and comparisons do not depend on
// system settings; other bytes pass unchanged.
unsigned char Fold(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 0x20) : c;
}

} // namespace

McOSISystem& GetGlobalOSISystem()
{
    if (!theGlobalOSISystem.theOSISystem) {
        // The pointer is set before the native classes register, so a call back to
        // GetGlobalOSISystem during registration finds this registry instead of creating a second
        // one.
        theGlobalOSISystem.theOSISystem = std::make_unique<McOSISystem>();
        MrOSIRegisterNativeClasses(*theGlobalOSISystem.theOSISystem);
    }
    return *theGlobalOSISystem.theOSISystem;
}

McOSISystem::McOSISystem() = default;

// McOSIVariant has no destructor that frees its payload, so the payloads of the globals must be
// given up here, before the map goes.
McOSISystem::~McOSISystem()
{
    for (auto& [token, value] : mGlobals)
        value.Dispose();
}

// The sum wraps at 32 bits. For "ab" the bytes fold to 65 and 66, giving 65 * 131 + 66 = 8581, the
// same as for "AB".
McOSIToken McOSISystem::GetToken(const char* name)
{
    MtULong h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
        h = h * 131 + Fold(*p);
    return {h};
}

// "ABCD" gives 0x41424344.
MtULong McOSISystem::ConvertStringToID(const _McBaseString& text)
{
    if (text.size() != 4)
        return 0xFFFFFFFF;
    const auto* s = reinterpret_cast<const unsigned char*>(text.c_str());
    return (MtULong(s[0]) << 24) | (MtULong(s[1]) << 16) | (MtULong(s[2]) << 8) | MtULong(s[3]);
}

MtUInt16 McOSISystem::RegisterType(const _McBaseString& name)
{
    MtUInt16 id = mNextTypeID++;
    mTypeNames.emplace(id, McFixedStringTemplate<255>(name));
    return id;
}

_McBaseString McOSISystem::GetTypeString(MtUInt16 type) const
{
    auto found = mTypeNames.find(type);
    return found == mTypeNames.end() ? _McBaseString() : _McBaseString(found->second);
}

// Tokens are computed on first request and cached by type code; 0xFFFFFFFF, the default of
// McOSIToken, marks a slot not yet filled. Code 0x20 grows an empty cache to 33 slots.
McOSIToken McOSISystem::GetTypeToken(MtUInt16 type)
{
    if (type >= mTypeTokens.size())
        mTypeTokens.resize(type + 1u);
    if (mTypeTokens[type].value == 0xFFFFFFFF)
        mTypeTokens[type] = GetToken(GetTypeString(type).c_str());
    return mTypeTokens[type];
}

void McOSISystem::RegisterFunction(const _McBaseString& className, const _McBaseString& name,
                                   MtOSINativeFunction function, MtUInt8 maxArgs, MtUInt8 minArgs,
                                   const MtUInt16 (&argTypes)[kOSIMaxArguments])
{
    auto record = std::make_unique<RegisteredFunction>();
    record->mClassToken = GetToken(className.c_str());
    record->mNameToken = GetToken(name.c_str());
    record->mName = std::string(className.c_str()) + "." + name.c_str();
    record->mFunction = function;
    record->mMaxArgs = std::min<MtUInt8>(maxArgs, kOSIMaxArguments);
    record->mMinArgs = minArgs;
    std::copy(std::begin(argTypes), std::end(argTypes), record->mArgTypes);
    // The name goes in the high half and the class in the low half; FindFunction must build its
    // key in the same order.
    MtUInt64 key = McOSIDualToken(record->mNameToken, record->mClassToken);
    if (mFunctions.contains(key))
        return;
    // The handle is the record's index in mHandles, so it is taken only after duplicates are
    // turned away. The raw pointer stays good because moving the unique_ptr into the map does not
    // move the record.
    record->mHandle = MtULong(mHandles.size());
    mHandles.push_back(record.get());
    mFunctions.emplace(key, std::move(record));
}

const McOSISystem::RegisteredFunction* McOSISystem::FindFunction(McOSIToken name, McOSIToken className) const
{
    auto found = mFunctions.find(McOSIDualToken(name, className));
    return found == mFunctions.end() ? nullptr : found->second.get();
}

const McOSISystem::RegisteredFunction* McOSISystem::FunctionFromHandle(MtULong handle) const
{
    return handle < mHandles.size() ? mHandles[handle] : nullptr;
}

McOSIToken McOSISystem::AddGlobal(const char* name)
{
    McOSIToken token = GetToken(name);
    // A global that already exists keeps its value, so several images can declare the same one.
    mGlobals.try_emplace(token.value);
    return token;
}

McOSIVariant& McOSISystem::GetGlobalVariable(McOSIToken token)
{
    // An undeclared token gets a new entry holding nothing. References into the map stay valid
    // when more globals are added.
    return mGlobals[token.value];
}

McOSIVirtualMachine* McOSISystem::CreateVM(const _McBaseString& fileName)
{
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(fileName.c_str(), &data, &size);
    if (!data)
        MrThrow(kFileOpen);
    const auto* bytes = static_cast<const MtUInt8*>(data);
    // The machine works on its own copy of the image, so the loaded block can be released at once.
    std::vector<MtUInt8> image(bytes, bytes + size);
    MrBlockFileRelease(data);
    McFixedStringTemplate<255> source;
    // The name as given serves as the source name when no full path can be made.
    if (!McFileManager::ConvertToFullNativePath(fileName, source))
        source = fileName.c_str();
    return new McOSIVirtualMachine(new McOSIScript(std::move(image), source.c_str()));
}

McOSIVariant MrOSINativeObject(MtUInt16 type, MxReferenceCountable* object)
{
    if (!object)
        return {};
    return {type, GetGlobalOSISystem().NativeObjects().Register(object, type)};
}

int InsensitiveComparison(const _McBaseString& a, const _McBaseString& b)
{
    MtULong n = std::min(a.size(), b.size());
    // Bytes are compared as unsigned, so those from 0x80 up sort after ASCII. "abc" against "ABD"
    // gives -1, and so does "ab" against "ABC".
    const auto* pa = reinterpret_cast<const unsigned char*>(a.c_str());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.c_str());
    for (MtULong i = 0; i < n; ++i) {
        unsigned char ca = Fold(pa[i]), cb = Fold(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
