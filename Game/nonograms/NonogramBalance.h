#pragma once

#include "nonograms/NonogramLevel.h"

namespace pugi {
class xml_document;
}

// Finds packs/<any id="pack">/<any id="level"> in balance.xml. Ids are matched as exact text,
// so "01" is not pack 1; a missing entry gives 0 lives and no background colour.
SNonogramBalance ReadLevelBalance(const pugi::xml_document& balance, int pack, int level);
