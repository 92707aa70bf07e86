/*
 * Turns script text into a binary image. Each line is cut into tokens and run as one statement,
 * which appends bytes to the code or entries to the string, global, member, function and class
 * tables. Operands that name a label or a class are written as zeros with a fixup noted beside
 * them, since their values depend on later text or on the size of the tables. Once the last line
 * is read, the link step lays the tables out in front of the code, computes the offsets and
 * patches the fixups. Errors in the text travel as exceptions and come out as the result's error
 * text.
 */
#include "tools/osi/MfOSIAssembler.h"

#include "script/osi/MfOSIOpcodes.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace {

// A type of its own, so that MrOSIAssemble can turn errors in the text into mError while other
// exceptions pass through to the caller.
struct McAssemblyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MtToken {
    std::string mText;
    // A quoted token is never taken as a label definition or as one of the $, @ and # operand
    // forms, so names that begin with those characters can still be written.
    bool mQuoted = false;
};

// Commas count as blanks, and a semicolon outside quotes drops the rest of the line. A quote opens
// a string only at the start of a token; inside a bare token it is an ordinary character.
std::vector<MtToken> Tokenize(std::string_view line)
{
    std::vector<MtToken> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            ++i;
        } else if (c == ';') {
            break;
        } else if (c == '"') {
            MtToken token{"", true};
            ++i;
            for (;;) {
                if (i >= line.size())
                    throw McAssemblyError("unterminated string");
                char d = line[i++];
                if (d == '"')
                    break;
                if (d != '\\') {
                    token.mText += d;
                    continue;
                }
                if (i >= line.size())
                    throw McAssemblyError("unterminated string");
                char e = line[i++];
                switch (e) {
                case 'n':
                    token.mText += '\n';
                    break;
                case 't':
                    token.mText += '\t';
                    break;
                case 'r':
                    token.mText += '\r';
                    break;
                case '0':
                    token.mText += '\0';
                    break;
                case 'x': {
                    // The escape takes exactly two characters, so \x414 is the byte 0x41 followed
                    // by the character 4.
                    if (i + 2 > line.size())
                        throw McAssemblyError("bad \\x escape");
                    token.mText += char(std::strtol(std::string(line.substr(i, 2)).c_str(), nullptr, 16));
                    i += 2;
                    break;
                }
                default:
                    token.mText += e;
                }
            }
            // Pushed even when the text is empty, so "" still counts as an operand.
            tokens.push_back(token);
        } else {
            size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != ',' &&
                   line[i] != ';')
                ++i;
            tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return tokens;
}

// Folds only A to Z, whatever the locale. The disassembler tests for the same range before it
// prints a member by name, so the two must change together.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 0x20);
    return s;
}

MtInt64 ParseInteger(const std::string& text)
{
    const char* s = text.c_str();
    char* end = nullptr;
    // Base 0 lets the prefix choose the radix: 0x10 is 16, and a leading zero means octal, so 010
    // is 8.
    MtInt64 value = std::strtoll(s, &end, 0);
    // On an empty text strtoll stops at the terminating zero, just as it does after a complete
    // number, so emptiness needs its own test.
    if (text.empty() || *end != 0)
        throw McAssemblyError("expected a number, found '" + text + "'");
    return value;
}

MtInt64 ParseRange(const std::string& text, MtInt64 low, MtInt64 high)
{
    MtInt64 value = ParseInteger(text);
    // Both limits are allowed. strtoll clamps a number too big for 64 bits, and the clamped value
    // still falls outside the ranges used here.
    if (value < low || value > high)
        throw McAssemblyError("number out of range: " + text);
    return value;
}

// A name table whose entries are numbered by first appearance.
struct McNameTable {
    std::vector<std::string> mNames;
    // Returns the index of the first equal entry, or appends one. The index is what the code
    // stores, so entries are never reordered or removed.
    MtUInt16 Intern(const std::string& name)
    {
        for (size_t i = 0; i < mNames.size(); ++i)
            if (mNames[i] == name)
                return MtUInt16(i);
        return Add(name);
    }
    // Appends without looking for duplicates, so a table declared entry by entry keeps its exact
    // numbering even when a name occurs twice.
    MtUInt16 Add(const std::string& name)
    {
        // The count is stored in 16 bits, so the table stops at 65535 entries and the highest
        // index is 65534.
        if (mNames.size() >= 0xFFFF)
            throw McAssemblyError("too many table entries");
        // The length is stored in a single byte in front of the name.
        if (name.size() > 255)
            throw McAssemblyError("name longer than 255 characters");
        mNames.push_back(name);
        return MtUInt16(mNames.size() - 1);
    }
};

