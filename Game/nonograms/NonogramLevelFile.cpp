#include "nonograms/NonogramLevelFile.h"

#include "core/XmlValues.h"

#include <pugixml.hpp>


namespace {

// Far beyond any playable picture; a damaged size must not exhaust memory.
constexpr int kMaxSide = 500;

} // namespace

bool ReadLevelFile(const pugi::xml_document& document, const SNonogramBalance& balance, SNonogramLevel& level) {
    level.startLives = balance.startLives;
    level.backColor = balance.backColor;

    pugi::xml_node cells = document.child("cells");
    level.width = ORX::vesper::ui::AttrInt(cells, "width", 0);
    level.height = ORX::vesper::ui::AttrInt(cells, "height", 0);
    const bool usable = cells && level.width >= 0 && level.height >= 0 && level.width <= kMaxSide &&
                        level.height <= kMaxSide;
    if (!usable)
        level.width = level.height = 0;
    level.solution.assign(level.width, std::vector<int>(level.height, -1));
    level.background.assign(level.width, std::vector<int>(level.height, -1));

    level.palette.clear();
    for (pugi::xml_node color : document.child("colors").children("color"))
        level.palette.push_back(ORX::vesper::ui::AttrInt(color, "color_id", 0));

    const int paletteSize = int(level.palette.size());
    for (pugi::xml_node cell : cells.children("cell")) {
        const int x = ORX::vesper::ui::AttrInt(cell, "x", 0);
        const int y = ORX::vesper::ui::AttrInt(cell, "y", 0);
        const int index = ORX::vesper::ui::AttrInt(cell, "color", 0);
        if (level.Contains(x, y) && index >= 0 && index < paletteSize)
            level.solution[x][y] = level.palette[index];
    }

    for (pugi::xml_node cell : document.child("back_cells").children("cell")) {
        const int x = ORX::vesper::ui::AttrInt(cell, "x", 0);
        const int y = ORX::vesper::ui::AttrInt(cell, "y", 0);
        if (level.Contains(x, y))
            level.background[x][y] = ORX::vesper::ui::AttrInt(cell, "color", 0);
    }

    // Painted cells show their own colour; only empty ones keep a background tint.
    for (int x = 0; x < level.width; ++x)
        for (int y = 0; y < level.height; ++y) {
            if (level.solution[x][y] != -1)
                level.background[x][y] = -1;
            else if (level.backColor != -1)
                level.background[x][y] = level.backColor;
        }
    return usable;
}
