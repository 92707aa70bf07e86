/*
 * Converts a parsed sheet into a table image in two steps. The constructor of McConverter feeds
 * the rows in ascending order to a phase machine that collects types and defines, then grows a
 * tree of instances from the data rows; Image afterwards lays that tree out recursively. Faults of
 * the sheet are raised as McSlkError during reading, so layout starts only once the "END" row was
 * reached. Types refer to each other by index in mTypes, and a vector may name only a type that
 * already stands there, so types cannot contain themselves.
 */
#include "tools/slkrip/MfSlkTable.h"

#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/slkrip/MfSlkError.h"

#include <charconv>
#include <cstring>
#include <map>
#include <string>

namespace {

// Deeper nesting than any table has; keeps the recursion of a damaged sheet bounded.
constexpr std::size_t kMaxDepth = 64;
// No table comes near this; a damaged sheet could otherwise ask for gigabytes.
constexpr std::size_t kMaxImageSize = 64u << 20;
// The byte before each text of the image.
constexpr char kTextMarker = '"';

enum class MeMemberKind { kULong, kFloat, kString, kVector };

// mElementType is an index into mTypes and means something only for kVector; ReadMember lets mHex
// be true only with kULong.
struct McMember {
    std::string mName;
    MeMemberKind mKind = MeMemberKind::kULong;
    bool mHex = false;
    std::size_t mElementType = 0;
};

struct McObjectType {
    std::string mName;
    std::vector<McMember> mMembers;

