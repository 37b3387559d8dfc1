#pragma once

#include "core/Types.h"

#include <vector>

namespace pugi {
class xml_document;
}

// colors.xml: every <color color="..."/> child of the root element, in order, so a colour id
// is the position of its entry. A missing or unreadable value is opaque white.
std::vector<ORX::Color> ReadColorTable(const pugi::xml_document& document);
