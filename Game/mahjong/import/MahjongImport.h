#pragma once

#include "mahjong/LevelFile.h"
#include "mahjong/import/LayoutFormats.h"

#include <string>

// A layout judged for play: the level (tiles in the editor's file order, gold tiles, pair
// distance and step goals), or the reason it was refused.
struct SMahjongImport {
    bool ok = false;
    std::string reason;
    CLevelData level;
    std::string title;
    std::string author;
};

// At most a full set: the builder deals faces from one.
inline constexpr int kImportMaxTiles = 144;
// Deals per mode the builder must make without falling back to a random deal.
inline constexpr int kImportDeals = 8;

// Accepts a layout only when it has an even number of tiles (2 to 144), none overlapping
// another on its floor, faces (from our own export) that pair up, and all of them fit the 31 x 19 x 20 grid (moved to its corner when the
// file's own origin lies elsewhere). Gold tiles are chosen by the level tools' rule unless the
// file marks them; the builder must then deal it in normal and relaxed mode without a random
// fallback, and the tester measures the step goals when the file gives none.
SMahjongImport ImportMahjong(const SImportedLayout& layout);

// A file as the player hands it over: ".map" (or text starting with '<') is read as a GNOME
// map, anything else as a KMahjongg layout, then judged as above. A layout without a title is
// named after the file.
SMahjongImport ImportMahjongFile(const std::string& fileName, const std::string& bytes);