    // The record's size in bytes, which has to agree with the steps Emit takes: a ulong, an
    // ostring and a vector make 4 + 4 + 8 = 16.
    MtULong Size() const
    {
        MtULong size = 0;
        for (const McMember& member : mMembers)
            size += member.mKind == MeMemberKind::kVector ? 8 : 4;
        return size;
    }
};

// Declared ahead because fields hold instances and instances hold fields; std::vector accepts the
// incomplete type here.
struct McInstance;

// The member's kind decides which part is used: mNumber for a ulong or the bits of a float, mText
// for a string, mElements for a vector. A field without a data row keeps its defaults and comes
// out as 0, an empty text or a count of 0.
struct McField {
    // Stays false for vectors, since each header row adds one more element and repeating the name
    // is normal there.
    bool mSet = false;
    MtULong mNumber = 0;
    std::string mText;
    std::vector<McInstance> mElements;
};

// mFields runs parallel to the type's mMembers, one field per member at the same index, and is
// sized when the instance is made.
struct McInstance {
    std::size_t mType = 0;
    std::vector<McField> mFields;
};

bool IsComment(const McSlkCell& cell)
{
    return cell.mText && cell.mValue.compare(0, 2, "//") == 0;
}

// A constant as the defines spell it: "0x" and hexadecimal digits, or decimal digits.
bool ParseNumber(std::string_view text, MtULong& value)
{
    int base = 10;
    // A bare "0x" is too short for the prefix, is read as decimal, stops at the 'x' and is
    // refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // std::from_chars takes no prefix, sign or leading space for an unsigned value and reports
    // overflow. Together with the check of the end this accepts "0x1F" as 31 and refuses "12a".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Refuses a cell past the last column of a row of its kind; a comment may stand there.
void RefuseCellsPast(const McSlkSheet::Row& row, MtUInt16 number, int last, const std::string& rule)
{
    for (const auto& [column, cell] : row)
        if (column > last && !IsComment(cell))
            throw McSlkError(cell.mLine, "row " + std::to_string(number) + " column " +
                                             std::to_string(column) + ": " + rule);
}

// Cuts spaces only, no tabs. The result views the caller's characters and must not outlive them.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Reads the whole sheet while it is constructed; Image only reads the finished state. mOpen points
// into the tree under mRoot, so the object must stay where it is while rows are being read.
class McConverter {
public:
    explicit McConverter(const McSlkSheet& sheet);

    std::vector<MtUInt8> Image() const;

private:
    // Both definition phases return to kDefinitions when closed; kData can be entered only from
    // there and only once a table object exists, and kEnded is final.
    enum class MePhase { kDefinitions, kObject, kTable, kData, kEnded };

    void ReadRow(MtUInt16 number, const McSlkSheet::Row& row);
    void ReadMember(MtUInt16 number, const McSlkSheet::Row& row, std::size_t line);
    void ReadData(MtUInt16 number, const McSlkSheet::Row& row);
    const McMember& FindMember(const McObjectType& type, const McSlkCell& name, std::size_t& index) const;
    void SetValue(const McMember& member, McField& field, const McSlkCell& value) const;
    void Emit(McSLKImageBuilder& image, const McInstance& instance, MtULong at) const;

    // Entries are only ever appended, so the indices kept in members and instances stay valid.
    std::vector<McObjectType> mTypes;
    // The type being defined. It joins mTypes at its closing row, which is why a member cannot
    // name the type it belongs to.
    McObjectType mCurrent;
    bool mHasTable = false;
    std::size_t mTable = 0;
    // Values stay unparsed text, because the same kind of row names both members and constants;
    // the place of use decides which is meant.
    std::map<std::string, std::string> mDefines;
    MePhase mPhase = MePhase::kDefinitions;
    McInstance mRoot;
    // The open elements, the table object first, each with the column of its header.
    std::vector<std::pair<McInstance*, MtUInt16>> mOpen;
    // The records' bytes so far, for the table and each element opened; texts are not counted.
    std::size_t mImageSize = 0;
};

McConverter::McConverter(const McSlkSheet& sheet)
{
    // The map hands out rows by number, whatever their order in the file, and the phases rely on
    // that order.
    for (const auto& [number, row] : sheet.Rows())
        ReadRow(number, row);
    if (mPhase == MePhase::kEnded)
        return;
    // Any phase before kData gives the second message, a definition left open included.
    throw McSlkError(sheet.EndLine(), mPhase == MePhase::kData ? "the data have no \"END\" row"
                                                               : "the sheet has no \"DATA\" row");
}

void McConverter::ReadRow(MtUInt16 number, const McSlkSheet::Row& row)
{
    // The row must not be empty. Its leftmost cell decides how the whole row is read.
    const auto& [column, first] = *row.begin();
    const std::size_t line = first.mLine;
    // Tested before the phase, so comment rows may stand inside definitions, between data rows and
    // after "END".
    if (IsComment(first))
        return;
    if (mPhase == MePhase::kEnded)
        throw McSlkError(line, "a row after \"END\"");
    // Fetches a non-empty text. A missing cell has no line of its own, so the error names the line
    // of the row's first cell.
    auto text = [&](MtUInt16 at, const char* what) {
        const auto cell = row.find(at);
        if (cell == row.end() || !cell->second.mText || cell->second.mValue.empty())
            throw McSlkError(line, std::string("the row needs ") + what + " in column " + std::to_string(at));
        return cell->second.mValue;
    };
    // Only a text in column 1 can be a keyword. Otherwise the word stays empty, no keyword branch
    // matches, and the row is left to the member and data branches.
    const std::string word = column == 1 && first.mText ? first.mValue : std::string();
    auto ends = [&](int last) {
        RefuseCellsPast(row, number, last, "a \"" + word + "\" row ends at column " + std::to_string(last));
    };
    // Each branch tests word and phase together, so a keyword in the wrong phase, or a second
    // "def_tobj", drops to the error at the end of the chain.
    if (word == "DEFINE_OBJECT" && mPhase == MePhase::kDefinitions) {
        ends(2);
        mCurrent = McObjectType{text(2, "a type name"), {}};
        for (const McObjectType& type : mTypes)
            if (type.mName == mCurrent.mName)
                throw McSlkError(line, "the type \"" + mCurrent.mName + "\" is defined twice");
        mPhase = MePhase::kObject;
    } else if (word == "END_DEFINE_OBJECT" && mPhase == MePhase::kObject) {
        ends(1);
        mTypes.push_back(mCurrent);
        mPhase = MePhase::kDefinitions;
    } else if (word == "def_tobj" && mPhase == MePhase::kDefinitions && !mHasTable) {
        ends(2);
        mCurrent = McObjectType{text(2, "a table name"), {}};
        mPhase = MePhase::kTable;
    } else if (word == "end_tobj" && mPhase == MePhase::kTable) {
        ends(1);
        // Taken before the push, so it is the index the table object is about to get.
        mTable = mTypes.size();
        mTypes.push_back(mCurrent);
        mHasTable = true;
        mPhase = MePhase::kDefinitions;
    } else if (word == "#define" && mPhase == MePhase::kDefinitions) {
        ends(3);
        const std::string name = text(2, "a define name");
        // Looked up directly because, unlike a name, the value of a define may be an empty text.
        const auto value = row.find(3);
        if (value == row.end() || !value->second.mText)
            throw McSlkError(line, "the define \"" + name + "\" has no value text in column 3");
        if (!mDefines.emplace(name, value->second.mValue).second)
            throw McSlkError(line, "the define \"" + name + "\" is given twice");
    } else if (word == "DATA" && mPhase == MePhase::kDefinitions && mHasTable) {
        ends(1);
        mRoot.mType = mTable;
        // Sized once and left alone afterwards, since mOpen will hold pointers into these fields'
        // elements.
        mRoot.mFields.resize(mTypes[mTable].mMembers.size());
        mImageSize = mTypes[mTable].Size();
        mOpen = {{&mRoot, 1}};
        mPhase = MePhase::kData;
    } else if (word == "END" && mPhase == MePhase::kData) {
        ends(1);
        mPhase = MePhase::kEnded;
    } else if (column > 1 && (mPhase == MePhase::kObject || mPhase == MePhase::kTable)) {
        ReadMember(number, row, line);
    } else if (column > 1 && mPhase == MePhase::kData) {
        ReadData(number, row);
    } else {
        throw McSlkError(line, "a row out of place" + (word.empty() ? std::string() : ": \"" + word + "\""));
    }
}

// Reads one member row into mCurrent. A plain member uses columns 2 to 5 (optional "hex", type
// word, "name", the name), a vector columns 2 to 6.
void McConverter::ReadMember(MtUInt16 number, const McSlkSheet::Row& row, std::size_t line)
{
    // A cell holding a number counts as absent here, since every part of a member row is a text.
    auto cell = [&](MtUInt16 at) -> const McSlkCell* {
        const auto found = row.find(at);
        return found == row.end() || !found->second.mText ? nullptr : &found->second;
    };
    auto is = [&](MtUInt16 at, const char* word) { return cell(at) && cell(at)->mValue == word; };
    McMember member;
    const McSlkCell* name = nullptr;
    if (is(2, "mvector")) {
        const McSlkCell* element = cell(4);
        if (!is(3, "object") || !element || !is(5, "name") || !cell(6))
            throw McSlkError(line,
                             "a vector member is \"mvector\", \"object\", its element type, \"name\" and "
                             "its name");
        std::size_t type = 0;
        while (type < mTypes.size() && mTypes[type].mName != element->mValue)
            ++type;
        // The table object shares mTypes with the element types but may not serve as one.
        if (type == mTypes.size() || (mHasTable && type == mTable))
            throw McSlkError(line, "the element type \"" + element->mValue + "\" is not defined before");
        RefuseCellsPast(row, number, 6, "a vector member row ends at column 6");
        member.mKind = MeMemberKind::kVector;
        member.mElementType = type;
        name = cell(6);
    } else {
        member.mHex = is(2, "hex");
        // Asks the row itself and not cell(), so that a number in column 2 is refused too.
        if (row.count(2) && !member.mHex)
            throw McSlkError(line, "column 2 of a member holds neither \"hex\" nor \"mvector\"");
        if (is(3, "ulong"))
            member.mKind = MeMemberKind::kULong;
        else if (is(3, "float") && !member.mHex)
            member.mKind = MeMemberKind::kFloat;
        else if (is(3, "ostring") && !member.mHex)
            member.mKind = MeMemberKind::kString;
        else
            throw McSlkError(line, "unknown member type in column 3");
        if (!is(4, "name") || !cell(5))
            throw McSlkError(line, "a member is its type, \"name\" and its name");
        RefuseCellsPast(row, number, 5, "a member row ends at column 5");
        name = cell(5);
    }
    member.mName = name->mValue;
    // FindMember stops at the first match, so a second member of the same name could never be
    // given a value.
    for (const McMember& other : mCurrent.mMembers)
        if (other.mName == member.mName)
            throw McSlkError(line, "the member \"" + member.mName + "\" is defined twice");
    mCurrent.mMembers.push_back(member);
}

void McConverter::ReadData(MtUInt16 number, const McSlkSheet::Row& row)
{
    const auto& [column, name] = *row.begin();
    const auto value = row.find(MtUInt16(column + 1));
    // The lack of a cell beside the name is what makes the row a header that opens an element.
    const bool header = value == row.end();
    RefuseCellsPast(row, number, column + 1, "a data row is a name alone, or a name and the value beside it");
    // Closes the elements whose header stands in this column or further right. With headers open
    // in columns 1, 2 and 3, a row in column 3 closes the last and belongs to the one in column 2.
    // The table object stays, as data rows start past column 1.
    while (mOpen.back().second >= column)
        mOpen.pop_back();
    // The table object's own values stand in column 3, like those of the elements of its vectors.
    const int expected = !header && mOpen.size() == 1 ? 3 : mOpen.back().second + 1;
    if (column != expected)
        throw McSlkError(name.mLine, "no element is open for a data row in column " + std::to_string(column));
    McInstance& parent = *mOpen.back().first;
    std::size_t index = 0;
    const McMember& member = FindMember(mTypes[parent.mType], name, index);
    McField& field = parent.mFields[index];
    // A vector needs a row without value and any other member a row with one; both mismatches end
    // here.
    if (header != (member.mKind == MeMemberKind::kVector))
        throw McSlkError(name.mLine, header
                                         ? "\"" + name.mValue + "\" is not a vector member"
                                         : "\"" + name.mValue + "\" is a vector member and takes no value");
    if (!header) {
        SetValue(member, field, value->second);
        return;
    }
    // The table object is counted in mOpen, so 64 levels of elements fit below it.
    if (mOpen.size() > kMaxDepth)
        throw McSlkError(name.mLine, "the data are nested too deep");
    const McObjectType& type = mTypes[member.mElementType];
    // Added and checked before the element is made, so the limit also bounds the memory used for
    // reading.
    mImageSize += type.Size();
    if (mImageSize > kMaxImageSize)
        throw McSlkError(name.mLine, "the table grows too large");
    // Growing the vector may move the elements before it. That is harmless because their headers
    // share this column and were closed above, so mOpen holds no pointer into this vector.
    field.mElements.push_back(McInstance{member.mElementType, std::vector<McField>(type.mMembers.size())});
    mOpen.emplace_back(&field.mElements.back(), column);
}

// Resolves in two steps: the cell names a define, and the define's value names the member. It
// either returns a member with its index or raises.
const McMember& McConverter::FindMember(const McObjectType& type, const McSlkCell& name,
                                        std::size_t& index) const
{
    const auto define = mDefines.find(name.mValue);
    if (!name.mText || define == mDefines.end())
        throw McSlkError(name.mLine, "\"" + name.mValue + "\" is not a define");
    for (index = 0; index < type.mMembers.size(); ++index)
        if (type.mMembers[index].mName == define->second)
            return type.mMembers[index];
    throw McSlkError(name.mLine, "\"" + type.mName + "\" has no member \"" + define->second + "\"");
}

void McConverter::SetValue(const McMember& member, McField& field, const McSlkCell& value) const
{
    if (field.mSet)
        throw McSlkError(value.mLine, "the member \"" + member.mName + "\" is given twice");
    field.mSet = true;
    const std::string_view text = value.mValue;
    switch (member.mKind) {
    case MeMemberKind::kULong:
        if (!value.mText) {
            // Applies to hex members as well when the cell is a number: "4294967295" passes, while
            // "-1", "1.5" and "4294967296" are refused.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), field.mNumber);
            if (error != std::errc() || end != text.data() + text.size())
                throw McSlkError(value.mLine, "\"" + value.mValue + "\" is not an unsigned 32-bit number");
            return;
        }
        if (!member.mHex)
            throw McSlkError(value.mLine, "the member \"" + member.mName + "\" takes a number, not a text");
        // Constants joined by '|'; an empty text is 0.
        for (std::size_t start = 0; start <= text.size() && !Trimmed(text).empty();) {
            // With A defined as "0x1", the text "A | 4" gives the terms "A" and "4" and the value
            // 5. After a trailing '|' start equals the size, so the loop runs once more and
            // refuses the empty term.
            std::size_t stop = text.find('|', start);
            if (stop == std::string_view::npos)
                stop = text.size();
            const std::string term(Trimmed(text.substr(start, stop - start)));
            const auto define = mDefines.find(term);
            MtULong bits = 0;
            // A term that is no define is tried as a literal number; a define's value is not
            // looked up again as another define.
            if (!ParseNumber(define == mDefines.end() ? term : define->second, bits))
                throw McSlkError(value.mLine, "\"" + term + "\" is not a constant");
            field.mNumber |= bits;
            start = stop + 1;
        }
        return;
    case MeMemberKind::kFloat: {
        float number = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (value.mText || error != std::errc() || end != text.data() + text.size())
            throw McSlkError(value.mLine, "\"" + value.mValue + "\" is not a number");
        // Keeps the bit pattern, so that Emit writes floats and ulongs alike: 1.0 is stored as
        // 0x3F800000.
        std::memcpy(&field.mNumber, &number, sizeof number);
        return;
    }
    case MeMemberKind::kString:
        if (!value.mText)
            throw McSlkError(value.mLine, "the member \"" + member.mName + "\" takes a text");
        field.mText = value.mValue;
        return;
    // Not reached from ReadData, which sends vector members down the header path.
    case MeMemberKind::kVector:
        break;
    }
}

// Fills the record at offset at, which the caller has already reserved, and appends what it refers
// to. During the loop at moves on to the offset of the current member.
void McConverter::Emit(McSLKImageBuilder& image, const McInstance& instance, MtULong at) const
{
    const McObjectType& type = mTypes[instance.mType];
    for (std::size_t m = 0; m < type.mMembers.size(); ++m) {
        const McMember& member = type.mMembers[m];
        const McField& field = instance.mFields[m];
        if (member.mKind == MeMemberKind::kString) {
            const std::string text = kTextMarker + field.mText;
            // The stored offset is that of the marker, and the extra byte is the terminating NUL.
            // An empty text still takes two bytes.
            image.SetU32(at,
                         image.PutBytes({reinterpret_cast<const MtUInt8*>(text.c_str()), text.size() + 1}));
            image.Relocate(at);
            image.Align(4);
        } else if (member.mKind == MeMemberKind::kVector) {
            const MtULong size = mTypes[member.mElementType].Size();
            const MtULong count = MtULong(field.mElements.size());
            // The whole block is reserved before any element is filled, so elements lie side by
            // side at first + e * size and their own texts and vectors follow behind. An empty
            // vector reserves nothing but still gets an offset.
            const MtULong first = image.PutBytes(std::vector<MtUInt8>(std::size_t(size) * count));
            image.SetU32(at, count);
            image.SetU32(at + 4, first);
            image.Relocate(at + 4);
            for (MtULong e = 0; e < count; ++e)
                Emit(image, field.mElements[e], first + e * size);
            // Together with the step shared by all members this makes the 8 bytes that Size
            // counts.
            at += 4;
        } else {
            image.SetU32(at, field.mNumber);
        }
        at += 4;
    }
}

std::vector<MtUInt8> McConverter::Image() const
{
    McSLKImageBuilder image;
    // The table's record has to be reserved first, because Emit is told to fill it at offset 0.
    image.PutBytes(std::vector<MtUInt8>(mTypes[mTable].Size()));
    Emit(image, mRoot, 0);
    return image.Bytes();
}

} // namespace

std::vector<MtUInt8> MrConvertSlkSheet(const McSlkSheet& sheet)
{
    return McConverter(sheet).Image();
}
