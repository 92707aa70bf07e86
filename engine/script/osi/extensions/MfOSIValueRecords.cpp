/*
 * Turns script values into a flat run of bytes and back. The writer walks a value depth first,
 * appends to one buffer and remembers the containers it is inside of, which is how it notices a
 * cycle. The reader follows the same layout with a single cursor and builds new strings, arrays
 * and objects as it goes. Field widths and their order must stay equal on both sides, because a
 * record carries no length that would let the reader find its place again.
 */
#include "script/osi/extensions/MfOSIValueRecords.h"

#include "foundation/MfFileBuffer.h"
#include "script/osi/MfOSIArray.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIObject.h"
#include "script/osi/MfOSIString.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>
#include <cstring>

namespace {

// Deeper nesting than this is refused when writing and ends the reading.
constexpr int kMaxDepth = 256;

class McValueWriter {
public:
    McValueWriter(McOSIVirtualMachine& machine, bool bigEndian) : mMachine(machine), mBigEndian(bigEndian) {}

    void Put(const McOSIVariant& value)
    {
        switch (value.type) {
        case kOSIInteger:
        case kOSIFloat:
        case kOSIColor5551:
        case kOSIColor8888:
            PutU16(value.type);
            PutU32(value.Word());
            return;
        case kOSIString:
            PutString(MrOSIStringText(value));
            return;
        // The constant is first turned into a dynamic string, which the holder keeps for as long
        // as its text is being copied. The record carries the dynamic string's type code, so a
        // constant string reads back as a dynamic one.
        case kOSIConstantString: {
            McOSIVariantHolder text(mMachine.ConvertStringIDToDynamicString(value));
            PutString(MrOSIStringText(text.Get()));
            return;
        }
        case kOSIArray:
            PutArray(*value.AsPointer<McOSIArray>());
            return;
        case kOSIObject:
            PutObject(*value.AsPointer<McOSIObject>());
            return;
        default:
            // A type code without payload: the reader takes just these two bytes and stays in step
            // with the records that follow.
            PutU16(kOSINothing);
        }
    }

    std::vector<MtUInt8> mBytes;

private:
    void PutArray(McOSIArray& array)
    {
        Enter(&array);
        PutU16(kOSIArray);
        PutU32(array.size());
        for (MtULong i = 0; i < array.size(); ++i)
            Put(array[i]);
        // Leaving the path on the way out means that it holds ancestors only. An array held twice
        // side by side is therefore accepted, written twice, and read back as two separate arrays.
        mPath.pop_back();
    }

    void PutObject(McOSIObject& object)
    {
        Enter(&object);
        PutU16(kOSIObject);
        PutText(object.script->ClassName(object.classID));
        const MtULong count = object.GetNumberOfProperties();
        // The property count takes 16 bits where an array's count takes 32; GetObject and GetArray
        // read the same widths.
        PutU16(MtUInt16(count));
        for (MtULong i = 0; i < count; ++i) {
            const MtUInt16 id = object.GetPropertyIDFromIndex(i);
            // A property whose id lies outside the member table is still written, with an empty
            // name, so that the number of records agrees with the loop's count.
            PutText(id < object.script->MemberCount() ? object.script->MemberName(id) : _McBaseString(""));
            Put(*object.GetPropertyFromIndex(i));
        }
        mPath.pop_back();
    }

    // A container already on the way down from the top value contains itself.
    void Enter(const void* container)
    {
        if (std::find(mPath.begin(), mPath.end(), container) != mPath.end())
            MrOSIError("A value that contains itself cannot be saved");
        // Tested before the push, so 256 containers may be open at once and the 257th is refused.
        // The reader accepts the same nesting, with its containers at depths 0 to 255.
        if (mPath.size() >= kMaxDepth)
            MrOSIError("A value nested more than %d deep cannot be saved", kMaxDepth);
        mPath.push_back(container);
    }

    void PutString(const _McBaseString& text)
    {
        PutU16(kOSIString);
        PutText(text);
    }

    // The characters up to the first zero byte, then a zero byte.
    void PutText(const _McBaseString& text)
    {
        const MtULong length = MtULong(strnlen(text.c_str(), text.size()));
        PutBytes(reinterpret_cast<const MtUInt8*>(text.c_str()), length);
        const MtUInt8 zero = 0;
        PutBytes(&zero, 1);
    }

    void PutU16(MtUInt16 value)
    {
        const MtUInt8 bytes[2] = {MtUInt8(value), MtUInt8(value >> 8)};
        PutOrdered(bytes, 2);
    }

    void PutU32(MtULong value)
    {
        const MtUInt8 bytes[4] = {MtUInt8(value), MtUInt8(value >> 8), MtUInt8(value >> 16),
                                  MtUInt8(value >> 24)};
        PutOrdered(bytes, 4);
    }

    // Takes the bytes least significant first and reverses them for a big-endian record: 0x1234
    // arrives as 34 12 and is stored as 12 34. count may be at most 4, the size of the local
    // buffer.
    void PutOrdered(const MtUInt8* littleEndian, MtULong count)
    {
        MtUInt8 bytes[4];
        std::copy(littleEndian, littleEndian + count, bytes);
        if (mBigEndian)
            std::reverse(bytes, bytes + count);
        PutBytes(bytes, count);
    }

    void PutBytes(const MtUInt8* bytes, MtULong count)
    {
        // Each append passes this test, so the size never exceeds the capacity and the subtraction
        // cannot wrap, whereas adding count to the size first could.
        if (kFileBufferCapacity - mBytes.size() < count)
            MrOSIError("A value of more than %u bytes cannot be saved", kFileBufferCapacity);
        mBytes.insert(mBytes.end(), bytes, bytes + count);
    }

