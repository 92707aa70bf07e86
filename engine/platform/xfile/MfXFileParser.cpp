/*
 * Turns the bytes of an X file into a McXDocument of templates and data objects. MrXParseFile
 * reads the fixed header, inflates a compressed body and runs a recursive-descent Parser over the
 * tokens. Templates drive the reading of objects: ParseMembers follows the member list of a
 * template to know which values come next, so a template has to be known before an object of its
 * type. Malformed input leaves through Bad as an exception, and the unfinished document is
 * dropped. Depth limits and a work budget bound what a small file can demand. References are only
 * recorded here and looked up later by FindByName or FindByGuid.
 */
#include "platform/xfile/MfXFileParser.h"

#include "platform/xfile/MfXMsZip.h"
#include "platform/xfile/MfXTokenizer.h"

#include "base/MfError.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kHeaderSize = 16;
// Frame hierarchies nest one level per bone; far below this.
constexpr int kMaxObjectDepth = 128;
// Templates nest a few levels (Mesh > MeshFace); this also stops a template that holds itself.
constexpr int kMaxMemberDepth = 16;

// Being noreturn, it lets the callers go on after a failed check as if the value were good,
// without a dummy return.
[[noreturn]] void Bad()
{
    throw McCatchMessage{kFileBad, kNoQualifier};
}

// Keeps an integer member to the width of its type.
MtULong Narrow(MeXPrimitive type, MtULong value)
{
    switch (type) {
    case MeXPrimitive::kWord:
        // 0x12345 becomes 0x2345.
        return value & 0xFFFFu;
    case MeXPrimitive::kSWord:
        // The step through MtInt16 extends the sign: 0xFFFF becomes -1, stored as 0xFFFFFFFF.
        return MtULong(MtLong(MtInt16(value & 0xFFFFu)));
    case MeXPrimitive::kUChar:
        return value & 0xFFu;
    case MeXPrimitive::kChar:
        // Sign-extended from 8 bits: 0x80 becomes 0xFFFFFF80.
        return MtULong(MtLong(MtInt8(value & 0xFFu)));
    default:
        return value;
    }
}

class Parser {
public:
    // The budget grows with the body after inflation: 100 bytes allow 8 * 100 + 4096 = 4896 steps.
    Parser(std::span<const MtUInt8> body, bool binary, bool doubles, McXDocument& document)
        : mTokens(body, binary, doubles), mDocument(document), mBudget(8 * body.size() + 4096)
    {
    }

    void ParseBody()
    {
        for (;;) {
            const MeXToken kind = mTokens.PeekKind();
            if (kind == MeXToken::kEnd)
                return;
            // Stray separators between top-level items are skipped.
            if (kind == MeXToken::kComma || kind == MeXToken::kSemicolon) {
                mTokens.Next();
            } else if (kind == MeXToken::kTemplate) {
                ParseTemplate();
            } else if (kind == MeXToken::kName) {
                // A name that does not follow the template keyword is the type of a data object.
                mDocument.mObjects.push_back(ParseDataObject(0));
            } else {
                Bad();
            }
        }
    }

private:
    McXToken Expect(MeXToken kind)
    {
        McXToken token = mTokens.Next();
        if (token.mKind != kind)
            Bad();
        return token;
    }

    // Charged for loop rounds and values. Remaining() alone does not bound the work, since
    // elements of a template without members use up no input and nested arrays of them multiply.
    void Spend()
    {
        if (mBudget == 0)
            Bad();
        --mBudget;
    }

    void ParseTemplate()
    {
        Expect(MeXToken::kTemplate);
        auto declared = std::make_shared<McXTemplate>();
        declared->mName = Expect(MeXToken::kName).mText;
        Expect(MeXToken::kOpenBrace);
        declared->mGuid = Expect(MeXToken::kGuid).mGuid;
        for (;;) {
            Spend();
            const MeXToken kind = mTokens.PeekKind();
            if (kind == MeXToken::kCloseBrace) {
                mTokens.Next();
                break;
            }
            // A restriction ends the template: only the closing brace may follow it.
            if (kind == MeXToken::kOpenBracket) {
                ParseRestriction(*declared);
                Expect(MeXToken::kCloseBrace);
                break;
            }
            declared->mMembers.push_back(ParseMember());
        }
        // Declaring a name again replaces the template for later objects; those already read keep
        // the old one through their own shared_ptr.
        mDocument.mTemplates[declared->mName] = std::move(declared);
    }

