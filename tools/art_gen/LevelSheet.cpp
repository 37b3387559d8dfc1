#include "LevelSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Paint.h"

namespace art {
namespace {

constexpr int kGridColumns = 31; // half-tile cells of the level grid
constexpr int kGridRows = 19;
constexpr int kLevelsInPack = 20;

struct SheetTile {
    int x, y, floor, type, suit;
};

struct SheetLevel {
    std::string name;
    std::vector<SheetTile> tiles;
    int floors = 0;
    int gold = 0;
};

bool ReadSheetLevel(const std::string& path, SheetLevel& level) {
    pugi::xml_document document;
    if (!document.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments))
        return false;
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_comment) {
            std::string text = node.value();
            text = text.substr(0, text.find(" ("));
            text.erase(0, text.find_first_not_of(' '));
            level.name = text;
            break;
        }
    for (pugi::xml_node object : document.child("tiles").children("object")) {
        const SheetTile tile{object.attribute("x").as_int(), object.attribute("y").as_int(),
                             object.attribute("floor").as_int(), object.attribute("type").as_int(),
                             object.attribute("suit").as_int()};
        level.tiles.push_back(tile);
        level.floors = std::max(level.floors, tile.floor + 1);
        level.gold += tile.type == 3 ? 1 : 0;
    }
    // Painter's order: lower floors first; on a floor the game draws right to left, top to bottom
    // so that each tile's raised edge falls on its neighbour.
    std::stable_sort(level.tiles.begin(), level.tiles.end(), [](const SheetTile& a, const SheetTile& b) {
        if (a.floor != b.floor)
            return a.floor < b.floor;
        if (a.x != b.x)
            return a.x > b.x;
        return a.y < b.y;
    });
    return !level.tiles.empty();
}

// Floor colours from warm ivory at the bottom to cool blue and violet at the top, so that the
// depth of a stack reads at a glance on a small picture.
Rgb FloorColour(int floor) {
    static const unsigned colours[] = {0xEDE3CF, 0xC9E2A8, 0x9FD3D8, 0x9CB4EC, 0xC6A0E8, 0xEE9FC0, 0xF3B27A};
    return Hex(colours[std::min(floor, int(std::size(colours)) - 1)]);
}

void DrawLevel(cairo_t* cr, const SheetLevel& level, const std::string& caption, double left, double top, double cell) {
    cairo_rectangle(cr, left, top, kGridColumns * cell + 12, kGridRows * cell + 34);
    SetColor(cr, Hex(0x2E4A3A));
    cairo_fill(cr);
    const double raise = cell * 0.42; // each floor is drawn up and left of the one below
    const double ox = left + 6 + raise * 2, oy = top + 24 + raise * 2;
    for (const SheetTile& tile : level.tiles) {
        const double x = ox + tile.x * cell - tile.floor * raise;
        const double y = oy + tile.y * cell - tile.floor * raise;
        const double size = cell * 2 - 1;
        const Rgb face = tile.type == 3 ? Hex(0xF2C230) : FloorColour(tile.floor);
        cairo_rectangle(cr, x + 1.5, y + 1.5, size, size); // the tile's side
        SetColor(cr, Darker(face, 0.55));
        cairo_fill(cr);
        cairo_rectangle(cr, x, y, size, size);
        SetColor(cr, face);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColor(cr, Hex(0x30261C));
        cairo_stroke(cr);
        if (tile.suit > 43) {
            cairo_arc(cr, x + size / 2, y + size / 2, cell * 0.4, 0, 6.2832);
            SetColor(cr, Hex(0xC02828));
            cairo_fill(cr);
        }
    }
    TextCentered(cr, caption, left + (kGridColumns * cell + 12) / 2, top + 11, 13, "DejaVu Sans", true, Hex(0xFFF1C8));
}

} // namespace

bool WriteLevelSheet(const std::string& levelsFolder, const std::string& outPng, int pack) {
    const int firstPack = pack > 0 ? pack : 1;
    int lastPack = pack;
    if (pack == 0)
        while (std::filesystem::exists(levelsFolder + "/" + std::to_string(lastPack + 1)))
            ++lastPack;
    if (lastPack < firstPack) {
        std::fprintf(stderr, "art_gen: no level packs under %s\n", levelsFolder.c_str());
        return false;
    }
    const double cell = pack > 0 ? 9 : 7;
    const int columns = pack > 0 ? 5 : 10;
    const double cellW = kGridColumns * cell + 20, cellH = kGridRows * cell + 42;
    const int rowsPerPack = (kLevelsInPack + columns - 1) / columns;
    const int rows = rowsPerPack * (lastPack - firstPack + 1);
    Canvas sheet(int(columns * cellW + 10), int(rows * cellH + 10));
    cairo_t* cr = sheet.cr();
    cairo_rectangle(cr, 0, 0, sheet.width(), sheet.height());
    SetColor(cr, Hex(0x1C140E));
    cairo_fill(cr);
    bool ok = true;
    for (int p = firstPack; p <= lastPack; ++p)
        for (int l = 1; l <= kLevelsInPack; ++l) {
            const std::string path = levelsFolder + "/" + std::to_string(p) + "/" + std::to_string(l) + ".xml";
            SheetLevel level;
            if (!ReadSheetLevel(path, level)) {
                std::fprintf(stderr, "art_gen: cannot read level %s\n", path.c_str());
                ok = false;
                continue;
            }
            const int index = (p - firstPack) * rowsPerPack * columns + (l - 1);
            const std::string caption = std::to_string(p) + "-" + std::to_string(l) + " " + level.name + "  " +
                                        std::to_string(level.tiles.size()) + "t " + std::to_string(level.floors) +
                                        "f " + std::to_string(level.gold) + "g";
            DrawLevel(cr, level, caption, 5 + (index % columns) * cellW, 5 + (index / columns) * cellH, cell);
        }
    return sheet.SavePng(outPng) && ok;
}

} // namespace art