    McOSIVirtualMachine& mMachine;
    bool mBigEndian;
    std::vector<const void*> mPath;
};

class McValueReader {
public:
    McValueReader(McOSIVirtualMachine& machine, std::span<const MtUInt8> bytes, bool bigEndian)
        : mMachine(machine), mBytes(bytes), mBigEndian(bigEndian)
    {
    }

    // Reads one record at the cursor, nested records included. depth is the number of containers
    // around the value, 0 for the top one. The caller owns the value returned.
    McOSIVariant Get(int depth)
    {
        // A single leftover byte is not taken for half a type code.
        if (Left() < 2)
            return Stop();
        const MtUInt16 type = GetU16();
        switch (type) {
        case kOSINothing:
            return {};
        case kOSIInteger:
        case kOSIFloat:
        case kOSIColor5551:
        case kOSIColor8888:
            return {type, GetU32()};
        case kOSIString: {
            const McFixedStringTemplate<255> text = GetText();
            return MrOSINewString(text);
        }
        case kOSIArray:
            return depth < kMaxDepth ? GetArray(depth) : Stop();
        case kOSIObject:
            return depth < kMaxDepth ? GetObject(depth) : Stop();
        default:
            return Stop();
        }
    }

private:
    McOSIVariant GetArray(int depth)
    {
        // Every element takes at least its type code.
        const MtULong stored = GetU32();
        // The bound keeps a damaged count from causing a huge allocation: a stored count of 1000
        // with 10 bytes left gives an array of 5 elements.
        const MtULong count = std::min<MtULong>(stored, MtULong(Left() / 2));
        // The holder owns the array while its elements are read, so an overlong text that raises
        // an error further down does not leak it; Release then passes it to the caller.
        McOSIVariantHolder array(McOSIVariant::Pointer(kOSIArray, new McOSIArray(count)));
        for (MtULong i = 0; i < count; ++i)
            (*array.Get().AsPointer<McOSIArray>())[i] = Get(depth + 1);
        return array.Release();
    }

    McOSIVariant GetObject(int depth)
    {
        const McFixedStringTemplate<255> className = GetText();
        McOSIScript& script = *mMachine.GetScript();
        const MtUInt16 classId = script.FindClassID(className);
        // For a class the script does not know the holder stays at nothing, yet the properties
        // below are still read, because the cursor has to get past them.
        McOSIVariantHolder object(classId < script.ClassCount() ? mMachine.ConstructObject(classId)
                                                                : McOSIVariant());
        // Every property takes at least its name's zero byte and a type code.
        const MtULong stored = GetU16();
        const MtULong count = std::min<MtULong>(stored, MtULong(Left() / 3));
        for (MtULong i = 0; i < count; ++i) {
            const McFixedStringTemplate<255> name = GetText();
            McOSIVariant* property = nullptr;
            if (object.Get().type == kOSIObject)
                property = object.Get().AsPointer<McOSIObject>()->GetProperty(script.FindMemberID(name));
            McOSIVariant value = Get(depth + 1);
            if (property) {
                // The property's present value is given up before the new one takes its place. A
                // value that has no property to go to is disposed of instead, since nothing else
                // would own it.
                property->Dispose();
                *property = value;
            } else {
                value.Dispose();
            }
        }
        return object.Release();
    }

    // Nothing from here on: the rest of the bytes is not read.
    McOSIVariant Stop()
    {
        // With the cursor at the end, each read still due in the enclosing loops finds no bytes
        // and yields nothing, so the whole walk winds down and keeps what it has read so far.
        mAt = mBytes.size();
        return {};
    }

    std::size_t Left() const { return mBytes.size() - mAt; }

    // Bytes up to a zero byte (or the end); more than 254 raise kLenTooLong.
    McFixedStringTemplate<255> GetText()
    {
        McFixedStringTemplate<255> text;
        while (mAt < mBytes.size()) {
            const char c = char(mBytes[mAt++]);
            if (c == 0)
                break;
            text.insert(text.length(), 1, c);
        }
        return text;
    }

    MtUInt16 GetU16() { return MtUInt16(GetOrdered(2)); }
    MtULong GetU32() { return GetOrdered(4); }

    // A value cut short by the end of the bytes has zeros for the missing ones.
    MtULong GetOrdered(std::size_t count)
    {
        // The zeros stand in for missing bytes in stored order, ahead of any reversal. When only
        // 12 34 is left of a 32-bit value, it reads as 0x00003412 in little-endian and as
        // 0x12340000 in big-endian.
        MtUInt8 bytes[4] = {};
        const std::size_t present = std::min(count, Left());
        std::copy(mBytes.begin() + std::ptrdiff_t(mAt), mBytes.begin() + std::ptrdiff_t(mAt + present),
                  bytes);
        mAt += present;
        if (mBigEndian)
            std::reverse(bytes, bytes + count);
        MtULong value = 0;
        for (std::size_t i = count; i > 0; --i)
            value = (value << 8) | bytes[i - 1];
        return value;
    }

    McOSIVirtualMachine& mMachine;
    std::span<const MtUInt8> mBytes;
    bool mBigEndian;
    std::size_t mAt = 0;
};

} // namespace

std::vector<MtUInt8> MrOSIWriteValueRecord(McOSIVirtualMachine& machine, const McOSIVariant& value,
                                           bool bigEndian)
{
    McValueWriter writer(machine, bigEndian);
    writer.Put(value);
    // The move is needed because mBytes is a member: returning it plainly would copy the whole
    // buffer.
    return std::move(writer.mBytes);
}

McOSIVariant MrOSIReadValueRecord(McOSIVirtualMachine& machine, std::span<const MtUInt8> bytes,
                                  bool bigEndian)
{
    return McValueReader(machine, bytes, bigEndian).Get(0);
}
