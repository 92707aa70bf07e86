#pragma once
// A loaded script image: constant strings, global names, functions, classes, member names
// and the bytecode, read in place. The reader checks every count, entry and code offset
// against the image and refuses a malformed image with the script error.

#include "foundation/MfBaseString.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSISystem.h"

#include <string>
#include <vector>

struct McOSIFunctionDescription {
    const MtUInt8* mCode = nullptr; // null when no function has the name
    MtUInt16 mParameterCount = 0;
};

// Counted: the machine holds the image, and so does every script object made from one of
// its classes, since an object can outlive its machine (in a global, say).
class McOSIScript : public MxReferenceCountable {
public:
    // Takes the image; raises kOSIError (with a text saying what is wrong) when malformed. source
    // names the file it came from, for the errors the image raises as it runs.
    explicit McOSIScript(std::vector<MtUInt8> image, std::string source = {});
    ~McOSIScript() override;
    McOSIScript(const McOSIScript&) = delete;
    McOSIScript& operator=(const McOSIScript&) = delete;

    McOSIFunctionDescription FindFunction(const char* name) const;
    // The class record of an id, or null for an id outside the class table.
    const MtUInt8* FindClass(MtUInt16 classId) const;
    MtUInt16 FindClassID(const _McBaseString& name) const;
    MtUInt16 FindMemberID(const _McBaseString& name);
    // The one shared value of global number index (which must be below GlobalCount).
    McOSIVariant& GetGlobalVariable(MtUInt8 index) const { return *mGlobals[index]; }

    // Raises kOSIError with text, after the quoted name of the image's file when it has one: a
    // damaged image shows itself only when the damaged code runs.
    [[noreturn]] void Raise(const char* text) const;
    // The file the image came from, or the empty text.
    const std::string& Source() const { return mSource; }

    McOSIToken GetStringTableToken(MtUInt16 number);
    McOSIToken GetMemberTableToken(MtUInt16 id);

    // The image: its bytes are followed by a few bytes of an undefined opcode, so that an
    // instruction that starts inside the image can read its operands without a check and
    // code that runs off the end stops with a script error.
    MtUInt8* Data() { return mImage.data(); }
    const MtUInt8* Data() const { return mImage.data(); }
    MtULong Size() const { return mSize; }
    MtULong CodeStart() const { return mCodeStart; }
    bool IsCodeOffset(MtUInt64 offset) const { return offset >= mCodeStart && offset < mSize; }

    MtUInt16 ConstantStringCount() const { return MtUInt16(mConstantStrings.size()); }
    // Name-table texts: length byte, text, zero byte.
    _McBaseString ConstantString(MtUInt16 number) const { return Name(mConstantStrings[number]); }
    MtUInt16 GlobalCount() const { return MtUInt16(mGlobalNames.size()); }
    _McBaseString GlobalName(MtUInt16 index) const { return Name(mGlobalNames[index]); }
    MtUInt16 ClassCount() const { return MtUInt16(mClasses.size()); }
    _McBaseString ClassName(MtUInt16 classId) const { return Name(mClassNames[classId]); }
    MtUInt16 MemberCount() const { return MtUInt16(mMembers.size()); }
    _McBaseString MemberName(MtUInt16 id) const { return Name(mMembers[id]); }

    struct FunctionEntry {
        const char* mName; // not terminated
        MtULong mNameLength;
        MtULong mCodeOffset;
        MtUInt16 mParameterCount;
    };
    MtUInt16 FunctionCount() const { return MtUInt16(mFunctions.size()); }
    FunctionEntry Function(MtUInt16 index) const;

    static constexpr MtULong kPadding = 8;
    static constexpr MtUInt8 kPaddingOpcode = 0x01;

private:
    _McBaseString Name(MtULong entry) const;
    const char* Parse();

    std::vector<MtUInt8> mImage;
    std::string mSource;
    MtULong mSize = 0;
    MtULong mCodeStart = 0;
    std::vector<MtULong> mConstantStrings; // entry offsets
    std::vector<MtULong> mGlobalNames;
    std::vector<MtULong> mFunctions;
    std::vector<MtULong> mClasses;
    std::vector<MtULong> mClassNames;
    std::vector<MtULong> mMembers;
    std::vector<McOSIVariant*> mGlobals;

    struct MtMemberTokenCacheEntry {
        const char* str;
        MtLong id;
    };
    static constexpr int kMemberCacheSize = 50;
    MtMemberTokenCacheEntry mMemberTokenCache[kMemberCacheSize] = {};
    MtLong mMemberTokenCacheSize = 0;
    std::vector<McOSIToken> mStringTokenList;
    std::vector<McOSIToken> mMemberTokenList;
};

// Class record views: property count, property ids, method count, {member id, code offset}.
MtUInt8 MrOSIClassPropertyCount(const MtUInt8* record);
MtUInt8 MrOSIClassMethodCount(const MtUInt8* record);
MtUInt16 MrOSIClassMethodID(const MtUInt8* record, MtULong index);
MtULong MrOSIClassMethodOffset(const MtUInt8* record, MtULong index);

inline MtUInt16 MrOSIReadU16(const MtUInt8* p)
{
    return MtUInt16(p[0] | (p[1] << 8));
}
inline MtULong MrOSIReadU32(const MtUInt8* p)
{
    return MtULong(p[0]) | (MtULong(p[1]) << 8) | (MtULong(p[2]) << 16) | (MtULong(p[3]) << 24);
}
// Inline: member reads and writes look properties up on every run.
inline MtUInt16 MrOSIClassPropertyID(const MtUInt8* record, MtULong index)
{
    return MrOSIReadU16(record + 1 + 2 * index);
}
