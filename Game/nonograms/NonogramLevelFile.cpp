#include "nonograms/NonogramLevelFile.h"

#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace {

// Far beyond any playable picture; a damaged size must not exhaust memory.
constexpr int kMaxSide = 500;

// -1 outside the grid, so a record whose grids are short of its size still writes.
int At(const std::vector<std::vector<int>>& grid, int x, int y) {
    return x < int(grid.size()) && y < int(grid[x].size()) ? grid[x][y] : -1;
}

} // namespace

bool ReadLevelFile(const pugi::xml_document& document, const SNonogramBalance& balance, SNonogramLevel& level) {
    level.startLives = balance.startLives;
    level.backColor = balance.backColor;

    pugi::xml_node cells = document.child("cells");
    level.width = ORX::vesper::ui::AttrInt(cells, "width", 0);
    level.height = ORX::vesper::ui::AttrInt(cells, "height", 0);
    const bool usable =
        cells && level.width >= 0 && level.height >= 0 && level.width <= kMaxSide && level.height <= kMaxSide;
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

std::string WriteLevelFile(const SNonogramLevel& level) {
    pugi::xml_document document;
    pugi::xml_node cells = document.append_child("cells");
    cells.append_attribute("width") = level.width;
    cells.append_attribute("height") = level.height;
    pugi::xml_node colors = document.append_child("colors");
    for (int colorId : level.palette)
        colors.append_child("color").append_attribute("color_id") = colorId;

    pugi::xml_node backCells = document.append_child("back_cells");
    auto addCell = [](pugi::xml_node parent, int x, int y, int color) {
        pugi::xml_node cell = parent.append_child("cell");
        cell.append_attribute("x") = x;
        cell.append_attribute("y") = y;
        cell.append_attribute("color") = color;
    };
    // Rows top to bottom, as the picture reads.
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            const int colorId = At(level.solution, x, y);
            if (colorId != -1) {
                const auto index = std::find(level.palette.begin(), level.palette.end(), colorId);
                if (index != level.palette.end())
                    addCell(cells, x, y, int(index - level.palette.begin()));
            } else if (const int back = At(level.background, x, y); back != -1) {
                addCell(backCells, x, y, back);
            }
        }
    if (!backCells.first_child())
        document.remove_child(backCells);

    std::ostringstream out;
    document.save(out, "  ");
    return out.str();
}

int LivesForSize(int width, int height) {
    constexpr int kBase = 3, kFreeCells = 250, kCellsPerLife = 150;
    const int cells = std::max(0, width) * std::max(0, height);
    return kBase + std::max(0, cells - kFreeCells) / kCellsPerLife;
}
