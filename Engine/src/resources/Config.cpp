#include "resources/Config.h"

#include "core/XmlValues.h"
#include "resources/ResourcesManager.h"

#include <cstdlib>
#include <cstring>

namespace ORX {

bool CConfig::Load(CResourcesManager& resources, const std::string& fileName) {
    m_fileName = fileName;
    auto file = resources.GetXML(fileName);
    if (file)
        LoadFromDocument(file->Document());
    else
        LoadFromDocument(pugi::xml_document{});
    if (file && file->Document().child("elements")) {
        m_loadError.clear();
        return true;
    }
    if (file && !file->LoadError().empty())
        m_loadError = file->LoadError();
    else if (file && file->Document().document_element())
        m_loadError = "no <elements> list in it";
    else
        m_loadError = "no such file";
    return false;
}

void CConfig::LoadFromDocument(const pugi::xml_document& document) {
    m_ints.clear();
    m_floats.clear();
    m_bools.clear();
    m_strings.clear();
    OverlayDocument(document);
}

void CConfig::OverlayDocument(const pugi::xml_document& document) {
    pugi::xml_node root = document.child("elements");
    for (pugi::xml_node element : root.children("element")) {
        const char* id = element.attribute("id").as_string();
        const char* type = element.attribute("type").as_string();
        const char* value = element.attribute("value").as_string();
        if (std::strcmp(type, "int") == 0)
            m_ints[id] = vesper::ui::ParseInt(value);
        else if (std::strcmp(type, "float") == 0)
            m_floats[id] = float(std::atof(value));
        else if (std::strcmp(type, "bool") == 0)
            m_bools[id] = std::strcmp(value, "true") == 0; // exactly "true"; "True" and "1" are false
        else if (std::strcmp(type, "string") == 0)
            m_strings[id] = value;
    }
}

} // namespace ORX
