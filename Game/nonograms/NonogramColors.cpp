#include "nonograms/NonogramColors.h"

#include "core/XmlValues.h"

#include <pugixml.hpp>

namespace {

constexpr ORX::Color kOpaqueWhite = 0xFFFFFFFFu;

} // namespace

std::vector<ORX::Color> ReadColorTable(const pugi::xml_document& document) {
    std::vector<ORX::Color> table;
    for (pugi::xml_node entry : document.document_element().children("color"))
        table.push_back(ORX::vesper::ui::TryParseColor(entry.attribute("color").value()).value_or(kOpaqueWhite));
    return table;
}
