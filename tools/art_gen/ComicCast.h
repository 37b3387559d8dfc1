#pragma once
// The comics' recurring characters and props, drawn with cairo at any size so the same figure
// can stand small in a landscape or fill a close-up.
#include "Paint.h"

namespace art::comic {

enum class Face { kSmile, kSurprised, kClosed, kDetermined };

// Mei, the keeper of the Mahjong tea house. (x, y) is between her feet, height in pixels;
// arm angles in degrees from hanging straight down (positive swings the arm forward and up).
struct MeiPose {
    double leftArm = 10, rightArm = 10;
    double lean = 0; // degrees, positive leans right
    Face face = Face::kSmile;
    bool kneel = false;
    bool flip = false; // facing left instead of right
    bool bothArmsFront = false; // holding something before her: neither arm behind the jacket
};
void Mei(cairo_t* cr, double x, double y, double height, const MeiPose& pose);

// Pim, the painter cat of the Nonograms album, sitting. (x, y) under the body; brush angle in
// degrees of the raised paw (negative: no brush).
struct PimPose {
    double brush = -1;
    Face face = Face::kSmile;
    bool asleep = false;
    bool flip = false;
};
void Pim(cairo_t* cr, double x, double y, double height, const PimPose& pose);

// A Mahjong tile seen from the front: ivory face, jade back edge, one of a few simple faces.
void Tile(cairo_t* cr, double cx, double cy, double width, double angleDegrees, int face);

// The tea house standing on the ground line at groundY; lanterns hang from the eaves.
void TeaHouse(cairo_t* cr, double cx, double groundY, double width, bool lit, int lanterns);

// A hanging paper lantern whose cord starts at (x, top).
void HangingLantern(cairo_t* cr, double x, double top, double cord, double size, bool lit);

void Firework(cairo_t* cr, double cx, double cy, double radius, Rgb color);

// A picture of the album: `rows` strings, '.' empty, digits index `palette`. Modes: full colour,
// only the clue numbers round an empty grid, or coloured up to `filled` cells.
enum class GridMode { kColour, kClues, kPartial };
void GridPicture(cairo_t* cr, double x, double y, double cell, const char* const* rows, int rowCount,
                 const Rgb* palette, GridMode mode, int filled = 0);

} // namespace art::comic
