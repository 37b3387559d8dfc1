#pragma once

#include "resources/FileSystem.h"

#include <cerrno>
#include <map>
#include <string>

// Passes every call to a real file system and counts the whole-file writes per path, so a test
// can tell how often the store really wrote a profile. It can also make every write fail with an
// error (a read-only or full disk), or let only the first N writes and removals through, as a
// process killed after N steps would.
class CountingFileSystem final : public ORX::IFileSystem {
public:
    explicit CountingFileSystem(ORX::IFileSystem& real) : m_real(real) {}

    int Writes(const std::string& path) const {
        auto found = m_writes.find(path);
        return found == m_writes.end() ? 0 : found->second;
    }
    int TotalWrites() const {
        int total = 0;
        for (const auto& [path, count] : m_writes)
            total += count;
        return total;
    }
    void ResetCounts() { m_writes.clear(); }

    // 0 lets writes through; an errno value makes each of them fail with it.
    void FailWrites(int error) { m_failure = error; }
    // Only the next `steps` writes and removals reach the disk; -1: all of them.
    void CutAfter(int steps) { m_stepsLeft = steps; }
    bool WasCut() const { return m_stepsLeft == 0 && m_cutSeen; }

    bool WriteAbsolute(const std::string& path, const void* bytes, std::size_t length) override {
        ++m_writes[path];
        if (m_failure != 0) {
            errno = m_failure;
            return false;
        }
        if (!TakeStep())
            return false;
        return m_real.WriteAbsolute(path, bytes, length);
    }

    void Init() override { m_real.Init(); }
    bool CreateDir(const std::string& path) override { return m_real.CreateDir(path); }
    std::string GetWorkingDir() override { return m_real.GetWorkingDir(); }
    bool SetWorkingDir(const std::string& path) override { return m_real.SetWorkingDir(path); }
    bool IsDirectoryPath(const std::string& path) override { return m_real.IsDirectoryPath(path); }
    bool HasDirectory(const std::string& name) override { return m_real.HasDirectory(name); }
    std::string GetAppDataDir() override { return m_real.GetAppDataDir(); }
    std::string GetExePath() override { return m_real.GetExePath(); }
    std::vector<std::string> ListFiles(const std::string& folder) override { return m_real.ListFiles(folder); }
    ORX::FileData LoadFile(const std::string& name) override { return m_real.LoadFile(name); }
    std::FILE* OpenAbsolute(const std::string& path, const char* mode) override {
        return m_real.OpenAbsolute(path, mode);
    }
    std::FILE* OpenRelative(const std::string& name, const char* mode) override {
        return m_real.OpenRelative(name, mode);
    }
    bool WriteResource(const std::string& name, const void* bytes, std::size_t length) override {
        return m_real.WriteResource(name, bytes, length);
    }
    bool RemoveFile(const std::string& path) override { return TakeStep() && m_real.RemoveFile(path); }
    bool HasFile(const std::string& name) override { return m_real.HasFile(name); }
    bool CopyResourceFile(const std::string& name, const std::string& destination) override {
        return m_real.CopyResourceFile(name, destination);
    }
    std::string BuildSaveFolder(const std::string& company, const std::string& product,
                                const std::string& publisher) override {
        return m_real.BuildSaveFolder(company, product, publisher);
    }

private:
    bool TakeStep() {
        if (m_stepsLeft < 0)
            return true;
        if (m_stepsLeft == 0) {
            m_cutSeen = true;
            errno = EIO;
            return false;
        }
        --m_stepsLeft;
        return true;
    }

    ORX::IFileSystem& m_real;
    std::map<std::string, int> m_writes;
    int m_failure = 0;
    int m_stepsLeft = -1;
    bool m_cutSeen = false;
};
