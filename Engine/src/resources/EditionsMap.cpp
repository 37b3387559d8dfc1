#include "resources/EditionsMap.h"

#include "resources/Config.h"
#include "resources/ResourcesManager.h"

namespace ORX {

void CEditionsMap::Load(CResourcesManager& resources, const std::string& editionFile,
                        const std::string& editionsFolder) {
    CConfig edition;
    edition.Load(resources, editionFile);
    std::string name;
    edition.GetString("edition", name);
    m_edition = name.empty() ? "desktop_paid" : name;
    m_folder = editionsFolder;

    auto map = resources.GetXML(m_folder + "/" + m_edition + "/resources_map.xml");
    if (!map)
        return;
    for (pugi::xml_node entry : map->Document().document_element().children("resource"))
        m_map[entry.attribute("path").as_string()] = entry.attribute("real_path").as_string();
}

std::string CEditionsMap::Resolve(const std::string& name) const {
    auto found = m_map.find(name);
    return found == m_map.end() ? name : found->second;
}

} // namespace ORX
