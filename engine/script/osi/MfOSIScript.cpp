/*
 * Loads a script image and answers lookups in it. The constructor pads the image, has Parse walk
 * the tables once with a bounds-checked cursor, then binds the image's global names to the
 * system's shared variables. Parse keeps only offsets, so later lookups read the image in place
 * and rely on its checks instead of repeating them. Those lookups return pointers into the image,
 * which must therefore not be resized after construction and must outlive them. Tokens for strings
 * and members are made on first use and kept in lists by number.
 */
#include "script/osi/MfOSIScript.h"

#include "script/osi/MfOSIError.h"

#include <cstring>
#include <string>

namespace {

// Walks the tables of an image, refusing any entry that does not lie wholly inside it.
class McImageCursor {
public:
    // Reading starts after the first 8 bytes, so the image must be at least that long before any
    // check below means anything; Parse tests this first.
    McImageCursor(const MtUInt8* data, MtULong size) : mData(data), mSize(size), mPos(8) {}

    MtULong Position() const { return mPos; }
    // Subtracting avoids the overflow that mPos + n could have. It holds because mPos never passes
    // mSize: each advance is checked beforehand.
    bool Has(MtULong n) const { return n <= mSize - mPos; }
    bool U8(MtUInt8& out)
    {
        if (!Has(1))
            return false;
        out = mData[mPos++];
        return true;
    }
    bool U16(MtUInt16& out)
    {
        if (!Has(2))
            return false;
        out = MrOSIReadU16(mData + mPos);
        mPos += 2;
        return true;
    }
    bool Skip(MtULong n)
    {
        if (!Has(n))
            return false;
        mPos += n;
        return true;
    }
    // A name entry: length byte, text, zero byte.
    bool NameEntry()
    {
        MtUInt8 length;
        // The length byte does not count the closing zero, so a name of length 3 needs 4 more
        // bytes, with the zero at mPos + 3.
        if (!U8(length) || !Has(MtULong(length) + 1) || mData[mPos + length] != 0)
            return false;
        mPos += length + 1u;
        return true;
    }

private:
    const MtUInt8* mData;
    MtULong mSize;
    MtULong mPos;
};

// Only A to Z change, whatever the locale; other bytes pass through as they are.
unsigned char Lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 0x20) : c;
}

unsigned char Upper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 0x20) : c;
}