    McXMember ParseMember()
    {
        McXMember member;
        const bool isArray = mTokens.PeekKind() == MeXToken::kArray;
        if (isArray)
            mTokens.Next();
        McXToken type = mTokens.Next();
        if (type.mKind == MeXToken::kPrimitive) {
            member.mPrimitive = type.mPrimitive;
        } else if (type.mKind == MeXToken::kName) {
            // Only the name is kept. It is looked up when an object is read, so a template may
            // mention one that is declared after it.
            member.mIsPrimitive = false;
            member.mTypeName = std::move(type.mText);
        } else {
            Bad();
        }
        member.mName = Expect(MeXToken::kName).mText;
        while (mTokens.PeekKind() == MeXToken::kOpenBracket) {
            Spend();
            mTokens.Next();
            McXToken size = mTokens.Next();
            McXDimension dimension;
            // A size is either a fixed number or the name of a member read earlier, as in array
            // DWORD faceVertexIndices[nFaceVertexIndices].
            if (size.mKind == MeXToken::kInteger)
                dimension.mCount = size.mInteger;
            else if (size.mKind == MeXToken::kName)
                dimension.mMember = std::move(size.mText);
            else
                Bad();
            member.mDimensions.push_back(std::move(dimension));
            Expect(MeXToken::kCloseBracket);
        }
        // The array keyword and the brackets have to come together: "array DWORD a" and "DWORD
        // a[3]" are both refused.
        if (isArray != !member.mDimensions.empty())
            Bad();
        Expect(MeXToken::kSemicolon);
        return member;
    }

    void ParseRestriction(McXTemplate& declared)
    {
        Expect(MeXToken::kOpenBracket);
        // The open form is written [...], which arrives as three separate dots.
        if (mTokens.PeekKind() == MeXToken::kDot) {
            for (int i = 0; i < 3; ++i)
                Expect(MeXToken::kDot);
            Expect(MeXToken::kCloseBracket);
            declared.mRestriction = MeXRestriction::kOpen;
            return;
        }
        declared.mRestriction = MeXRestriction::kRestricted;
        for (;;) {
            Spend();
            declared.mAllowed.push_back(Expect(MeXToken::kName).mText);
            // A GUID after an allowed name is accepted but not kept.
            if (mTokens.PeekKind() == MeXToken::kGuid)
                mTokens.Next();
            const McXToken next = mTokens.Next();
            if (next.mKind == MeXToken::kCloseBracket)
                return;
            if (next.mKind != MeXToken::kComma)
                Bad();
        }
    }

    const McXTemplate& Lookup(const std::string& name)
    {
        const auto found = mDocument.mTemplates.find(name);
        if (found == mDocument.mTemplates.end())
            Bad();
        return *found->second;
    }

    // Reads type, optional name, optional GUID and then the body: first the member values the
    // template prescribes, then the children until the closing brace. Top-level objects have depth
    // 0 and each nested one adds 1.
    std::unique_ptr<McXDataObject> ParseDataObject(int depth)
    {
        if (depth > kMaxObjectDepth)
            Bad();
        auto object = std::make_unique<McXDataObject>();
        const std::string type = Expect(MeXToken::kName).mText;
        const auto found = mDocument.mTemplates.find(type);
        if (found == mDocument.mTemplates.end())
            Bad();
        object->mTemplate = found->second;
        if (mTokens.PeekKind() == MeXToken::kName)
            object->mName = mTokens.Next().mText;
        if (mTokens.PeekKind() == MeXToken::kGuid) {
            object->mGuid = mTokens.Next().mGuid;
            object->mHasGuid = true;
        }
        Expect(MeXToken::kOpenBrace);
        ParseMembers(*object->mTemplate, *object, 0);
        for (;;) {
            Spend();
            const MeXToken kind = mTokens.PeekKind();
            if (kind == MeXToken::kComma || kind == MeXToken::kSemicolon) {
                mTokens.Next();
            } else if (kind == MeXToken::kCloseBrace) {
                mTokens.Next();
                return object;
            } else if (kind == MeXToken::kOpenBrace) {
                // Past the members a brace opens a reference such as { Body }, while a name starts
                // an object nested in place.
                object->mChildren.push_back(ParseReference());
            } else if (kind == MeXToken::kName) {
                McXChild child;
                child.mObject = ParseDataObject(depth + 1);
                object->mChildren.push_back(std::move(child));
            } else {
                Bad();
            }
        }
    }

