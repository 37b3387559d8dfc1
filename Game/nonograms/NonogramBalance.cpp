#include "nonograms/NonogramBalance.h"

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
    result.startLives = entry.attribute("start_life").as_int(0);
    if (pugi::xml_attribute back = entry.attribute("back_tiles_color_id"))
        result.backColor = back.as_int(0);
    return result;
}
