#pragma once

#include "resources/FileData.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ORX {

// "game.pack": an 8-byte magic, version 1, a table of 264-byte entries, an XML folder
// listing, then the stored files. Little-endian, offsets absolute, no compression.
namespace pack {
constexpr char kMagic[8] = {'O', 'R', 'X', 'P', 'A', 'C', 'K', '\0'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kEntrySize = 264;
constexpr std::uint32_t kNameField = 256;
// Stored names carry one filler character that readers drop, so a name has room for 254 bytes.
constexpr std::size_t kMaxNameLength = kNameField - 2;
constexpr char kNameFiller = '#';
} // namespace pack

struct PackEntry {
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// Reads a pack file. A damaged pack never reads outside its file: a bad header rejects the
// whole pack, a bad entry or listing is skipped, and each case prints what was wrong.
class CPackReader {
public:
    CPackReader() = default;
    ~CPackReader();
    CPackReader(const CPackReader&) = delete;
    CPackReader& operator=(const CPackReader&) = delete;

    // Opens and indexes the pack. Returns false when the file cannot be opened at all.
    // A file that opens but is damaged returns true with whatever could be trusted
    // (possibly nothing), matching how the game treats an unusable pack: as an empty one.
    bool Open(const std::string& path);

    bool IsOpen() const { return m_fd >= 0; }
    bool Has(const std::string& name) const { return m_entries.count(name) != 0; }
    FileData Read(const std::string& name) const;

    const std::map<std::string, PackEntry>& Entries() const { return m_entries; }
    // Folder name → names of its files and sub-folders, as the pack's listing gives them.
    const std::map<std::string, std::vector<std::string>>& Directories() const { return m_directories; }

private:
    bool ReadAt(std::uint64_t offset, void* out, std::size_t bytes) const;
    void Reject(const char* message);
    void ReadTable(std::uint32_t tableSize);
    void ReadListing(std::uint64_t listingOffset);

    int m_fd = -1;
    std::uint64_t m_fileSize = 0;
    std::map<std::string, PackEntry> m_entries;
    std::map<std::string, std::vector<std::string>> m_directories;
};

// Builds a pack from every file under a folder, with a listing of every sub-folder.
// Returns an empty string on success, otherwise what went wrong.
std::string WritePackFromFolder(const std::string& folder, const std::string& packPath);

// Writes every entry of a pack below a folder. Entry names that would leave the folder
// (absolute, or with "..") are refused and reported. Returns an empty string on success.
std::string ExtractPack(const CPackReader& pack, const std::string& folder);

} // namespace ORX