struct MtClass {
    std::string mName;
    std::vector<MtUInt16> mProperties;
    std::vector<std::pair<MtUInt16, std::string>> mMethods; // member id, label
};

struct MtFunction {
    std::string mName;
    MtUInt16 mParameters;
    // Resolved only at link time, so the label may be defined after the function is declared.
    std::string mLabel;
};

// Chooses the value patched in at link time: a signed 16-bit distance for a branch, a 32-bit
// offset from the start of the image, or a 16-bit class index.
enum class MeFixup { kBranch, kOffset, kClass };

struct MtFixup {
    MeFixup mKind;
    size_t mPosition; // of the operand in the code
    size_t mNext;     // code position after the instruction (branches count from it)
    std::string mName;
    int mLine;
};

class McAssembler {
public:
    std::vector<MtUInt8> Assemble(std::string_view text)
    {
        size_t start = 0;
        int line = 0;
        // The test includes the end of the text, so a last line without a newline is still read
        // and an empty text counts as one empty line.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            ++line;
            mLine = line;
            // Statements throw without a position and the line is added here. Link runs outside
            // this block, so it adds line numbers itself from those kept in the fixups.
            try {
                Statement(Tokenize(text.substr(start, end - start)));
            } catch (const McAssemblyError& e) {
                throw McAssemblyError("line " + std::to_string(line) + ": " + e.what());
            }
            start = end + 1;
        }
        if (mClass)
            throw McAssemblyError("line " + std::to_string(line) + ": .class without .end");
        return Link();
    }

