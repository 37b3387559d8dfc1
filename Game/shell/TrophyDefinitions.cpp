#include "shell/TrophyDefinitions.h"

#include "core/Log.h"
#include "resources/FileSystem.h"

#include <pugixml.hpp>

std::vector<TrophyRecord> ParseTrophyDefinitions(const pugi::xml_document& document) {
    std::vector<TrophyRecord> trophies;
    for (pugi::xml_node node : document.first_child().children("trophy")) {
        TrophyRecord trophy;
        trophy.id = node.attribute("id").as_string();
        trophy.need = node.attribute("need").as_int(0); // pugixml also reads "0x" hexadecimal
        trophies.push_back(std::move(trophy));
    }
    return trophies;
}

std::vector<TrophyRecord> LoadTrophyDefinitions(ORX::IFileSystem& files, const std::string& name) {
    ORX::FileData data = files.LoadFile(name);
    if (data.failed) {
        ORX::Log().Error("Trophy definitions \"" + name + "\" not found; no trophies exist.");
        return {};
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(data.data.get(), data.size);
    if (!parsed) {
        ORX::Log().Error("Trophy definitions \"" + name + "\" are broken: " + parsed.description());
        return {};
    }
    return ParseTrophyDefinitions(document);
}
