#include "sound/SoundList.h"

#include <set>

namespace ORX {

bool ParseSoundFlag(const char* text) {
    switch (text ? text[0] : '\0') {
    case '1':
    case 't':
    case 'T':
    case 'y':
    case 'Y': return true;
    default: return false;
    }
}

std::vector<SoundDefinition> ParseSoundList(const pugi::xml_document& document) {
    std::vector<SoundDefinition> list;
    std::set<std::string> seen;
    for (pugi::xml_node node : document.document_element().children("sound")) {
        SoundDefinition definition;
        definition.name = node.attribute("name").as_string();
        if (!seen.insert(definition.name).second)
            continue; // the first definition of a name wins
        definition.path = node.attribute("path").as_string();
        definition.volume = node.attribute("volume").as_float(1.0f);
        definition.streamed = ParseSoundFlag(node.attribute("streamed").value());
        definition.looped = ParseSoundFlag(node.attribute("looped").value());
        definition.group = node.attribute("group").as_string();
        list.push_back(std::move(definition));
    }
    return list;
}

} // namespace ORX
