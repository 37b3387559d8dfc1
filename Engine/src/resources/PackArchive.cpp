#include "resources/PackArchive.h"

#include "core/Console.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ORX {
namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

// The stored name carries one extra character; drop it, then turn backslashes into slashes.
std::string FixStoredName(const char* field) {
    std::size_t length = strnlen(field, pack::kNameField);
    if (length == 0 || length == pack::kNameField)
        return {};
    std::string name(field, length - 1);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// A pack entry name that stays inside the folder it is extracted to.
bool IsSafeRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    for (const auto& part : fs::path(name))
        if (part == "..")
            return false;
    return true;
}

// Writes the head and then every file's bytes to path. An empty file adds nothing (streaming
// an empty buffer would mark the output failed).
std::string WriteFileBodies(const std::string& path, const std::string& head, const std::string& folder,
                            const std::vector<std::string>& files) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return "cannot create " + path;
    out.write(head.data(), std::streamsize(head.size()));
    std::vector<char> buffer(1 << 16);
    for (const auto& name : files) {
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        if (!in)
            return "cannot open " + name;
        while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0)
            out.write(buffer.data(), in.gcount());
        if (in.bad() || !out)
            return "cannot copy " + name + " into the pack";
    }
    if (!out.flush())
        return "cannot write " + path;
    return {};
}

} // namespace

CPackReader::~CPackReader() {
    if (m_fd >= 0)
        close(m_fd);
}

bool CPackReader::ReadAt(std::uint64_t offset, void* out, std::size_t bytes) const {
    if (offset > m_fileSize || bytes > m_fileSize - offset)
        return false;
    auto* dst = static_cast<std::uint8_t*>(out);
    while (bytes > 0) {
        ssize_t got = pread(m_fd, dst, bytes, off_t(offset));
        if (got <= 0)
            return false;
        dst += got;
        offset += std::uint64_t(got);
        bytes -= std::size_t(got);
    }
    return true;
}

void CPackReader::Reject(const char* message) {
    ConsoleNotice(message);
    m_entries.clear();
    m_directories.clear();
}

bool CPackReader::Open(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    if (m_fd >= 0)
        close(m_fd);
    m_fd = fd;
    m_fileSize = std::uint64_t(info.st_size);
    m_entries.clear();
    m_directories.clear();

    std::uint8_t header[16] = {};
    char magic[9] = {};
    if (!ReadAt(0, magic, 8) || !std::strstr(magic, "ORXPACK")) {
        Reject("This is dont ORX Game Pack!");
        return true;
    }
    if (!ReadAt(0, header, sizeof header) || ReadU32(header + 8) != pack::kVersion) {
        Reject("Pack version isn't 1!");
        return true;
    }
    auto tableSize = std::int32_t(ReadU32(header + 12));
    if (tableSize < 0 || std::uint32_t(tableSize) % pack::kEntrySize != 0 ||
        std::uint64_t(tableSize) > m_fileSize - 16) {
        Reject(("Pack table size " + std::to_string(tableSize) +
                " is not a whole number of entries inside the file; the pack is ignored.")
                   .c_str());
        return true;
    }
    ReadTable(std::uint32_t(tableSize));
    ReadListing(16 + std::uint64_t(tableSize));
    return true;
}

void CPackReader::ReadTable(std::uint32_t tableSize) {
    std::uint8_t raw[pack::kEntrySize];
    for (std::uint32_t at = 0; at < tableSize; at += pack::kEntrySize) {
        if (!ReadAt(16 + std::uint64_t(at), raw, sizeof raw))
            break;
        std::string name = FixStoredName(reinterpret_cast<const char*>(raw));
        PackEntry entry{ReadU32(raw + pack::kNameField), ReadU32(raw + pack::kNameField + 4)};
        if (name.empty()) {
            ConsoleNotice("Pack entry " + std::to_string(at / pack::kEntrySize) + " has no usable name; skipped.");
            continue;
        }
        if (std::uint64_t(entry.offset) + entry.size > m_fileSize) {
            ConsoleNotice("Pack entry " + name + " reaches past the end of the pack; skipped.");
            continue;
        }
        m_entries[name] = entry; // a later entry with the same name replaces an earlier one
    }
}

