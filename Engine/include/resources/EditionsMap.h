#pragma once

#include <map>
#include <string>

namespace ORX {

class CResourcesManager;

// Lets one build swap individual files per edition: "edition.xml" names the edition and
// editions folder/<edition>/resources_map.xml maps requested names to the names to read.
class CEditionsMap {
public:
    // Read once at start-up, before the pack is opened, so both files come from the loose folder.
    void Load(CResourcesManager& resources, const std::string& editionFile, const std::string& editionsFolder);

    // A copy: a reference could outlive a temporary name passed in.
    std::string Resolve(const std::string& name) const;
    const std::string& Edition() const { return m_edition; }

    void Set(const std::string& path, const std::string& realPath) { m_map[path] = realPath; }

private:
    std::map<std::string, std::string> m_map;
    std::string m_edition = "desktop_paid";
    std::string m_folder;
};

} // namespace ORX
