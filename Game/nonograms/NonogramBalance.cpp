#include "nonograms/NonogramBalance.h"

#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <string>

namespace {

pugi::xml_node ChildWithId(pugi::xml_node parent, int id) {
    const std::string wanted = std::to_string(id);
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && wanted == child.attribute("id").value())
            return child;
    return {};
}

} // namespace

SNonogramBalance ReadLevelBalance(const pugi::xml_document& balance, int pack, int level) {
    SNonogramBalance result;
    pugi::xml_node entry = ChildWithId(ChildWithId(balance.child("packs"), pack), level);
    result.startLives = ORX::vesper::ui::AttrInt(entry, "start_life", 0);
    if (pugi::xml_attribute back = entry.attribute("back_tiles_color_id"))
        result.backColor = ORX::vesper::ui::ParseInt(back.value());
    return result;
}