private:
    void Statement(const std::vector<MtToken>& t)
    {
        if (t.empty())
            return;
        const std::string& head = t[0].mText;
        // The size test keeps a lone colon from defining a label with an empty name.
        if (!t[0].mQuoted && head.size() > 1 && head.back() == ':') {
            DefineLabel(head.substr(0, head.size() - 1));
            // The rest of the line is run as a statement of its own, so several labels and one
            // instruction can share a line.
            if (t.size() > 1)
                Statement(std::vector<MtToken>(t.begin() + 1, t.end()));
            return;
        }
        if (head == ".header") {
            if (t.size() != 9)
                throw McAssemblyError(".header takes eight bytes");
            for (int i = 0; i < 8; ++i)
                mHeader[i] = MtUInt8(ParseRange(t[i + 1].mText, 0, 255));
        } else if (head == ".string") {
            Expect(t, 2);
            mStrings.Add(t[1].mText);
        } else if (head == ".global") {
            Expect(t, 2);
            mGlobals.Add(t[1].mText);
        } else if (head == ".member") {
            Expect(t, 2);
            mMembers.Add(t[1].mText);
        } else if (head == ".class") {
            Expect(t, 2);
            if (mClass)
                throw McAssemblyError("nested .class");
            mClasses.push_back({t[1].mText, {}, {}});
            // The pointer leads into mClasses and would dangle if the vector grew. It stays valid
            // because no class can be added until .end has cleared it.
            mClass = &mClasses.back();
        } else if (head == ".property") {
            Expect(t, 2);
            InClass().mProperties.push_back(Member(t[1]));
        } else if (head == ".method") {
            Expect(t, 3);
            InClass().mMethods.push_back({Member(t[1]), t[2].mText});
        } else if (head == ".end") {
            // Called only for its check, so that .end without an open class is an error.
            InClass();
            mClass = nullptr;
        } else if (head == ".function") {
            if (t.size() != 3 && t.size() != 4)
                throw McAssemblyError(".function takes a name, a parameter count and an optional label");
            // Without a label operand the function starts at the current code position and its own
            // name becomes the label. With one, the label must be defined by a separate label
            // statement.
            std::string label = t.size() == 4 ? t[3].mText : t[1].mText;
            if (t.size() == 3)
                DefineLabel(label);
            mFunctions.push_back({t[1].mText, MtUInt16(ParseRange(t[2].mText, 0, 0xFFFF)), label});
        } else if (head == ".byte") {
            // Signed and unsigned spellings are both accepted: -1 and 255 store the same byte.
            for (size_t i = 1; i < t.size(); ++i)
                mCode.push_back(MtUInt8(ParseRange(t[i].mText, -128, 255)));
        } else if (head[0] == '.') {
            throw McAssemblyError("unknown directive " + head);
        } else {
            Instruction(t);
        }
    }

    void Instruction(const std::vector<MtToken>& t)
    {
        int opcode = MrOSIFindOpcode(t[0].mText.c_str());
        if (opcode < 0)
            throw McAssemblyError("unknown opcode " + t[0].mText);
        if (opcode == kOpCallGameFunctionDirect)
            throw McAssemblyError("CallGameFunctionDirect is made at run time and never stored");
        const MtOSIOpcodeInfo& info = MrOSIOpcodeInfo(MtUInt8(opcode));
        Expect(t, 1u + info.mOperandCount);
        // Taken before the opcode is appended, so it is the position just after the whole
        // instruction, the point from which branch distances count.
        size_t next = mCode.size() + MrOSIInstructionLength(MtUInt8(opcode));
        mCode.push_back(MtUInt8(opcode));
        for (int i = 0; i < info.mOperandCount; ++i)
            Operand(info.mOperands[i], t[i + 1], next);
    }

    // Appends one operand in its stored width. The widths must add up to what
    // MrOSIInstructionLength reports, or the position in next would be wrong for branches.
    void Operand(MeOSIOperand kind, const MtToken& token, size_t next)
    {
        const std::string& s = token.mText;
        switch (kind) {
        case MeOSIOperand::kByte:
            Emit(ParseRange(s, 0, 255), 1);
            break;
        case MeOSIOperand::kS8:
            Emit(ParseRange(s, -128, 127), 1);
            break;
        case MeOSIOperand::kS16:
            Emit(ParseRange(s, -32768, 32767), 2);
            break;
        case MeOSIOperand::kS32:
            if (!token.mQuoted && s.size() > 1 && s[0] == '@') {
                // The position must be noted before Emit appends the zeros, so that it points at
                // the first byte to patch.
                mFixups.push_back({MeFixup::kOffset, mCode.size(), next, s.substr(1), mLine});
                Emit(0, 4);
            } else {
                // Covers the signed and the unsigned 32-bit range, so -1 and 0xFFFFFFFF give the
                // same four bytes.
                Emit(ParseRange(s, -2147483648LL, 0xFFFFFFFFLL), 4);
            }
            break;
        case MeOSIOperand::kF32:
            Emit(FloatBits(s), 4);
            break;
        case MeOSIOperand::kLine:
        case MeOSIOperand::kColor8888:
        case MeOSIOperand::kRecord:
            Emit(ParseRange(s, 0, 0xFFFFFFFFLL), 4);
            break;
        case MeOSIOperand::kColor5551:
            Emit(ParseRange(s, 0, 0xFFFF), 2);
            break;
        case MeOSIOperand::kBranch:
            // A bare label must start with a letter or an underscore, which keeps it apart from a
            // numeric distance such as -12. Other names need quotes.
            if (token.mQuoted ||
                (!s.empty() && (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))) {
                mFixups.push_back({MeFixup::kBranch, mCode.size(), next, s, mLine});
                Emit(0, 2);
            } else {
                Emit(ParseRange(s, -32768, 32767), 2);
            }
            break;
        case MeOSIOperand::kVariable:
            if (!token.mQuoted && s.size() > 1 && s[0] == '$') {
                MtUInt16 global = mGlobals.Intern(s.substr(1));
                if (global > 255)
                    throw McAssemblyError("only globals 0 to 255 can be addressed");
                // The top bit marks a global and the low byte holds its index, so global 3 is
                // stored as 0x8003. A plain number is stored unchanged.
                Emit(0x8000 | global, 2);
            } else {
                Emit(ParseRange(s, 0, 0xFFFF), 2);
            }
            break;
        case MeOSIOperand::kString:
            Emit(token.mQuoted ? mStrings.Intern(s) : Number(s), 2);
            break;
        case MeOSIOperand::kMember:
            Emit(Member(token), 2);
            break;
        case MeOSIOperand::kClass:
            if (!token.mQuoted && s.size() > 1 && s[0] == '#') {
                Emit(Number(s), 2);
            } else {
                // Resolved at link time, so a class can be used before its .class line.
                mFixups.push_back({MeFixup::kClass, mCode.size(), next, s, mLine});
                Emit(0, 2);
            }
            break;
        }
    }

    // Reads the #n form, which addresses a table entry by index. The index is checked only against
    // 16 bits, not against the size of the table.
    MtUInt16 Number(const std::string& s)
    {
        if (s.size() < 2 || s[0] != '#')
            throw McAssemblyError("expected a quoted text or #number, found '" + s + "'");
        return MtUInt16(ParseRange(s.substr(1), 0, 0xFFFF));
    }

    MtUInt16 Member(const MtToken& token)
    {
        if (!token.mQuoted && token.mText.size() > 1 && token.mText[0] == '#')
            return Number(token.mText);
        // Operands are folded to lower case while .member keeps its spelling. After .member Foo,
        // an operand Foo therefore creates a second entry, foo, and the first is reachable only by
        // its number.
        return mMembers.Intern(Lower(token.mText));
    }

    static MtInt64 FloatBits(const std::string& s)
    {
        // A hex text gives the raw bits, which allows values with no plain decimal form, such as a
        // particular NaN.
        if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
            return ParseRange(s, 0, 0xFFFFFFFFLL);
        float value = 0;
        auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole text must be consumed, so 1.5x is an error instead of 1.5.
        if (error != std::errc() || end != s.data() + s.size())
            throw McAssemblyError("expected a float, found '" + s + "'");
        return std::bit_cast<MtULong>(value);
    }

    // Writes the low byte first. A negative value wraps to its two's complement, so -2 in two
    // bytes becomes FE FF.
    void Emit(MtInt64 value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            mCode.push_back(MtUInt8(MtUInt64(value) >> (8 * i)));
    }

    void DefineLabel(const std::string& name)
    {
        // Labels are held relative to the start of the code, because the size of the tables in
        // front of it is not known until Link.
        if (!mLabels.emplace(name, mCode.size()).second)
            throw McAssemblyError("label defined twice: " + name);
    }

    size_t Label(const std::string& name, int line) const
    {
        auto found = mLabels.find(name);
        if (found == mLabels.end())
            throw McAssemblyError("line " + std::to_string(line) + ": undefined label " + name);
        return found->second;
    }

    MtClass& InClass()
    {
        if (!mClass)
            throw McAssemblyError("class member outside .class");
        return *mClass;
    }

    static void Expect(const std::vector<MtToken>& t, size_t count)
    {
        // The count includes the leading word, hence the one taken off in the message.
        if (t.size() != count)
            throw McAssemblyError(t[0].mText + " takes " + std::to_string(count - 1) + " operand(s)");
    }

    // Runs once, after the last statement. It computes the size of the tables, writes them with
    // absolute code offsets, patches the fixups and appends the code.
    std::vector<MtUInt8> Link()
    {
        std::vector<MtUInt8> image(mHeader, mHeader + 8);
        auto u16 = [&](MtULong v) {
            image.push_back(MtUInt8(v));
            image.push_back(MtUInt8(v >> 8));
        };
        auto u32 = [&](MtULong v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        // Each name is a length byte, the characters and a closing zero. The count in front is
        // optional because the class names follow a class count written earlier.
        auto names = [&](const McNameTable& table, bool counted) {
            if (counted)
                u16(MtULong(table.mNames.size()));
            for (const std::string& n : table.mNames) {
                image.push_back(MtUInt8(n.size()));
                image.insert(image.end(), n.begin(), n.end());
                image.push_back(0);
            }
        };
        if (mFunctions.size() > 0xFFFF || mClasses.size() > 0xFFFF)
            throw McAssemblyError("too many functions or classes");

        // The tables' sizes fix where the code starts; then every offset is known.
        size_t codeStart = 8 + 2;
        // Two bytes per name for the length and the closing zero, so "hi" takes four.
        auto tableSize = [](const McNameTable& t) {
            size_t n = 0;
            for (const std::string& s : t.mNames)
                n += s.size() + 2;
            return n;
        };
        // Each 2 added on its own is the 16-bit count of the next table. A function takes its name
        // plus 7 bytes: length 1, offset 4, parameter count 2. With all tables empty the code
        // starts at 18.
        codeStart += tableSize(mStrings) + 2 + tableSize(mGlobals) + 2;
        for (const MtFunction& f : mFunctions)
            codeStart += f.mName.size() + 7;
        codeStart += 2;
        // Two count bytes, 2 bytes per property, 6 per method (member index and offset), then the
        // class name with its own 2 extra bytes.
        for (const MtClass& c : mClasses)
            codeStart += 2 + 2 * c.mProperties.size() + 6 * c.mMethods.size() + c.mName.size() + 2;
        codeStart += 2 + tableSize(mMembers);

        names(mStrings, true);
        names(mGlobals, true);
        u16(MtULong(mFunctions.size()));
        for (const MtFunction& f : mFunctions) {
            // Function names don't pass through McNameTable::Add, so the one-byte length limit is
            // checked here.
            if (f.mName.size() > 255)
                throw McAssemblyError("function name longer than 255 characters");
            image.push_back(MtUInt8(f.mName.size()));
            image.insert(image.end(), f.mName.begin(), f.mName.end());
            u32(MtULong(codeStart + Label(f.mLabel, 0)));
            u16(f.mParameters);
        }
        u16(MtULong(mClasses.size()));
        // Collected in a table only to reuse its limits and the common name writer; the names
        // follow after all class records.
        McNameTable classNames;
        for (const MtClass& c : mClasses) {
            if (c.mProperties.size() > 255 || c.mMethods.size() > 255)
                throw McAssemblyError("class " + c.mName + " has more than 255 properties or methods");
            image.push_back(MtUInt8(c.mProperties.size()));
            for (MtUInt16 p : c.mProperties)
                u16(p);
            image.push_back(MtUInt8(c.mMethods.size()));
            for (const auto& [member, label] : c.mMethods) {
                u16(member);
                u32(MtULong(codeStart + Label(label, 0)));
            }
            classNames.Add(c.mName);
        }
        names(classNames, false);
        names(mMembers, true);
        // The offsets already written rely on the computed start, so a record changed in only one
        // of the two places is caught here.
        if (image.size() != codeStart)
            throw McAssemblyError("internal layout error");

        for (const MtFixup& f : mFixups) {
            MtInt64 value = 0;
            if (f.mKind == MeFixup::kBranch) {
                // With the instruction ending at position 13, a label at 20 gives 7 and a label at
                // 3 gives -10.
                value = MtInt64(Label(f.mName, f.mLine)) - MtInt64(f.mNext);
                if (value < -32768 || value > 32767)
                    throw McAssemblyError("line " + std::to_string(f.mLine) + ": branch too far");
            } else if (f.mKind == MeFixup::kOffset) {
                value = MtInt64(codeStart + Label(f.mName, f.mLine));
            } else {
                value = -1;
                // The search doesn't stop at a match, so the last of several classes with the same
                // name is taken.
                for (size_t i = 0; i < mClasses.size(); ++i)
                    if (mClasses[i].mName == f.mName)
                        value = MtInt64(i);
                if (value < 0)
                    throw McAssemblyError("line " + std::to_string(f.mLine) + ": undefined class " + f.mName);
            }
            // Must match the number of zero bytes Operand left for this kind of fixup.
            int bytes = f.mKind == MeFixup::kOffset ? 4 : 2;
            for (int i = 0; i < bytes; ++i)
                mCode[f.mPosition + i] = MtUInt8(MtUInt64(value) >> (8 * i));
        }
        image.insert(image.end(), mCode.begin(), mCode.end());
        return image;
    }

    MtUInt8 mHeader[8] = {};
    McNameTable mStrings, mGlobals, mMembers;
    std::vector<MtFunction> mFunctions;
    std::vector<MtClass> mClasses;
    // The class that is open between .class and .end, null outside.
    MtClass* mClass = nullptr;
    std::vector<MtUInt8> mCode;
    std::map<std::string, size_t> mLabels;
    std::vector<MtFixup> mFixups;
    // The line being read, copied into each fixup so that link errors can name it.
    int mLine = 0;
};

} // namespace

// On failure mImage stays empty, because the assignment is not reached when Assemble throws.
MtOSIAssembly MrOSIAssemble(std::string_view text)
{
    MtOSIAssembly result;
    try {
        McAssembler assembler;
        result.mImage = assembler.Assemble(text);
    } catch (const McAssemblyError& e) {
        result.mError = e.what();
    }
    return result;
}
