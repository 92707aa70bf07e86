/*
 * Prints a loaded script image as text that the assembler can read. A first walk over the
 * functions, class methods and code gathers a label for each entry point and branch target; the
 * header, tables and code are then printed using those labels. A name is printed only where the
 * assembler would resolve it to the same index, and a number is printed otherwise. Bytes that
 * can't be written as an instruction come out as .byte lines.
 */
#include "tools/osi/MfOSIAssembler.h"

#include "base/MfError.h"
#include "foundation/MfAutoRefPtr.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIOpcodes.h"
#include "script/osi/MfOSIScript.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace {

// True when the assembler would read the bare text as one plain name. The first-character tests
// exclude directives, the $, @ and # forms and numbers, and a final colon would make it a label.
bool IsIdentifier(const std::string& s)
{
    if (s.empty() || s[0] == '.' || s[0] == '$' || s[0] == '@' || s[0] == '#' || s.back() == ':')
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'))
            return false;
    return !(s[0] >= '0' && s[0] <= '9');
}

// Writes every byte outside printable ASCII as a two-digit \x escape, the form the tokenizer reads
// back, so a newline becomes \x0A.
std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        // Without the cast a byte such as 0xE9 could be negative where char is signed, and would
        // print as more than two hex digits.
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Name(const std::string& s)
{
    return IsIdentifier(s) ? s : Quote(s);
}

