#include "platform/ini/MfPrivateProfile.h"

#include "platform/file/MfWholeFile.h"
#include "platform/ini/MfProfileLines.h"
#include "platform/ini/MfProfileText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <time.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

std::string NativePath(const char* fileName)
{
    std::string path = fileName ? fileName : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A file's lines, and the form they are written back in (the text of the form is left empty).
struct MtProfileFile {
    MtProfileText form;
    McProfileLines lines{""};
};

// The file's lines; a missing file has none. Nullopt (errno set) for a file that exists but
// cannot be read or is no text (EILSEQ): it reads as empty, and is never written, so what it holds
// is not lost.
std::optional<MtProfileFile> ReadFile(const std::string& path)
{
    std::vector<MtUInt8> bytes;
    if (!MrReadWholeFile(path.c_str(), bytes)) {
        if (errno == ENOENT)
            return MtProfileFile();
        return std::nullopt;
    }
    std::optional<MtProfileText> text = MrDecodeProfileText(bytes);
    if (!text) {
        errno = EILSEQ;
        return std::nullopt;
    }
    McProfileLines lines(text->text);
    text->text.clear();
    return MtProfileFile{std::move(*text), std::move(lines)};
}

// The section named by a "[name]" line, if the line is one.
std::optional<std::string_view> SectionOf(std::string_view line)
{
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line, if the line is one.
std::optional<std::string_view> KeyOf(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(0, equals));
}

std::string_view ValueOf(std::string_view line)
{
    std::string_view value = Trim(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// The lines of one section: [first key line, end).
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionSpan> FindSection(const McProfileLines& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        const auto name = SectionOf(lines[i]);
        if (!name || !SameName(*name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines.Size() && !SectionOf(lines[end]))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// What one settings file answers, read once and kept while the file stays as it was: the game
// looks settings up every frame, and a file of a megabyte would otherwise be read each time.
struct McProfileSnapshot {
    // The file as it was read: where it is, its size and its times.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool present = false;
    // A file changed within a tick of the clock that stamps it may change again with the same
    // stamp and size: such a snapshot is read again at every lookup until the file is older.
    bool settled = false;
    // False before the first read and after one that failed, which is tried again.
    bool read = false;
    // Lowered section, then lowered key, to value: only a section's first block and a key's first
    // line count, as they do in the file.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> values;
};

// A file changed this long or longer before the read is taken as settled: the clock that stamps
// files moves in ticks of a few milliseconds.
constexpr std::int64_t kSettleNanoseconds = 100'000'000;

// What reading a file that keeps changing (another program appends to it) may cost in that time. It
// is read again at each lookup while that is cheap; a large one, once a read has spent this, answers
// as last read until the time is over, so that lookups never cost a read each.
constexpr off_t kReadBudgetBytes = 256 * 1024;

std::int64_t Nanoseconds(const timespec& time)
{
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::int64_t Now(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return Nanoseconds(now);
}

// The bytes read of one file since a moment (steady clock), for kReadBudgetBytes.
struct McReadBudget {
    std::int64_t since = 0;
    off_t spent = 0;

    bool Allows(std::int64_t now)
    {
        if (now - since >= kSettleNanoseconds) {
            since = now;
            spent = 0;
        }
        return spent < kReadBudgetBytes;
    }
};

struct McProfileFile {
    McProfileSnapshot snapshot;
    McReadBudget budget;
};

std::mutex sSnapshotLock;

// Made on first use and never destroyed: static objects may look settings up as they are made or
// destroyed.
std::unordered_map<std::string, McProfileFile>& Files()
{
    static auto* files = new std::unordered_map<std::string, McProfileFile>;
    return *files;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool StillAsRead(const McProfileSnapshot& snapshot, bool present, const struct stat& status)
{
    if (!snapshot.read || !snapshot.settled || present != snapshot.present)
        return false;
    return !present || (status.st_dev == snapshot.device && status.st_ino == snapshot.inode &&
                        status.st_size == snapshot.size && SameTime(status.st_mtim, snapshot.modified) &&
                        SameTime(status.st_ctim, snapshot.changed));
}

McProfileSnapshot Snapshot(const McProfileLines& lines, bool present, const struct stat& status, bool settled)
{
    McProfileSnapshot snapshot;
    snapshot.present = present;
    snapshot.settled = settled;
    snapshot.read = true;
    if (present) {
        snapshot.device = status.st_dev;
        snapshot.inode = status.st_ino;
        snapshot.size = status.st_size;
        snapshot.modified = status.st_mtim;
        snapshot.changed = status.st_ctim;
    }
    std::unordered_map<std::string, std::string>* section = nullptr;
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        const std::string& line = lines[i];
        if (const auto name = SectionOf(line)) {
            const auto [entry, added] = snapshot.values.try_emplace(Lowered(*name));
            section = added ? &entry->second : nullptr;
        } else if (const auto key = KeyOf(line); key && section) {
            section->try_emplace(Lowered(*key), ValueOf(line));
        }
    }
    return snapshot;
}

std::optional<std::string> ReadValue(const char* section, const char* key, const char* fileName)
{
    if (!section || !key)
        return std::nullopt;
    const std::string path = NativePath(fileName);
    std::lock_guard guard(sSnapshotLock);
    struct stat status {};
    const bool present = ::stat(path.c_str(), &status) == 0;
    McProfileFile& file = Files()[path];
    McProfileSnapshot& snapshot = file.snapshot;
    // A file that had settled is read again as soon as it changes; one that keeps changing, within
    // its budget.
    if (!StillAsRead(snapshot, present, status) &&
        (snapshot.settled || file.budget.Allows(Now(CLOCK_MONOTONIC)))) {
        const std::int64_t now = Now(CLOCK_REALTIME);
        const auto read = present ? ReadFile(path) : MtProfileFile();
        // A file that is no text answers as empty until it changes; one that could not be read,
        // this time, and is tried again next time.
        const bool known = read || errno == EILSEQ;
        // Every change of the file sets its change time, whatever it does to the others.
        const bool settled = !present || Nanoseconds(status.st_ctim) + kSettleNanoseconds <= now;
        snapshot = Snapshot(read ? read->lines : McProfileLines(""), present, status, settled);
        snapshot.read = known;
        if (known && present)
            file.budget.spent += status.st_size;
    }
    const auto found = snapshot.values.find(Lowered(section));
    if (found == snapshot.values.end())
        return std::nullopt;
    const auto value = found->second.find(Lowered(key));
    if (value == found->second.end())
        return std::nullopt;
    return value->second;
}

// A file written here is known without reading it back: it answers as its text reads, where a value
// that holds a line end is two lines.
bool WriteFile(const std::string& path, const MtProfileFile& file)
{
    MtProfileText text = file.form;
    text.text = file.lines.Text();
    if (!MrWriteWholeFile(path.c_str(), MrEncodeProfileText(text)))
        return false;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        Files()[path].snapshot = Snapshot(McProfileLines(text.text), true, status, true);
    else
        Files().erase(path);
    return true;
}

} // namespace

UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* fileName)
{
    const auto value = ReadValue(section, key, fileName);
    if (!value || value->empty())
        return UINT(defaultValue);
    const char* c = value->c_str();
    bool negative = false;
    if (*c == '-' || *c == '+')
        negative = *c++ == '-';
    UINT result = 0;
    for (; std::isdigit(static_cast<unsigned char>(*c)); ++c)
        result = result * 10 + UINT(*c - '0');
    return negative ? UINT(0) - result : result;
}

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName)
{
    if (!buffer || size == 0)
        return 0;
    const auto value = ReadValue(section, key, fileName);
    std::string_view text = value ? std::string_view(*value) : Trim(defaultValue ? defaultValue : "");
    const DWORD copied = DWORD(std::min<std::size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return copied;
}

namespace {

// The lines with the key set to the value (removed when null; the section removed when the key is
// null); false when there is nothing to write: no such section to remove a key from.
bool Put(McProfileLines& lines, const char* section, const char* key, const char* value)
{
    const auto span = FindSection(lines, section);
    if (!key) {
        if (span)
            lines.Erase(span->header, span->end);
        return true;
    }
    const std::string entry = std::string(key) + "=" + (value ? value : "");
    if (!span) {
        if (!value)
            return false;
        lines.Insert(lines.Size(), "[" + std::string(section) + "]");
        lines.Insert(lines.Size(), entry);
        return true;
    }
    std::size_t lastKey = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const auto name = KeyOf(lines[i]);
        if (!name)
            continue;
        if (SameName(*name, key)) {
            // The key keeps the spelling it has in the file; only its value changes.
            if (value)
                lines.Replace(i, std::string(*name) + "=" + value);
            else
                lines.Erase(i, i + 1);
            return true;
        }
        lastKey = i;
    }
    if (value)
        lines.Insert(lastKey + 1, entry);
    return true;
}

} // namespace

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName)
{
    if (!section)
        return 0;
    const std::string path = NativePath(fileName);
    std::lock_guard guard(sSnapshotLock);
    auto read = ReadFile(path);
    if (!read)
        return 0;
    if (!Put(read->lines, section, key, value))
        return 1;
    return WriteFile(path, *read) ? 1 : 0;
}

BOOL MrWritePrivateProfileStrings(std::span<const MtProfileEntry> entries, const char* fileName)
{
    if (std::any_of(entries.begin(), entries.end(),
                    [](const MtProfileEntry& entry) { return !entry.section; }))
        return 0;
    const std::string path = NativePath(fileName);
    std::lock_guard guard(sSnapshotLock);
    auto read = ReadFile(path);
    if (!read)
        return 0;
    for (const MtProfileEntry& entry : entries)
        Put(read->lines, entry.section, entry.key, entry.value.c_str());
    return WriteFile(path, *read) ? 1 : 0;
}
