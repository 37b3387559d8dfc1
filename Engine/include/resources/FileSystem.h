#pragma once

#include "resources/FileData.h"
#include "resources/PackArchive.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ORX {

class CEditionsMap;

// The engine's only gate to files. Resource names are relative to the resource root with
// forward slashes; they pass through the editions map, then the pack, then the loose folder.
// Paths are UTF-8 throughout; absolute paths are used unchanged.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual void Init() = 0; // opens "game.pack" if there is one

    virtual bool CreateDir(const std::string& absolutePath) = 0;
    virtual std::string GetWorkingDir() = 0;
    virtual bool SetWorkingDir(const std::string& path) = 0;
    virtual bool IsDirectoryPath(const std::string& absolutePath) = 0;
    virtual bool HasDirectory(const std::string& name) = 0;
    virtual std::string GetAppDataDir() = 0;
    virtual std::string GetExePath() = 0;
    virtual std::vector<std::string> ListFiles(const std::string& folderName) = 0;
    virtual FileData LoadFile(const std::string& name) = 0;
    virtual std::FILE* OpenAbsolute(const std::string& path, const char* mode) = 0;
    virtual std::FILE* OpenRelative(const std::string& name, const char* mode) = 0;
    // Writes go to a temporary file in the same folder that is flushed to disk and renamed
    // over the target, so a crash leaves either the old file or the new one, never a mix.
    virtual bool WriteAbsolute(const std::string& path, const void* bytes, std::size_t length) = 0;
    virtual bool WriteResource(const std::string& name, const void* bytes, std::size_t length) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    virtual bool HasFile(const std::string& name) = 0;
    virtual bool CopyResourceFile(const std::string& name, const std::string& destination) = 0;

    // application data / [publisher /] company / product /, creating each level as needed.
    virtual std::string BuildSaveFolder(const std::string& company, const std::string& product,
                                        const std::string& publisher) = 0;
};

class CFileSystem final : public IFileSystem {
public:
    // resourceRoot ends with "/"; the editions map must outlive the file system.
    CFileSystem(std::string resourceRoot, const CEditionsMap& editions);

    void Init() override;
    bool CreateDir(const std::string& absolutePath) override;
    std::string GetWorkingDir() override;
    bool SetWorkingDir(const std::string& path) override;
    bool IsDirectoryPath(const std::string& absolutePath) override;
    bool HasDirectory(const std::string& name) override;
    std::string GetAppDataDir() override;
    std::string GetExePath() override;
    std::vector<std::string> ListFiles(const std::string& folderName) override;
    FileData LoadFile(const std::string& name) override;
    std::FILE* OpenAbsolute(const std::string& path, const char* mode) override;
    std::FILE* OpenRelative(const std::string& name, const char* mode) override;
    bool WriteAbsolute(const std::string& path, const void* bytes, std::size_t length) override;
    bool WriteResource(const std::string& name, const void* bytes, std::size_t length) override;
    bool RemoveFile(const std::string& path) override;
    bool HasFile(const std::string& name) override;
    bool CopyResourceFile(const std::string& name, const std::string& destination) override;
    std::string BuildSaveFolder(const std::string& company, const std::string& product,
                                const std::string& publisher) override;

    const std::string& ResourceRoot() const { return m_root; }
    const CPackReader& Pack() const { return m_pack; }

private:
    std::string m_root;
    const CEditionsMap& m_editions;
    CPackReader m_pack;
};

} // namespace ORX
