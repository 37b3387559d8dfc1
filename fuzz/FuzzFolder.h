#pragma once

#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"

#include <memory>
#include <string>

namespace ORX::fuzz {

// A private temporary folder for the process, emptied for every input, with the file system
// and resource manager the readers are given in the game. Removed when the process ends.
class CFuzzFolder {
public:
    CFuzzFolder();
    ~CFuzzFolder();
    CFuzzFolder(const CFuzzFolder&) = delete;
    CFuzzFolder& operator=(const CFuzzFolder&) = delete;

    // The folder with a trailing "/".
    const std::string& Root() const { return m_root; }
    // Empties the folder and forgets every cached resource.
    void Clear();
    void Write(const std::string& relative, const std::string& bytes);

    CFileSystem& Files() { return *m_files; }
    CResourcesManager& Resources() { return *m_resources; }

private:
    std::string m_root;
    CEditionsMap m_editions;
    std::unique_ptr<CFileSystem> m_files;
    std::unique_ptr<CResourcesManager> m_resources;
};

// Log and console lines are dropped: a damaged input is reported on every run.
void SilenceLog();

} // namespace ORX::fuzz