    McXChild ParseReference()
    {
        Expect(MeXToken::kOpenBrace);
        McXChild child;
        if (mTokens.PeekKind() == MeXToken::kName)
            child.mReferenceName = mTokens.Next().mText;
        if (mTokens.PeekKind() == MeXToken::kGuid) {
            child.mReferenceGuid = mTokens.Next().mGuid;
            child.mReferenceHasGuid = true;
        }
        // At least one of the two must be there, as the later lookup uses the GUID whenever the
        // name is empty.
        if (child.mReferenceName.empty() && !child.mReferenceHasGuid)
            Bad();
        Expect(MeXToken::kCloseBrace);
        return child;
    }

    // Reads the members of one structure of type shape into object.
    void ParseMembers(const McXTemplate& shape, McXDataObject& object, int depth)
    {
        // Nested structures add their atoms to the same object, so a member of 3 vectors with 3
        // floats each becomes 9 atoms in a row. Counts are kept per level: each face of a mesh
        // reads its own index count, and a structure cannot use a count of the one around it.
        if (depth > kMaxMemberDepth)
            Bad();
        // Integer members read so far at this level, by name: array sizes refer to them.
        std::vector<std::pair<const std::string*, MtULong>> sizes;
        for (const McXMember& member : shape.mMembers) {
            // 64 bits wide so that sizes like [65536][65536] give 2^32 and fail the check below
            // instead of wrapping to 0.
            MtUInt64 count = 1;
            for (const McXDimension& dimension : member.mDimensions) {
                MtULong extent = dimension.mCount;
                if (!dimension.mMember.empty()) {
                    const auto* known = FindSize(sizes, dimension.mMember);
                    if (known == nullptr)
                        Bad();
                    extent = *known;
                }
                count *= extent;
                // Every value takes at least one byte of the file.
                if (count > mTokens.Remaining())
                    Bad();
            }
            // Looked up once and before the loop, so an unknown type is refused even when the
            // count is 0.
            const McXTemplate* nested = member.mIsPrimitive ? nullptr : &Lookup(member.mTypeName);
            for (MtUInt64 i = 0; i < count; ++i) {
                Spend();
                if (nested != nullptr) {
                    ParseMembers(*nested, object, depth + 1);
                } else {
                    const MtULong value = ParseValue(member.mPrimitive, object);
                    // Only single values can serve as sizes, not array elements. The stored name
                    // pointer stays valid because the template outlives this call.
                    if (member.mDimensions.empty())
                        sizes.emplace_back(&member.mName, value);
                }
            }
        }
    }

    static const MtULong* FindSize(const std::vector<std::pair<const std::string*, MtULong>>& sizes,
                                   const std::string& name)
    {
        // Searched from the back, so the latest of several members with the same name counts.
        for (auto it = sizes.rbegin(); it != sizes.rend(); ++it) {
            if (*it->first == name)
                return &it->second;
        }
        return nullptr;
    }

    // Separators are skipped without checking where they stand, so "1;2;3;;," and "1,2,3" read the
    // same. Each one is charged to the budget.
    McXToken NextValue()
    {
        for (;;) {
            McXToken token = mTokens.Next();
            if (token.mKind != MeXToken::kComma && token.mKind != MeXToken::kSemicolon)
                return token;
            Spend();
        }
    }

