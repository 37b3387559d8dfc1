#pragma once

#include "nonograms/NonogramLevel.h"

#include <string>

namespace pugi {
class xml_document;
}

// Fills size, palette, solution and background of a level from its level file, then applies
// the balance entry. Cells outside the grid and colours outside the palette are skipped; a
// later cell for the same place wins. A document without <cells>, or with a size no picture
// can have, gives a 0 x 0 level and returns false.
bool ReadLevelFile(const pugi::xml_document& document, const SNonogramBalance& balance, SNonogramLevel& level);

// The level file ReadLevelFile reads back to the same size, palette, solution and background.
// Lives and the back colour belong to balance.xml and are not written; a background cell under
// a painted one is dropped, as the reader drops it.
std::string WriteLevelFile(const SNonogramLevel& level);

// The lives of a picture, one rule for the whole library: three, and one more for every 150
// cells beyond 250, since a bigger picture gives more chances to slip.
int LivesForSize(int width, int height);
