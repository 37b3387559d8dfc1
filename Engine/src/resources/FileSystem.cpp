#include "resources/FileSystem.h"

#include "platform/Platform.h"
#include "resources/BuiltinFiles.h"
#include "resources/EditionsMap.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ORX {
namespace {

FileData ReadWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    FileData result;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long length = std::ftell(file);
        if (length >= 0 && length <= long(UINT32_MAX) && std::fseek(file, 0, SEEK_SET) == 0) {
            result = FileData::Allocate(std::uint32_t(length));
            if (std::fread(result.data.get(), 1, result.size, file) != result.size)
                result = FileData{};
        }
    }
    std::fclose(file);
    return result;
}

bool WriteAll(int fd, const void* bytes, std::size_t length) {
    const auto* p = static_cast<const char*>(bytes);
    while (length > 0) {
        ssize_t written = write(fd, p, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        p += written;
        length -= std::size_t(written);
    }
    return true;
}

} // namespace

CFileSystem::CFileSystem(std::string resourceRoot, const CEditionsMap& editions)
    : m_root(std::move(resourceRoot)), m_editions(editions) {
    if (!m_root.empty() && m_root.back() != '/')
        m_root += '/';
}

void CFileSystem::Init() {
    const std::string packName = m_editions.Resolve("game.pack");
    if (!m_pack.Open(m_root + "../" + packName))
        m_pack.Open(packName); // no pack anywhere is fine: everything comes from the folder
}

bool CFileSystem::CreateDir(const std::string& absolutePath) { return mkdir(absolutePath.c_str(), 0755) == 0; }

std::string CFileSystem::GetWorkingDir() {
    std::error_code ec;
    return fs::current_path(ec).string();
}

bool CFileSystem::SetWorkingDir(const std::string& path) { return chdir(path.c_str()) == 0; }

bool CFileSystem::IsDirectoryPath(const std::string& absolutePath) {
    struct stat info {};
    return stat(absolutePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CFileSystem::HasDirectory(const std::string& name) {
    auto listed = m_pack.Directories().find(name);
    if (listed != m_pack.Directories().end() && !listed->second.empty())
        return true;
    return IsDirectoryPath(m_root + name);
}

std::string CFileSystem::GetAppDataDir() { return ApplicationDataFolder(); }

std::string CFileSystem::GetExePath() { return ExecutablePath(); }

std::vector<std::string> CFileSystem::ListFiles(const std::string& folderName) {
    auto listed = m_pack.Directories().find(folderName);
    if (listed != m_pack.Directories().end() && !listed->second.empty())
        return listed->second;
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(m_root + folderName, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order on Linux is arbitrary; sorted names make every run the same.
    std::sort(names.begin(), names.end());
    return names;
}

FileData CFileSystem::LoadFile(const std::string& name) {
    if (IsBuiltinFileName(name)) {
        std::size_t size = 0;
        const std::uint8_t* bytes = BuiltinFile(name, size);
        if (!bytes)
            return {};
        FileData copy = FileData::Allocate(std::uint32_t(size));
        std::copy(bytes, bytes + size, copy.data.get());
        return copy;
    }
    const std::string resolved = m_editions.Resolve(name);
    if (m_pack.Has(resolved)) {
        FileData packed = m_pack.Read(resolved);
        if (!packed.failed)
            return packed;
    }
    return ReadWholeFile(m_root + resolved);
}

std::FILE* CFileSystem::OpenAbsolute(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::FILE* CFileSystem::OpenRelative(const std::string& name, const char* mode) {
    return std::fopen(name.c_str(), mode);
}

bool CFileSystem::WriteAbsolute(const std::string& path, const void* bytes, std::size_t length) {
    const std::string temporary = path + ".tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes, length) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        // Make the rename itself durable.
        std::string folder = fs::path(path).parent_path().string();
        int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        return true;
    }
    const int error = errno; // the caller reports why, not the clean-up's outcome
    unlink(temporary.c_str());
    errno = error;
    return false;
}

bool CFileSystem::WriteResource(const std::string& name, const void* bytes, std::size_t length) {
    return WriteAbsolute(m_root + name, bytes, length);
}

bool CFileSystem::RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool CFileSystem::HasFile(const std::string& name) {
    if (std::size_t size = 0; IsBuiltinFileName(name))
        return BuiltinFile(name, size) != nullptr;
    const std::string resolved = m_editions.Resolve(name);
    if (m_pack.Has(resolved))
        return true;
    return access((m_root + resolved).c_str(), R_OK) == 0 && !IsDirectoryPath(m_root + resolved);
}

bool CFileSystem::CopyResourceFile(const std::string& name, const std::string& destination) {
    FileData source = ReadWholeFile(m_root + m_editions.Resolve(name));
    return !source.failed && WriteAbsolute(destination, source.data.get(), source.size);
}

std::string CFileSystem::BuildSaveFolder(const std::string& company, const std::string& product,
                                         const std::string& publisher) {
    std::string folder = GetAppDataDir();
    std::error_code ec;
    fs::create_directories(folder, ec); // a fresh account may not have ~/.local/share yet
    for (const std::string* level : {&publisher, &company, &product}) {
        if (level == &publisher && publisher.empty())
            continue;
        folder += "/" + *level;
        CreateDir(folder); // an existing folder is left as it is
    }
    return folder + "/";
}

} // namespace ORX
