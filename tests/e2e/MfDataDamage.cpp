/*
 * Reads, writes and patches files as raw bytes, and compares a folder's state before and after a
 * run. The archive functions share one layout: a little-endian entry count at byte 8, then 56-byte
 * entries from byte 12, each starting with its NUL-terminated name. An entry is found by name
 * first, then its fields are patched in place through the overwrite helper.
 */
#include "tests/e2e/MfDataDamage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string MrReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void MrWriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

namespace {

void Snapshot(const fs::path& folder, const fs::path& base, std::map<std::string, std::string>& entries)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The status of the link itself, not of its target, so a link to a folder is never walked
        // into.
        const fs::file_status status = entry.symlink_status();
        const std::string name = entry.path().lexically_relative(base).string();
        if (fs::is_symlink(status))
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_directory(status))
            Snapshot(entry.path(), base, entries);
        else if (fs::is_regular_file(status))
            entries[name] = MrReadText(entry.path());
        else
            entries[name] = "not a regular file"; // a FIFO is never opened: that would wait for a writer
    }
}

} // namespace

std::map<std::string, std::string> MrSnapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    Snapshot(folder, folder, entries);
    return entries;
}

std::string MrChangedEntries(const std::map<std::string, std::string>& before,
                             const std::map<std::string, std::string>& after)
{
    std::string changed;
    for (const auto& [name, content] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            changed += name + " is gone\n";
        else if (now->second != content)
            changed += name + " changed\n";
    }
    // The first loop cannot see names that only the later snapshot has.
    for (const auto& entry : after)
        if (!before.count(entry.first))
            changed += entry.first + " is new\n";
    return changed;
}

void MrOverwrite(const fs::path& path, std::size_t offset, const std::string& bytes)
{
    // Opening with both in and out keeps the rest of the file; out alone would empty it first.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(std::streamoff(offset));
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

std::size_t MrArchiveEntry(const fs::path& archive, const std::string& name)
{
    const std::string bytes = MrReadText(archive);
    const auto u32 = [&bytes](std::size_t at) {
        // Through unsigned char, since a byte such as 0x80 could otherwise widen to a negative
        // value and spoil the upper bits.
        return std::size_t((unsigned char)(bytes[at])) | std::size_t((unsigned char)(bytes[at + 1])) << 8 |
               std::size_t((unsigned char)(bytes[at + 2])) << 16 |
               std::size_t((unsigned char)(bytes[at + 3])) << 24;
    };
    for (std::size_t i = 0, count = u32(8); i < count; ++i) {
        const std::size_t entry = 12 + 56 * i;
        // The compare takes in the closing NUL, so "ab" does not match an entry named "abc".
        if (bytes.compare(entry, name.size() + 1, name.c_str(), name.size() + 1) == 0)
            return entry;
    }
    ADD_FAILURE() << name << " is not in " << archive;
    return 0;
}

std::size_t MrArchiveData(const fs::path& archive, const std::string& name)
{
    const std::string bytes = MrReadText(archive);
    // The data offset is the entry's last four bytes, low byte first: 00 10 00 00 gives 4096.
    std::size_t at = MrArchiveEntry(archive, name) + 52, offset = 0;
    for (int shift = 0; shift < 32; shift += 8)
        offset |= std::size_t((unsigned char)(bytes[at++])) << shift;
    return offset;
}

std::string MrLE32(std::uint32_t value)
{
    // Zero bytes count too, so the string is four long for every value: 258 becomes 02 01 00 00.
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

void MrCutShort(const fs::path& archive, const std::string& name, std::uint32_t size)
{
    const std::size_t entry = MrArchiveEntry(archive, name);
    // Both size words, at 40 and 44, get the same value; the data offset at 52 stays.
    MrOverwrite(archive, entry + 40, MrLE32(size) + MrLE32(size));
}

void MrReplaceMember(const fs::path& archive, const std::string& name, const std::string& bytes)
{
    const std::size_t entry = MrArchiveEntry(archive, name);
    // Taken before the write below makes the file longer, as this is where the new bytes will
    // start.
    const auto end = std::uint32_t(fs::file_size(archive));
    const auto size = std::uint32_t(bytes.size());
    MrOverwrite(archive, end, bytes);
    // With 20 bytes added to a 1000-byte archive, the words from 40 on become 20, 20, 0 and 1000.
    // The old data stays in the file, but the entry no longer points to it.
    MrOverwrite(archive, entry + 40, MrLE32(size) + MrLE32(size) + MrLE32(0) + MrLE32(end));
}