    // Reads one primitive value into object; gives the integer value (0 for others).
    MtULong ParseValue(MeXPrimitive type, McXDataObject& object)
    {
        McXToken token = NextValue();
        McXAtom atom;
        atom.mType = type;
        switch (type) {
        case MeXPrimitive::kFloat:
        case MeXPrimitive::kDouble:
            // A whole number is fine for a float member, but an integer member below does not take
            // a float token.
            if (token.mKind != MeXToken::kFloat && token.mKind != MeXToken::kInteger)
                Bad();
            atom.mReal = token.mReal;
            break;
        case MeXPrimitive::kString:
            if (token.mKind != MeXToken::kString)
                Bad();
            // The index is taken before the push, so the first string gets 0.
            atom.mInteger = MtULong(object.mStrings.size());
            object.mStrings.push_back(std::move(token.mText));
            break;
        default:
            if (token.mKind != MeXToken::kInteger)
                Bad();
            // Narrowed before it can serve as an array size: a WORD count of 65537 counts as 1.
            atom.mInteger = Narrow(type, token.mInteger);
            break;
        }
        object.mAtoms.push_back(atom);
        return atom.mInteger;
    }

    McXTokenizer mTokens;
    McXDocument& mDocument;
    std::size_t mBudget;
};

// Depth-first in file order, testing an object before its children. The depth limit matches that
// of ParseDataObject, so every object the parser accepts is within reach.
template <class Match> const McXDataObject* FindIn(const McXDataObject& object, const Match& match, int depth)
{
    if (match(object))
        return &object;
    if (depth > kMaxObjectDepth)
        return nullptr;
    for (const McXChild& child : object.mChildren) {
        if (child.mObject) {
            if (const McXDataObject* found = FindIn(*child.mObject, match, depth + 1))
                return found;
        }
    }
    return nullptr;
}

template <class Match> const McXDataObject* FindFirst(const McXDocument& document, const Match& match)
{
    for (const auto& object : document.mObjects) {
        if (const McXDataObject* found = FindIn(*object, match, 0))
            return found;
    }
    return nullptr;
}

} // namespace

const McXDataObject* McXDocument::FindByName(const std::string& name) const
{
    // The first match in file order wins when several objects share a name.
    return FindFirst(*this, [&](const McXDataObject& object) { return object.mName == name; });
}

const McXDataObject* McXDocument::FindByGuid(const GUID& guid) const
{
    // The mHasGuid test keeps objects without an identifier from matching by whatever their GUID
    // field holds.
    return FindFirst(*this,
                     [&](const McXDataObject& object) { return object.mHasGuid && object.mGuid == guid; });
}

std::shared_ptr<McXDocument> MrXParseFile(std::span<const MtUInt8> file, const McXTemplateSet& known)
{
    // The header is 16 bytes in four fields: the magic at 0, the version at 4, which is not
    // examined, the format at 8 and the float width at 12. The size test comes first so that the
    // comparisons stay inside the file.
    if (file.size() < kHeaderSize || std::memcmp(file.data(), "xof ", 4) != 0)
        Bad();
    const auto field = [&](std::size_t at, const char* text) {
        return std::memcmp(file.data() + at, text, 4) == 0;
    };
    bool binary = false;
    bool compressed = false;
    // Plain text needs no change, as both flags start out false.
    if (field(8, "txt ")) {
    } else if (field(8, "bin ")) {
        binary = true;
    } else if (field(8, "tzip")) {
        compressed = true;
    } else if (field(8, "bzip")) {
        binary = true;
        compressed = true;
    } else {
        Bad();
    }
    bool doubles = false;
    if (field(12, "0064"))
        doubles = true;
    else if (!field(12, "0032"))
        Bad();

    auto document = std::make_shared<McXDocument>();
    // Works on a copy, so the file's own templates never reach the caller's set.
    document->mTemplates = known;
    // Declared outside the if because body, and through it the parser, goes on viewing these bytes
    // until ParseBody is done.
    std::vector<MtUInt8> inflated;
    std::span<const MtUInt8> body = file.subspan(kHeaderSize);
    if (compressed) {
        inflated = MrXInflateMsZip(body);
        body = inflated;
    }
    Parser parser(body, binary, doubles, *document);
    parser.ParseBody();
    return document;
}