bool SameLetters(const char* a, const char* b, MtULong n)
{
    for (MtULong i = 0; i < n; ++i)
        if (Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

MtUInt8 MrOSIClassPropertyCount(const MtUInt8* record)
{
    return record[0];
}

// The method count follows the property count and its two-byte ids: with 2 properties it is byte 1
// + 2 * 2 = 5.
MtUInt8 MrOSIClassMethodCount(const MtUInt8* record)
{
    return record[1 + 2 * record[0]];
}

// Methods are 6 bytes each, a two-byte id and a four-byte code offset. With 2 properties, method 1
// has its id at 2 + 4 + 6 = 12 and its offset at 14.
MtUInt16 MrOSIClassMethodID(const MtUInt8* record, MtULong index)
{
    return MrOSIReadU16(record + 2 + 2 * record[0] + 6 * index);
}

MtULong MrOSIClassMethodOffset(const MtUInt8* record, MtULong index)
{
    return MrOSIReadU32(record + 2 + 2 * record[0] + 6 * index + 2);
}

McOSIScript::McOSIScript(std::vector<MtUInt8> image, std::string source)
    : mImage(std::move(image)), mSource(std::move(source))
{
    // The limit keeps every offset, and the size with its padding, within 32 bits.
    if (mImage.size() > 0x7FFFFFFF)
        MrOSIError("Script image is too large");
    // The size is taken before the padding is added, so the padding never counts as part of the
    // image in the checks.
    mSize = MtULong(mImage.size());
    mImage.resize(mSize + kPadding, kPaddingOpcode);
    if (const char* problem = Parse())
        MrOSIError("Malformed script image: %s", problem);

    McOSISystem& system = GetGlobalOSISystem();
    // This must follow Parse, which fills mGlobalNames. The pointers are kept in table order, so a
    // global's number in the code is its index here.
    for (MtULong entry : mGlobalNames)
        mGlobals.push_back(&system.GetGlobalVariable(system.AddGlobal(Name(entry).c_str())));
}

McOSIScript::~McOSIScript() = default;

void McOSIScript::Raise(const char* text) const
{
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    if (mSource.empty())
        MrOSIError("%s", text);
    MrOSIError("\"%s\": %s", mSource.c_str(), text);
}

// Returns null for a good image, or a text naming the first problem found. The tables have no
// directory: each starts where the one before ends, so they must be read in this order.
const char* McOSIScript::Parse()
{
    McImageCursor cursor(mImage.data(), mSize);
    auto names = [&](std::vector<MtULong>& index, MtUInt16 count) {
        index.reserve(count);
        for (MtUInt16 i = 0; i < count; ++i) {
            // The offset kept is that of the length byte, which is why Name skips one byte.
            index.push_back(cursor.Position());
            if (!cursor.NameEntry())
                return false;
        }
        return true;
    };

    MtUInt16 count;
    if (mSize < 8 || !cursor.U16(count))
        return "the image ends before its constant-string count";
    if (!names(mConstantStrings, count))
        return "the constant-string table runs past the end";
    if (!cursor.U16(count) || !names(mGlobalNames, count))
        return "the global-variable table runs past the end";
    if (!cursor.U16(count))
        return "the image ends before its function count";
    for (MtUInt16 i = 0; i < count; ++i) {
        mFunctions.push_back(cursor.Position());
        MtUInt8 length;
        // The 6 bytes after the name are a four-byte code offset and a two-byte parameter count.
        // The name has no closing zero, so a 4-letter one makes an entry of 1 + 4 + 6 = 11 bytes.
        if (!cursor.U8(length) || !cursor.Skip(length + 6u))
            return "the function table runs past the end";
    }
    if (!cursor.U16(count))
        return "the image ends before its class count";
    for (MtUInt16 i = 0; i < count; ++i) {
        mClasses.push_back(cursor.Position());
        MtUInt8 properties, methods;
        // The order of the tests matters: the method count can be read only once the property ids
        // have been skipped.
        if (!cursor.U8(properties) || !cursor.Skip(2u * properties) || !cursor.U8(methods) ||
            !cursor.Skip(6u * methods))
            return "the class table runs past the end";
    }
    // The count is still that of the classes, since this table has no count of its own and holds
    // one name per class.
    if (!names(mClassNames, count))
        return "the class-name table runs past the end";
    if (!cursor.U16(count) || !names(mMembers, count))
        return "the member-name table runs past the end";
    // Whatever follows the last table is bytecode.
    mCodeStart = cursor.Position();

    // Code offsets and member ids can be checked only now, when the start of the code and the
    // number of members are known.
    for (MtUInt16 i = 0; i < FunctionCount(); ++i)
        if (!IsCodeOffset(Function(i).mCodeOffset))
            return "a function's code lies outside the bytecode";
    for (MtULong record : mClasses) {
        const MtUInt8* r = mImage.data() + record;
        for (MtULong p = 0; p < MrOSIClassPropertyCount(r); ++p)
            if (MrOSIClassPropertyID(r, p) >= MemberCount())
                return "a class property names no member";
        for (MtULong m = 0; m < MrOSIClassMethodCount(r); ++m) {
            if (MrOSIClassMethodID(r, m) >= MemberCount())
                return "a class method names no member";
            if (!IsCodeOffset(MrOSIClassMethodOffset(r, m)))
                return "a method's code lies outside the bytecode";
        }
    }
    return nullptr;
}

_McBaseString McOSIScript::Name(MtULong entry) const
{
    // The text ends at the first zero byte; NameEntry has made sure there is one inside the image.
    return _McBaseString(reinterpret_cast<const char*>(mImage.data() + entry + 1));
}

McOSIScript::FunctionEntry McOSIScript::Function(MtUInt16 index) const
{
    // The index must be below FunctionCount. The name returned points into the image and is usable
    // only with its length.
    const MtUInt8* p = mImage.data() + mFunctions[index];
    MtULong length = p[0];
    return {reinterpret_cast<const char*>(p + 1), length, MrOSIReadU32(p + 1 + length),
            MrOSIReadU16(p + 5 + length)};
}

McOSIFunctionDescription McOSIScript::FindFunction(const char* name) const
{
    MtULong length = MtULong(std::strlen(name));
    for (MtUInt16 i = 0; i < FunctionCount(); ++i) {
        FunctionEntry f = Function(i);
        // Letter case is ignored for A to Z, the lengths must be equal, and the first match in
        // table order wins.
        if (f.mNameLength == length && SameLetters(f.mName, name, length))
            return {mImage.data() + f.mCodeOffset, f.mParameterCount};
    }
    return {};
}

const MtUInt8* McOSIScript::FindClass(MtUInt16 classId) const
{
    return classId < mClasses.size() ? mImage.data() + mClasses[classId] : nullptr;
}

MtUInt16 McOSIScript::FindClassID(const _McBaseString& name) const
{
    for (MtUInt16 i = 0; i < ClassCount(); ++i)
        if (InsensitiveComparison(name, ClassName(i)) == 0)
            return i;
    // No class can have this id: a 16-bit count allows at most 65535 classes, numbered 0 to 65534.
    return 0xFFFF;
}

MtUInt16 McOSIScript::FindMemberID(const _McBaseString& name)
{
    char lower[256];
    // A table name has a length byte and so at most 255 letters; the buffer holds that and the
    // closing zero. Only the asked name is lowered, so the table's names must be in lower case to
    // match.
    MtULong length = name.size() < 255 ? name.size() : 255;
    for (MtULong i = 0; i < length; ++i)
        lower[i] = static_cast<char>(Lower(static_cast<unsigned char>(name.c_str()[i])));
    lower[length] = 0;

    for (MtLong i = 0; i < mMemberTokenCacheSize; ++i)
        if (std::strcmp(mMemberTokenCache[i].str, lower) == 0)
            return MtUInt16(mMemberTokenCache[i].id);
    for (MtUInt16 id = 0; id < MemberCount(); ++id) {
        const char* text = MemberName(id).c_str();
        if (std::strcmp(text, lower) == 0) {
            // A full cache stops caching; lookups go on through the table.
            if (mMemberTokenCacheSize < kMemberCacheSize)
                mMemberTokenCache[mMemberTokenCacheSize++] = {text, id};
            return id;
        }
    }
    return 0xFFFF;
}

McOSIToken McOSIScript::GetStringTableToken(MtUInt16 number)
{
    // The number is checked before the list grows, so a damaged instruction raises an error
    // instead of making a slot for a string that does not exist.
    if (number >= ConstantStringCount())
        Raise(("Reference to undefined constant string " + std::to_string(number)).c_str());
    // The list grows only as far as the highest number used: asking for 7 first makes 8 slots.
    if (number >= mStringTokenList.size())
        mStringTokenList.resize(number + 1u);
    // The value 0xFFFFFFFF stands for a token not yet looked up, so later calls for the same
    // number skip the text lookup.
    if (mStringTokenList[number].value == 0xFFFFFFFF)
        mStringTokenList[number] = McOSISystem::GetToken(ConstantString(number).c_str());
    return mStringTokenList[number];
}

McOSIToken McOSIScript::GetMemberTableToken(MtUInt16 id)
{
    // Works as GetStringTableToken does, with a list of its own because member ids and string
    // numbers overlap.
    if (id >= MemberCount())
        Raise(("Reference to undefined member " + std::to_string(id)).c_str());
    if (id >= mMemberTokenList.size())
        mMemberTokenList.resize(id + 1u);
    if (mMemberTokenList[id].value == 0xFFFFFFFF)
        mMemberTokenList[id] = McOSISystem::GetToken(MemberName(id).c_str());
    return mMemberTokenList[id];
}
