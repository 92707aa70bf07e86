#pragma once
// Damage done to a copy of the sample Data for the damaged-data runs: bytes of a file or of a
// member of a block archive, and a snapshot of a folder that shows whether a run changed it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

std::string MrReadText(const std::filesystem::path& path);
void MrWriteText(const std::filesystem::path& path, const std::string& text);

// Every entry below the folder: a file by its bytes, a link by where it leads (links are not
// followed: a damaged one may lead nowhere), anything else (a FIFO) by its kind.
std::map<std::string, std::string> MrSnapshot(const std::filesystem::path& folder);
// The entries that the two snapshots do not hold alike, one name a line; empty when none.
std::string MrChangedEntries(const std::map<std::string, std::string>& before,
                             const std::map<std::string, std::string>& after);

void MrOverwrite(const std::filesystem::path& path, std::size_t offset, const std::string& bytes);

// The directory entry of the archive's member of that name: its byte offset in the archive, or 0
// (and a failed test) when there is none.
std::size_t MrArchiveEntry(const std::filesystem::path& archive, const std::string& name);
// Where the member's bytes start in the archive.
std::size_t MrArchiveData(const std::filesystem::path& archive, const std::string& name);

std::string MrLE32(std::uint32_t value);

// The archive's member of that name keeps only its first `size` bytes.
void MrCutShort(const std::filesystem::path& archive, const std::string& name, std::uint32_t size);

// The archive's member of that name holds `bytes` instead, stored after the archive's end.
void MrReplaceMember(const std::filesystem::path& archive, const std::string& name, const std::string& bytes);