std::string Hex(MtULong v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

class McDisassembler {
public:
    // Keeps a reference to the script and a raw pointer to its bytes, so the script must outlive
    // this object.
    explicit McDisassembler(McOSIScript& script) : mScript(script), mData(script.Data()) {}

    std::string Run()
    {
        // Must come first: the class and function lines below look up labels that are printed with
        // the code only at the end.
        CollectLabels();
        Header();
        for (MtUInt16 i = 0; i < mScript.ConstantStringCount(); ++i)
            mOut += ".string " + Quote(mScript.ConstantString(i).c_str()) + "\n";
        for (MtUInt16 i = 0; i < mScript.GlobalCount(); ++i)
            mOut += ".global " + Name(mScript.GlobalName(i).c_str()) + "\n";
        for (MtUInt16 i = 0; i < mScript.MemberCount(); ++i)
            mOut += ".member " + Name(mScript.MemberName(i).c_str()) + "\n";
        for (MtUInt16 c = 0; c < mScript.ClassCount(); ++c) {
            const MtUInt8* record = mScript.FindClass(c);
            mOut += ".class " + Name(mScript.ClassName(c).c_str()) + "\n";
            for (MtULong p = 0; p < MrOSIClassPropertyCount(record); ++p)
                mOut += "    .property " + MemberOperand(MrOSIClassPropertyID(record, p)) + "\n";
            // Methods and functions are printed with an explicit label, since these lines come
            // before any code and their own position would mean the start of it.
            for (MtULong m = 0; m < MrOSIClassMethodCount(record); ++m)
                mOut += "    .method " + MemberOperand(MrOSIClassMethodID(record, m)) + " " +
                        mLabels[MrOSIClassMethodOffset(record, m)] + "\n";
            mOut += ".end\n";
        }
        for (MtUInt16 i = 0; i < mScript.FunctionCount(); ++i) {
            McOSIScript::FunctionEntry f = mScript.Function(i);
            mOut += ".function " + Name(std::string(f.mName, f.mNameLength)) + " " +
                    std::to_string(f.mParameterCount) + " " + mLabels[f.mCodeOffset] + "\n";
        }
        Code();
        return mOut;
    }

private:
    void Header()
    {
        bool any = false;
        for (int i = 0; i < 8; ++i)
            any = any || mData[i] != 0;
        // The assembler starts from eight zero bytes, so a header of zeros needs no line.
        if (!any)
            return;
        mOut += ".header";
        for (int i = 0; i < 8; ++i)
            mOut += " " + Hex(mData[i]);
        mOut += "\n";
    }

    void AddLabel(MtULong offset, const std::string& wanted)
    {
        // The first name given to an offset stays, so functions or methods that share code also
        // share one label.
        if (mLabels.count(offset))
            return;
        // The wanted name is used if it is plain and still free. Otherwise the label is made from
        // the offset: 0x1A2 gives L1A2.
        std::string name =
            IsIdentifier(wanted) && !mUsedNames.count(wanted) ? wanted : "L" + Hex(offset).substr(2);
        // A function may itself be called L1A2, so underscores are added until the name is new.
        while (mUsedNames.count(name))
            name += "_";
        mUsedNames.insert(name);
        mLabels[offset] = name;
    }

    // Entries first (named after their function or method), then branch targets.
    void CollectLabels()
    {
        for (MtUInt16 i = 0; i < mScript.FunctionCount(); ++i) {
            McOSIScript::FunctionEntry f = mScript.Function(i);
            AddLabel(f.mCodeOffset, std::string(f.mName, f.mNameLength));
        }
        for (MtUInt16 c = 0; c < mScript.ClassCount(); ++c) {
            const MtUInt8* record = mScript.FindClass(c);
            for (MtULong m = 0; m < MrOSIClassMethodCount(record); ++m)
                AddLabel(MrOSIClassMethodOffset(record, m),
                         std::string(mScript.ClassName(c).c_str()) + "." +
                             mScript.MemberName(MrOSIClassMethodID(record, m)).c_str());
        }
        for (MtULong pos = mScript.CodeStart(); pos < mScript.Size();) {
            MtUInt8 op = mData[pos];
            MtULong length = Length(pos);
            const MtOSIOpcodeInfo& info = MrOSIOpcodeInfo(op);
            // A length above 1 means the whole instruction lies inside the image, so the two
            // offset bytes can be read.
            if (length > 1 && info.mOperandCount == 1 && info.mOperands[0] == MeOSIOperand::kBranch) {
                // The offset counts from the end of the instruction, one opcode byte plus two
                // offset bytes. A branch at 100 with offset -10 leads to 93.
                MtInt64 target = MtInt64(pos + 3) + MtInt16(MrOSIReadU16(mData + pos + 1));
                // A target outside the code has no place to print a label, so that branch keeps
                // its number.
                if (target >= MtInt64(mScript.CodeStart()) && target < MtInt64(mScript.Size()))
                    AddLabel(MtULong(target), "");
            }
            pos += length;
        }
    }

    // The instruction's length, or 1 when it is not a whole instruction that the assembler
    // can write back (then its bytes are printed raw).
    MtULong Length(MtULong pos) const
    {
        MtUInt8 op = mData[pos];
        if (!MrOSIOpcodeInfo(op).mName || op == kOpCallGameFunctionDirect)
            return 1;
        MtULong length = MrOSIInstructionLength(op);
        // The last instruction may be cut off by the end of the image.
        if (pos + length > mScript.Size())
            return 1;
        return length;
    }

    void Code()
    {
        for (MtULong pos = mScript.CodeStart(); pos < mScript.Size();) {
            auto label = mLabels.find(pos);
            if (label != mLabels.end())
                mOut += label->second + ":\n";
            MtULong length = Length(pos);
            // A label inside an instruction can only be printed between two lines. The instruction
            // is given up, its first byte goes out raw, and decoding resumes at the next byte,
            // where the label can follow.
            for (MtULong i = 1; i < length; ++i)
                if (mLabels.count(pos + i))
                    length = 1;
            MtUInt8 op = mData[pos];
            const MtOSIOpcodeInfo& info = MrOSIOpcodeInfo(op);
            // A length of 1 is also normal for an opcode without operands, so only unnamed
            // opcodes, shortened instructions and the run-time opcode are printed as bytes.
            if (length == 1 &&
                (!info.mName || MrOSIInstructionLength(op) != 1 || op == kOpCallGameFunctionDirect)) {
                mOut += "    .byte " + Hex(op) + "\n";
                ++pos;
                continue;
            }
            mOut += "    ";
            mOut += info.mName;
            MtULong at = pos + 1;
            for (int i = 0; i < info.mOperandCount; ++i) {
                mOut += " " + Operand(info.mOperands[i], at, pos, length);
                // Operands lie back to back after the opcode, so each size leads to the next one.
                at += MrOSIOperandSize(info.mOperands[i]);
            }
            mOut += "\n";
            pos += length;
        }
    }

    // Gives one operand in a form that the assembler turns back into the same bytes. pos and
    // length describe the whole instruction, which branches and call targets need.
    std::string Operand(MeOSIOperand kind, MtULong at, MtULong pos, MtULong length)
    {
        const MtUInt8* p = mData + at;
        switch (kind) {
        case MeOSIOperand::kByte:
            return std::to_string(p[0]);
        case MeOSIOperand::kS8:
            return std::to_string(MtInt8(p[0]));
        case MeOSIOperand::kS16:
            return std::to_string(MtInt16(MrOSIReadU16(p)));
        case MeOSIOperand::kS32: {
            MtULong value = MrOSIReadU32(p);
            // A call target pushed just before a script-to-script call.
            MtULong next = pos + length;
            // The value is taken as a code offset only if JumpRelative follows and a label exists
            // there; any other number that happens to equal an offset stays a number.
            if (next < mScript.Size() && mData[next] == kOpJumpRelative && mLabels.count(value))
                return "@" + mLabels[value];
            return std::to_string(MtLong(value));
        }
        case MeOSIOperand::kF32: {
            MtULong bits = MrOSIReadU32(p);
            float value = std::bit_cast<float>(bits);
            char text[64];
            auto result = std::to_chars(text, text + sizeof text, value);
            std::string s(text, result.ptr);
            float back = 0;
            auto parsed = std::from_chars(s.data(), s.data() + s.size(), back);
            // Infinity and NaN print as words, which this test rejects. They come out as raw bits,
            // so infinity is written 0x7F800000.
            bool plain = s.find_first_not_of("0123456789.-e+") == std::string::npos;
            // Compares bits and not values, so that negative zero and zero are told apart.
            if (!plain || parsed.ec != std::errc() || std::bit_cast<MtULong>(back) != bits)
                return Hex(bits);
            return s;
        }
        case MeOSIOperand::kLine:
            return std::to_string(MrOSIReadU32(p));
        case MeOSIOperand::kColor8888:
        case MeOSIOperand::kRecord:
            return Hex(MrOSIReadU32(p));
        case MeOSIOperand::kColor5551:
            return Hex(MrOSIReadU16(p));
        case MeOSIOperand::kBranch: {
            MtInt16 offset = MtInt16(MrOSIReadU16(p));
            auto label = mLabels.find(MtULong(MtInt64(pos + 3) + offset));
            // Falls back to the plain distance, which the assembler also accepts, when no label
            // was made for the target.
            return label != mLabels.end() ? label->second : std::to_string(offset);
        }
        case MeOSIOperand::kVariable: {
            MtUInt16 v = MrOSIReadU16(p);
            // Only 0x8000 to 0x80FF can stand for a global, and the index must exist. 0x8003 needs
            // at least four globals; 0x8100 is printed as a number.
            if ((v & 0xFF00) == 0x8000 && (v & 0xFF) < mScript.GlobalCount()) {
                std::string name = mScript.GlobalName(v & 0xFF).c_str();
                // The $ form can't be quoted, so a global whose name is not plain keeps its raw
                // number.
                if (IsIdentifier(name) && Unique(name, &McOSIScript::GlobalName, mScript.GlobalCount()))
                    return "$" + name;
            }
            return v & 0x8000 ? Hex(v) : std::to_string(v);
        }
        case MeOSIOperand::kString: {
            MtUInt16 n = MrOSIReadU16(p);
            // The assembler resolves a quoted string to the first equal entry, so a text that
            // occurs twice must be given by number to keep its index.
            if (n < mScript.ConstantStringCount() &&
                Unique(mScript.ConstantString(n).c_str(), &McOSIScript::ConstantString,
                       mScript.ConstantStringCount()))
                return Quote(mScript.ConstantString(n).c_str());
            return "#" + std::to_string(n);
        }
        case MeOSIOperand::kMember:
            return MemberOperand(MrOSIReadU16(p));
        case MeOSIOperand::kClass: {
            MtUInt16 c = MrOSIReadU16(p);
            if (c < mScript.ClassCount()) {
                std::string name = mScript.ClassName(c).c_str();
                if (Unique(name, &McOSIScript::ClassName, mScript.ClassCount()))
                    return Name(name);
            }
            return "#" + std::to_string(c);
        }
        }
        return "";
    }

    // Prints the name only if it has no capitals and occurs once. The assembler folds member
    // operands to lower case, so a name like Foo would lead to a different entry.
    std::string MemberOperand(MtUInt16 id)
    {
        if (id < mScript.MemberCount()) {
            std::string name = mScript.MemberName(id).c_str();
            bool lower = true;
            for (char c : name)
                lower = lower && !(c >= 'A' && c <= 'Z');
            if (lower && Unique(name, &McOSIScript::MemberName, mScript.MemberCount()))
                return Name(name);
        }
        return "#" + std::to_string(id);
    }

    // Takes the table's getter as a member pointer, so one search serves strings, globals, members
    // and classes. The entry itself is counted too, so exactly one match means no duplicate.
    bool Unique(const std::string& name, _McBaseString (McOSIScript::*get)(MtUInt16) const, MtUInt16 count)
    {
        int seen = 0;
        for (MtUInt16 i = 0; i < count; ++i)
            seen += name == (mScript.*get)(i).c_str();
        return seen == 1;
    }

    McOSIScript& mScript;
    const MtUInt8* mData;
    // Keyed by offset from the start of the image, the same measure as the offsets in the function
    // and method records.
    std::map<MtULong, std::string> mLabels;
    std::set<std::string> mUsedNames;
    std::string mOut;
};

} // namespace

std::string MrOSIDisassemble(const std::vector<MtUInt8>& image)
{
    McAutoRefPtr<McOSIScript> script;
    McCatchMessage status = MrGuard([&] { script = new McOSIScript(image); });
    // The pointer is assigned only after the constructor has finished, so a null script means the
    // image could not be loaded.
    if (!script)
        return std::string("error: ") +
               (status.mError == kOSIError ? MrOSILastErrorText() : "unreadable image");
    McDisassembler disassembler(*script);
    return disassembler.Run();
}
