#pragma once
#include <cairo.h>

#include <string>

namespace art {

// Writes one complete tile set (faces 1-43, marks 1-6, bodies and overlays) into `folder`.
// Set 1 is the classic set, set 2 the large-symbol high-contrast set.
bool WriteTileSet(int set, const std::string& folder);

// Face pictures, drawn centred on (cx, cy) into the face area of a tile.
void DrawClassicFace(cairo_t* cr, int suit, double cx, double cy);
void DrawContrastFace(cairo_t* cr, int suit, double cx, double cy);
void DrawMark(cairo_t* cr, int mark, bool highContrast, double cx, double cy);

// Body looks of a tile, also used by the editor pictures.
enum class BoneLook { kSilver, kGold, kNormal };
void DrawBone(cairo_t* cr, double x, double y, BoneLook look);

} // namespace art
