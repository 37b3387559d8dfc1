#pragma once

#include "mahjong/LevelFile.h"

#include <string>
#include <vector>

// A Mahjong layout as another program's file gives it: tile anchors in half-tile cells (a tile
// covers its anchor and the cells right of and below it), floors from 0 at the table. They
// may lie outside our grid; the import judges that.
struct SImportedLayout {
    std::string title;
    std::string author;
    std::vector<CLevelObject> tiles; // type 1 and no face, unless our own export kept gold and faces
    // Our own export keeps goals and distance in comments; 0 when the file does not say.
    int distance = 0;
    int minStepTask = 0;
    int maxStepTask = 0;
};

// Readers stop past this many tiles instead of growing without end.
inline constexpr int kLayoutReadLimit = 100000;

// KMahjongg ".layout": the line "kmahjongg-layout-v1.0" (32 x 16 cells, 5 floors) or
// "kmahjongg-layout-v1.1" followed by "w<N>", "h<N>", "d<N>"; '#' starts a comment; then each
// floor from the table up as h rows of w characters, a tile drawn as "12" over "43" and '.'
// for an empty cell. Each reader returns false with the reason (without the file name).
bool ReadKmahjonggLayout(const std::string& text, SImportedLayout& layout, std::string& reason);

// GNOME Mahjongg ".map": <mahjongg> holding <map name="..."> elements (the first is read),
// each with <layer z="..."> groups (or a z on each element) of <tile x y>, <row left right y>,
// <column x top bottom> and <block left right top bottom>, tiles of a row, column or block two
// cells apart.
bool ReadGnomeMap(const std::string& text, SImportedLayout& layout, std::string& reason);

// A "kmahjongg-layout-v1.1" text of the level's tiles that ReadKmahjonggLayout reads back to
// the same tiles; its gold tiles, fixed faces, goals and distance ride along in comments.
std::string WriteKmahjonggLayout(const CLevelData& level, const std::string& title);