void CPackReader::ReadListing(std::uint64_t listingOffset) {
    std::uint8_t sizeBytes[4];
    if (!ReadAt(listingOffset, sizeBytes, 4)) {
        ConsoleNotice("Pack listing is missing; folders are listed from disk only.");
        return;
    }
    std::uint32_t listingSize = ReadU32(sizeBytes);
    if (listingSize == 0)
        return;
    // Checked before anything is allocated: a damaged size must not ask for gigabytes.
    if (listingSize > m_fileSize - listingOffset - 4) {
        ConsoleNotice("Pack listing size " + std::to_string(listingSize) +
                      " reaches past the end of the pack; folders are listed from disk only.");
        return;
    }
    std::string text(listingSize, '\0');
    if (!ReadAt(listingOffset + 4, text.data(), listingSize)) {
        ConsoleNotice("Pack listing could not be read; folders are listed from disk only.");
        return;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) {
        ConsoleNotice("Pack listing is not readable XML; folders are listed from disk only.");
        return;
    }
    for (pugi::xml_node dir : doc.document_element().children("directory")) {
        auto& files = m_directories[dir.attribute("name").as_string()];
        for (pugi::xml_node file : dir.children("file")) {
            std::string fileName = file.attribute("name").as_string();
            std::replace(fileName.begin(), fileName.end(), '\\', '/');
            files.push_back(std::move(fileName));
        }
    }
}

FileData CPackReader::Read(const std::string& name) const {
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return {};
    FileData result = FileData::Allocate(it->second.size);
    if (!ReadAt(it->second.offset, result.data.get(), it->second.size)) {
        ConsoleNotice("Pack entry " + name + " could not be read.");
        return {};
    }
    return result;
}

std::string WritePackFromFolder(const std::string& folder, const std::string& packPath) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return "not a folder: " + folder;

    // Links are followed for their content, but entries are named by the path walked below the
    // folder: fs::relative would resolve a linked run folder to "../../../Resources/...".
    fs::path top(folder);
    if (!top.has_filename())
        top = top.parent_path(); // "Resources/" walks as "Resources"
    std::vector<std::string> files;
    std::map<std::string, std::vector<std::string>> directories;
    for (auto it = fs::recursive_directory_iterator(top, fs::directory_options::follow_directory_symlink, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string relative = it->path().lexically_relative(top).generic_string();
        std::string parent = fs::path(relative).parent_path().generic_string();
        if (!parent.empty())
            directories[parent].push_back(it->path().filename().string());
        if (it->is_directory(ec)) {
            directories[relative]; // an empty folder is still a folder
        } else if (it->is_regular_file(ec)) {
            if (relative.size() > pack::kMaxNameLength)
                return "name too long for a pack entry: " + relative;
            files.push_back(relative);
        }
    }
    if (ec)
        return "cannot walk " + folder + ": " + ec.message();
    std::sort(files.begin(), files.end());
    for (auto& [name, list] : directories)
        std::sort(list.begin(), list.end());

    pugi::xml_document listing;
    pugi::xml_node root = listing.append_child("listing");
    for (const auto& [name, list] : directories) {
        pugi::xml_node dir = root.append_child("directory");
        dir.append_attribute("name") = name.c_str();
        for (const auto& entry : list)
            dir.append_child("file").append_attribute("name") = entry.c_str();
    }
    struct StringWriter : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } listingText;
    listing.save(listingText, "", pugi::format_raw);

    const std::uint64_t tableSize = std::uint64_t(files.size()) * pack::kEntrySize;
    std::uint64_t offset = 20 + tableSize + listingText.text.size();
    std::string head(pack::kMagic, 8);
    PutU32(head, pack::kVersion);
    PutU32(head, std::uint32_t(tableSize));
    for (const auto& name : files) {
        std::uint64_t size = fs::file_size(fs::path(folder) / name, ec);
        if (ec || offset + size > 0xFFFFFFFFull)
            return "cannot store " + name + (ec ? ": " + ec.message() : ": the pack would pass 4 GiB");
        std::string field = name + pack::kNameFiller;
        field.resize(pack::kNameField, '\0');
        head += field;
        PutU32(head, std::uint32_t(size));
        PutU32(head, std::uint32_t(offset));
        offset += size;
    }
    PutU32(head, std::uint32_t(listingText.text.size()));
    head += listingText.text;

    const std::string temporary = packPath + ".tmp";
    std::string failure = WriteFileBodies(temporary, head, folder, files);
    if (failure.empty()) {
        fs::rename(temporary, packPath, ec);
        if (ec)
            failure = "cannot move the pack into place: " + ec.message();
    }
    if (!failure.empty())
        fs::remove(temporary, ec); // a failed build leaves nothing behind
    return failure;
}

std::string ExtractPack(const CPackReader& pack, const std::string& folder) {
    std::error_code ec;
    for (const auto& [name, entry] : pack.Entries()) {
        if (!IsSafeRelativeName(name))
            return "refusing to extract an entry outside the folder: " + name;
        FileData file = pack.Read(name);
        if (file.failed)
            return "cannot read entry " + name;
        fs::path target = fs::path(folder) / name;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data.get()), file.size);
        if (!out)
            return "cannot write " + target.string();
    }
    for (const auto& [name, list] : pack.Directories())
        if (IsSafeRelativeName(name))
            fs::create_directories(fs::path(folder) / name, ec);
    return {};
}

} // namespace ORX
