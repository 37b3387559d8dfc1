#pragma once

#include "core/Types.h"

#include <string>
#include <vector>

// The data of one nonogram level as the play field holds it. Grids are column-major:
// cells[x][y], y = 0 at the top. Every cell value is a colour id, -1 for none.
struct SNonogramLevel {
    int pack = 0;
    int level = 0;
    int width = 0;
    int height = 0;
    std::vector<std::vector<int>> solution;   // colour id of the picture, -1 for an empty cell
    std::vector<std::vector<int>> background; // tint shown on an empty cell after the win, -1 for none
    std::vector<int> palette;                 // colour ids in the level's own order
    int startLives = 0;
    int backColor = -1;
    std::vector<ORX::Color> colorTable;
    std::string title; // an imported level's own title; shipped levels are named by their key

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // A colour id the table does not know (damaged data) shows as opaque white.
    ORX::Color ColorOf(int colorId) const {
        return colorId >= 0 && colorId < int(colorTable.size()) ? colorTable[colorId] : 0xFFFFFFFFu;
    }
    bool operator==(const SNonogramLevel&) const = default;
};

// Lives and background colour of one level from balance.xml.
struct SNonogramBalance {
    int startLives = 0;
    int backColor = -1;
};
