/*
 * Turns a save record into a flat run of bytes and back. The bytes carry no field names, so the
 * order of the calls is the format: GrWriteSaveRecord and GrReadSaveRecord must list the same
 * fields in the same order and widths. A version byte leads, and lists of varying length are
 * preceded by their count. The writer appends to a growing vector, while the reader moves one
 * position forward and throws as soon as a field or count does not fit.
 */
#include "Area/Save/GfSaveRecord.h"

#include <bit>

namespace {

// Builds numbers by shifting, low byte first, so the result does not depend on the machine's byte
// order: the word 0x1234 is stored as 34 12.
class McSaveWriter {
public:
    void Byte(MtUInt8 value) { mBytes.push_back(value); }
    void Word(MtUInt16 value)
    {
        Byte(MtUInt8(value));
        Byte(MtUInt8(value >> 8));
    }
    void Long(MtULong value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Byte(MtUInt8(value >> shift));
    }
    void Id(McIdentifier id) { Long(id.mIdentifier); }
    // Stores only the slots in use, as one count byte and 8 bytes an entry, so 3 entries take 25
    // bytes. The count must not exceed the array behind the pointer.
    void List(const GtSaverData* entries, MtUInt8 count)
    {
        Byte(count);
        for (int i = 0; i < count; ++i) {
            Id(entries[i].objID);
            Id(entries[i].areaID);
        }
    }

    std::vector<MtUInt8> mBytes;
};

// Reads the fields in order; running past the end raises kFileBad.
class McSaveReader {
public:
    McSaveReader(const MtUInt8* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}

    // The only place that touches the raw bytes, so this one bounds check covers every wider read
    // built on it.
    MtUInt8 Byte()
    {
        if (mAt >= mSize)
            MrThrow(kFileBad);
        return mBytes[mAt++];
    }
    MtUInt16 Word()
    {
        // The low byte is read in a statement of its own because the operands of | have no fixed
        // order of evaluation, and swapped reads would swap the bytes.
        const MtUInt16 low = Byte();
        return MtUInt16(low | (Byte() << 8));
    }
    MtULong Long()
    {
        MtULong value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= MtULong(Byte()) << shift;
        return value;
    }
    McIdentifier Id() { return Long(); }
    // A count byte that must not pass the list's capacity.
    MtUInt8 Count(std::size_t capacity)
    {
        const MtUInt8 count = Byte();
        if (count > capacity)
            MrThrow(kFileBad);
        return count;
    }
    // The capacity comes from the array's type, so a count too large for it is refused before any
    // entry is written.
    template <std::size_t N> MtUInt8 List(std::array<GtSaverData, N>& entries)
    {
        const MtUInt8 count = Count(N);
        for (int i = 0; i < count; ++i) {
            entries[i].objID = Id();
            entries[i].areaID = Id();
        }
        return count;
    }
    // Cannot wrap below zero, since Byte never moves the position past the size.
    std::size_t Left() const { return mSize - mAt; }

private:
    const MtUInt8* mBytes;
    std::size_t mSize;
    std::size_t mAt = 0;
};

} // namespace

std::vector<MtUInt8> GrWriteSaveRecord(const GtSaveRecord& record)
{
    // The count is stored in two bytes; 65536 entries would be written as 0 and the fields after
    // them misread.
    if (record.convMemory.size() > 0xFFFF)
        MrThrow(kOutOfRange);
    McSaveWriter out;
    out.Byte(GcSaver::kVersionNum);
    out.Byte(record.level);
    out.Id(record.area);
    out.Id(record.pos);
    out.Id(record.look);
    out.Id(record.ruk);
    out.Long(record.mask);
    out.Byte(record.glyph);
    out.Byte(record.health);
    out.Byte(record.energy);
    out.List(record.tokens.data(), record.tokenCount);
    out.List(record.masks.data(), record.maskCount);
    out.List(record.glyphs.data(), record.glyphCount);
    out.List(record.inventory.data(), record.inventoryCount);
    out.Byte(record.cinemaCount);
    for (int i = 0; i < record.cinemaCount; ++i)
        out.Id(record.cinemas[i]);
    out.Long(record.conditions);
    out.Word(MtUInt16(record.convMemory.size()));
    for (const GtConvMemory& entry : record.convMemory) {
        out.Id(entry.areaID);
        out.Id(entry.charID);
        out.Byte(entry.convNum);
    }
    out.Byte(record.timeCount);
    for (int i = 0; i < record.timeCount; ++i) {
        out.Id(record.times[i].timeID);
        // Stores the float's exact bits, where a numeric conversion would cut 1.5 down to 1. As
        // bits it is 0x3FC00000, written 00 00 C0 3F.
        out.Long(std::bit_cast<MtULong>(record.times[i].time));
    }
    // No count is written here, so the number of quests is itself part of the format, and changing
    // it shifts all that follows.
    for (MtUInt8 quest : record.quests)
        out.Byte(quest);
    out.Byte(record.maskNums);
    out.Byte(record.glyphFound);
    out.Byte(record.stoneFound);
    out.Byte(record.hookFound);
    out.Word(record.ammo);
    // A member is not moved out implicitly on return, so the explicit move saves copying the whole
    // buffer.
    return std::move(out.mBytes);
}

GtSaveRecord GrReadSaveRecord(const MtUInt8* bytes, std::size_t size)
{
    McSaveReader in(bytes, size);
    // The size is tested first so that empty input is reported with the version qualifier, not as
    // a plain read past the end.
    if (size == 0 || in.Byte() != GcSaver::kVersionNum)
        MrThrow(kFileBad, kSaveVersionQualifier);
    GtSaveRecord record;
    record.level = in.Byte();
    record.area = in.Id();
    record.pos = in.Id();
    record.look = in.Id();
    record.ruk = in.Id();
    record.mask = in.Long();
    record.glyph = in.Byte();
    record.health = in.Byte();
    record.energy = in.Byte();
    record.tokenCount = in.List(record.tokens);
    record.maskCount = in.List(record.masks);
    record.glyphCount = in.List(record.glyphs);
    record.inventoryCount = in.List(record.inventory);
    record.cinemaCount = in.Count(record.cinemas.size());
    for (int i = 0; i < record.cinemaCount; ++i)
        record.cinemas[i] = in.Id();
    record.conditions = in.Long();
    const MtUInt16 conversations = in.Word();
    // Each entry takes 9 bytes: a count the file cannot hold is refused before any allocation.
    if (in.Left() < std::size_t(conversations) * 9)
        MrThrow(kFileBad);
    record.convMemory.resize(conversations);
    for (GtConvMemory& entry : record.convMemory) {
        entry.areaID = in.Id();
        entry.charID = in.Id();
        entry.convNum = in.Byte();
    }
    record.timeCount = in.Count(record.times.size());
    for (int i = 0; i < record.timeCount; ++i) {
        record.times[i].timeID = in.Id();
        record.times[i].time = std::bit_cast<float>(in.Long());
    }
    for (MtUInt8& quest : record.quests)
        quest = in.Byte();
    record.maskNums = in.Byte();
    record.glyphFound = in.Byte();
    record.stoneFound = in.Byte();
    record.hookFound = in.Byte();
    record.ammo = in.Word();
    // Bytes left over after the last field are not looked at.
    return record;
}
