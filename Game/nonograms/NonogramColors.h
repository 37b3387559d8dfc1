#pragma once

#include "application/Types.h"

#include <optional>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

// "#AARRGGBB" or four decimal numbers "a r g b"; nothing for any other form.
std::optional<ORX::Color> ParseColorString(std::string_view text);

// colors.xml: every <color color="..."/> child of the root element, in order, so a colour id
// is the position of its entry. A missing or unreadable value is opaque white.
std::vector<ORX::Color> ReadColorTable(const pugi::xml_document& document);
