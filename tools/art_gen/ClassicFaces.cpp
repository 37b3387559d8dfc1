// The classic face set: dots, bamboo, characters, winds, dragons, seasons, flowers and face 43.
// Suits 1-9 dots, 10-18 bamboo, 19-27 characters, 28-31 winds (E S W N), 32-34 dragons
// (red, green, white), 35-38 seasons, 39-42 flowers, 43 the fortune tile.
#include <cmath>
#include <string>
#include <vector>

#include "Paint.h"
#include "TileArt.h"

namespace art {
namespace {

constexpr const char* kCjk = "WenQuanYi Micro Hei";
constexpr const char* kSerif = "DejaVu Serif";

// Ink, blue, green and red are shared by the dots, sticks, glyphs and index numbers, so changing
// one value recolours several suits at once.
const Rgb kInk = Hex(0x1C2A3A);
const Rgb kBlue = Hex(0x1F5FA8);
const Rgb kGreen = Hex(0x1E7A4C);
const Rgb kRed = Hex(0xB8322A);

// Positions stored by Dots and Bamboo are absolute: their add lambdas have already added the tile
// centre to the offset.
struct Pt {
    double x, y;
};

// Built back to front from filled circles whose radii are fractions of r, so each fill hides the
// middle of the one before it and the whole coin scales with r.
void Dot(cairo_t* cr, double x, double y, double r, Rgb color) {
    // Coin-like dot: outer ring, inner ring, centre, with a small highlight.
    cairo_new_path(cr);
    // The shadow goes first, shifted slightly right and down, so the opaque coin painted next
    // leaves only a thin crescent of it showing.
    cairo_arc(cr, x + 0.8, y + 1.0, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0x000000), 0.18);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    FillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, Lighter(color, 0.25), Darker(color, 0.2));
    // Painting cream out to 0.68 r leaves the coloured rim visible between 0.68 r and r; the 0.45
    // r disc then leaves a cream ring inside that rim.
    cairo_arc(cr, x, y, r * 0.68, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFBF5E6));
    cairo_fill(cr);
    cairo_arc(cr, x, y, r * 0.45, 0, 2 * M_PI);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r * 0.16, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFBF5E6));
    cairo_fill(cr);
    // Eight cream beads, 45 degrees apart, sit at 0.84 r, the middle of the rim. For r = 10 the
    // rim is 3.2 wide and each bead is 1.4 across.
    if (r > 8) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_arc(cr, x + std::cos(a) * r * 0.84, y + std::sin(a) * r * 0.84, r * 0.07, 0, 2 * M_PI);
            SetColor(cr, Hex(0xFBF5E6));
            cairo_fill(cr);
        }
    }
}

// Each case picks one radius and queues centre offsets. Drawing waits until after the switch, so a
// single r applies to every dot of the tile. Offsets have y growing downwards, so negative y is
// the upper half.
void Dots(cairo_t* cr, int n, double cx, double cy) {
    std::vector<std::pair<Pt, Rgb>> d;
    double r = 10;
    auto add = [&](double x, double y, Rgb c) { d.push_back({{cx + x, cy + y}, c}); };
    switch (n) {
    case 1:
        r = 25;
        add(0, 0, kRed);
        break;
    case 2:
        r = 14;
        add(0, -18, kBlue);
        add(0, 18, kGreen);
        break;
    case 3:
        r = 11.5;
        add(-17, -26, kBlue);
        add(0, 0, kRed);
        add(17, 26, kGreen);
        break;
    case 4:
        r = 12;
        add(-14, -16, kBlue);
        add(14, -16, kGreen);
        add(-14, 16, kGreen);
        add(14, 16, kBlue);
        break;
    case 5:
        r = 10.5;
        add(-16, -22, kBlue);
        add(16, -22, kGreen);
        add(0, 0, kRed);
        add(-16, 22, kGreen);
        add(16, 22, kBlue);
        break;
    case 6:
        r = 10;
        add(-13, -26, kGreen);
        add(13, -26, kGreen);
        for (int i = 0; i < 2; ++i) {
            add(-13, 4 + i * 22, kRed);
            add(13, 4 + i * 22, kRed);
        }
        break;
    case 7:
        // The green diagonal steps by (15, 8), a distance of exactly 17, which is twice this
        // radius. The three dots therefore just touch, and a larger r would make them overlap.
        r = 8.5;
        add(-15, -28, kGreen);
        add(0, -20, kGreen);
        add(15, -12, kGreen);
        for (int i = 0; i < 2; ++i) {
            add(-12, 10 + i * 20, kRed);
            add(12, 10 + i * 20, kRed);
        }
        break;
    case 8:
        // Rows are 20 apart and a dot is 17 across, so 3 units separate neighbours in a column.
        r = 8.5;
        for (int i = 0; i < 4; ++i) {
            add(-12, -30 + i * 20, kBlue);
            add(12, -30 + i * 20, kBlue);
        }
        break;
    // Nine is drawn here as a 3 by 3 grid with columns 20 and rows 26 apart, coloured by row:
    // blue, red, green from the top.
    default:
        r = 8.5;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                add((col - 1) * 20, (row - 1) * 26, row == 0 ? kBlue : row == 1 ? kRed : kGreen);
        break;
    }
    for (auto& [p, c] : d)
        Dot(cr, p.x, p.y, r, c);
}

// x and y are the centre of the stick, not a corner, which lets Bamboo rotate a stick about its
// own middle by translating there and drawing at 0, 0.
void Stick(cairo_t* cr, double x, double y, double h, Rgb color, double w = 7) {
    // One bamboo stick with rounded ends, a highlight and three nodes.
    cairo_new_path(cr);
    RoundedRect(cr, x - w / 2 + 0.8, y - h / 2 + 1, w, h, w / 2);
    SetColor(cr, Hex(0x000000), 0.18);
    cairo_fill(cr);
    RoundedRect(cr, x - w / 2, y - h / 2, w, h, w / 2);
    // The gradient runs across the width with its bright stop at 0.35, placing the highlight left
    // of centre and darkening both edges. Its coordinates follow the current transform, so the
    // shading turns with a rotated stick.
    cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    const Rgb l = Lighter(color, 0.35), dk = Darker(color, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, dk.r, dk.g, dk.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dk.r, dk.g, dk.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so dropping ours here does not
    // invalidate the source; leaving it out would leak one pattern per stick.
    cairo_pattern_destroy(p);
    // Nodes fall at the middle and at 0.41 h either side. For h = 28 that is about 11.5 from the
    // centre, inside the ends at 14. Each line overhangs the stick by 0.5 so the joint stands out.
    for (double t : {-0.5, 0.0, 0.5}) {
        const double ny = y + t * h * 0.82;
        cairo_move_to(cr, x - w / 2 - 0.5, ny);
        cairo_line_to(cr, x + w / 2 + 0.5, ny);
        SetColor(cr, Darker(color, 0.45));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

// One bamboo is a separate picture that returns early. The other counts queue upright sticks,
// choose a common length and draw them, and eight then adds its slanted sticks in a second pass.
void Bamboo(cairo_t* cr, int n, double cx, double cy) {
    if (n == 1) {
        // The sparrow on a bamboo branch, the classic "one bamboo".
        Stick(cr, cx - 14, cy + 8, 62, kGreen, 6);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 4, cy - 2);
        cairo_curve_to(cr, cx + 14, cy - 26, cx + 30, cy - 10, cx + 20, cy + 8);
        cairo_curve_to(cr, cx + 14, cy + 20, cx - 2, cy + 16, cx - 4, cy - 2);
        FillVertical(cr, cy - 20, cy + 18, Hex(0xD9423A), Hex(0x8E1F1A));
        // Painted after the body, the tail overlaps it; the wing, beak and eye follow in the same
        // back-to-front order, so moving a step changes what is hidden.
        cairo_move_to(cr, cx - 4, cy + 2);
        cairo_line_to(cr, cx - 22, cy + 26);
        cairo_line_to(cr, cx - 8, cy + 20);
        cairo_line_to(cr, cx - 14, cy + 34);
        cairo_line_to(cr, cx + 4, cy + 14);
        cairo_close_path(cr);
        SetColor(cr, kBlue);
        cairo_fill(cr);
        cairo_move_to(cr, cx + 6, cy - 6);
        cairo_curve_to(cr, cx + 14, cy - 2, cx + 18, cy + 6, cx + 12, cy + 12);
        cairo_curve_to(cr, cx + 6, cy + 8, cx + 4, cy + 2, cx + 6, cy - 6);
        SetColor(cr, kGreen);
        cairo_fill(cr);
        cairo_move_to(cr, cx + 20, cy - 16);
        cairo_line_to(cr, cx + 30, cy - 14);
        // Only two sides of the beak are drawn, because cairo_fill closes an open subpath itself.
        cairo_line_to(cr, cx + 22, cy - 10);
        SetColor(cr, Hex(0xE0A020));
        cairo_fill(cr);
        cairo_arc(cr, cx + 16, cy - 14, 2.6, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
        // The pupil is shifted 0.4 to the right of the eye white, so the bird looks towards its
        // beak.
        cairo_arc(cr, cx + 16.4, cy - 14, 1.4, 0, 2 * M_PI);
        SetColor(cr, kInk);
        cairo_fill(cr);
        return;
    }
    const double h = 24;
    std::vector<std::pair<Pt, Rgb>> s;
    auto add = [&](double x, double y, Rgb c) { s.push_back({{cx + x, cy + y}, c}); };
    switch (n) {
    case 2:
        add(0, -16, kBlue);
        add(0, 16, kGreen);
        break;
    case 3:
        add(0, -16, kBlue);
        add(-11, 16, kGreen);
        add(11, 16, kGreen);
        break;
    case 4:
        add(-11, -16, kBlue);
        add(11, -16, kGreen);
        add(-11, 16, kGreen);
        add(11, 16, kBlue);
        break;
    case 5:
        add(-17, -16, kGreen);
        add(17, -16, kBlue);
        add(0, 0, kRed);
        add(-17, 16, kBlue);
        add(17, 16, kGreen);
        break;
    case 6:
        for (int i = -1; i <= 1; ++i) {
            add(i * 15, -16, kGreen);
            add(i * 15, 16, kBlue);
        }
        break;
    case 7:
        add(0, -28, kRed);
        for (int i = -1; i <= 1; ++i) {
            add(i * 15, 0, kGreen);
            add(i * 15, 28, kGreen);
        }
        break;
    // Only the four outer posts are queued here; the four leaning sticks that complete the eight
    // are drawn after the common loop.
    case 8:
        for (int i = 0; i < 2; ++i) {
            const double y = i == 0 ? -16 : 16;
            add(-20, y, kGreen);
            add(20, y, kGreen);
        }
        break;
    default:
        for (int row = -1; row <= 1; ++row)
            for (int col = -1; col <= 1; ++col)
                add(col * 15, row * 28, col == 0 ? kRed : row == 0 ? kBlue : kGreen);
        break;
    }
    // Length depends on the row spacing. Two-row layouts have rows 32 apart and use 28, leaving a
    // gap of 4; the three-row layouts, seven and nine, have rows 28 apart and use 22, leaving 6.
    const double stickH = (n == 7 || n == 9) ? 22 : h + 4;
    for (auto& [p, c] : s)
        Stick(cr, p.x, p.y, stickH, c);
    if (n == 8) {
        // Eight bamboo: the two middle pairs lean into an M and a W.
        for (int i = 0; i < 2; ++i) {
            const double y = cy + (i == 0 ? -16 : 16);
            for (int k = 0; k < 2; ++k) {
                // Saving and restoring around each stick keeps the translations and rotations from
                // accumulating.
                cairo_save(cr);
                cairo_translate(cr, cx + (k == 0 ? -7 : 7), y);
                // A positive angle turns clockwise on screen. In the upper row the left stick gets
                // +0.35 and the right one -0.35, so their tops lean together; the lower row
                // reverses both signs and the feet lean together. At length 26 each end shifts by
                // about 4.5 from its centre at 7.
                cairo_rotate(cr, (k == 0 ? 1 : -1) * (i == 0 ? 0.35 : -0.35));
                Stick(cr, 0, 0, h + 2, kBlue);
                cairo_restore(cr);
            }
        }
    }
}

// Indexed by n - 1, so Characters requires n from 1 to 9.
const char* kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

// The offset is measured from the tile centre, so the index lands in the same upper-left spot
// whatever the face shows.
void CornerIndex(cairo_t* cr, const std::string& text, double cx, double cy, Rgb color) {
    TextCentered(cr, text, cx - 26, cy - 36, 14, "DejaVu Sans", true, color);
}

void Characters(cairo_t* cr, int n, double cx, double cy) {
    TextCentered(cr, kNumerals[n - 1], cx + 2, cy - 16, 36, kCjk, true, kInk);
    TextCentered(cr, "萬", cx, cy + 21, 34, kCjk, false, kRed);
}

// k selects from two parallel arrays, whose order must match the suit numbering. Suit 30, for
// example, arrives as k = 2 and gives 西 with the index W.
void Wind(cairo_t* cr, int k, double cx, double cy) {
    static const char* glyph[] = {"東", "南", "西", "北"};
    static const char* latin[] = {"E", "S", "W", "N"};
    TextCentered(cr, glyph[k], cx, cy + 4, 46, kCjk, true, kInk);
    CornerIndex(cr, latin[k], cx, cy, kBlue);
}

void Dragon(cairo_t* cr, int k, double cx, double cy) {
    if (k == 0) {
        TextCentered(cr, "中", cx, cy, 50, kCjk, true, kRed);
    } else if (k == 1) {
        TextCentered(cr, "發", cx, cy, 46, kCjk, true, kGreen);
    } else {
        // White dragon: a blue double frame with notched corners.
        cairo_new_path(cr);
        RoundedRect(cr, cx - 24, cy - 36, 48, 72, 4);
        SetColor(cr, kBlue);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        // The inner frame lies 8 inside the outer one on every side; after both line widths, about
        // 4.75 of clear space remains. No colour is set again because the blue source survives the
        // first stroke.
        RoundedRect(cr, cx - 16, cy - 28, 32, 56, 2);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        // Five bars, 5 high at a pitch of 11, run from cy - 24 to cy + 25 and so stay within the
        // inner frame, which ends at 28 either side.
        for (int i = 0; i < 5; ++i) {
            cairo_rectangle(cr, cx - 3, cy - 24 + i * 11, 6, 5);
            SetColor(cr, kBlue, 0.75);
            cairo_fill(cr);
        }
    }
}

// Each petal is drawn pointing straight up from the origin and turned into place, so rot = 0 puts
// the first one at the top. Later petals overlap earlier ones. The width value places curve
// control points: the real half-width is about two thirds of it, roughly 6 for a width of 9.
void Petals(cairo_t* cr, double cx, double cy, int count, double len, double width, Rgb color, double rot) {
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rot + i * 2 * M_PI / count);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, width, -len * 0.35, width * 0.8, -len, 0, -len);
        cairo_curve_to(cr, -width * 0.8, -len, -width, -len * 0.35, 0, 0);
        // The gradient is set while the rotation is still active, so its -len to 0 range refers to
        // the petal's own tip and base.
        FillVertical(cr, -len, 0, Lighter(color, 0.3), color);
        cairo_restore(cr);
    }
}

// x and y are the base of the leaf. Angle 0 points right and negative angles turn upwards, so
// -1.57 stands upright. The leaf is about 0.3 len across at its widest.
void Leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb color) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.25, len * 0.8, -len * 0.15, len, 0);
    cairo_curve_to(cr, len * 0.8, len * 0.15, len * 0.3, len * 0.25, 0, 0);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Small picture for seasons and flowers, in the upper part of the face.
void SeasonPicture(cairo_t* cr, int k, double cx, double cy) {
    switch (k) {
    case 0: // spring: plum blossom
        Petals(cr, cx, cy, 5, 15, 9, Hex(0xE86A8C), 0);
        cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF6C342));
        cairo_fill(cr);
        break;
    case 1: // summer: sun
        // All twelve rays go into one path and are stroked together. Their round caps reach in to
        // about 9.7, and the disc of radius 10 drawn afterwards covers those ends.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            cairo_move_to(cr, cx + std::cos(a) * 11, cy + std::sin(a) * 11);
            cairo_line_to(cr, cx + std::cos(a) * 18, cy + std::sin(a) * 18);
        }
        SetColor(cr, Hex(0xE8891C));
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
        FillRadial(cr, cx - 3, cy - 3, 12, Hex(0xFFE27A), Hex(0xE8891C));
        break;
    case 2: // autumn: maple leaves
        // Five leaves fan out from one shared base point: the three long ones point upwards and
        // the two shorter ones, drawn last, lie nearly flat to the sides.
        Leaf(cr, cx, cy + 4, 18, -2.3, Hex(0xC8461E));
        Leaf(cr, cx, cy + 4, 18, -1.57, Hex(0xD9622A));
        Leaf(cr, cx, cy + 4, 18, -0.8, Hex(0xC8461E));
        Leaf(cr, cx, cy + 4, 13, -3.0, Hex(0xE08A2A));
        Leaf(cr, cx, cy + 4, 13, -0.1, Hex(0xE08A2A));
        break;
    default: // winter: snowflake
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            const double ex = cx + std::cos(a) * 17, ey = cy + std::sin(a) * 17;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, ex, ey);
            const double mx = cx + std::cos(a) * 10, my = cy + std::sin(a) * 10;
            // Two barbs leave each spoke 10 units out, about 40 degrees to either side. They reach
            // roughly 14.6 along the spoke, short of its tip at 17.
            for (double s : {-0.7, 0.7}) {
                cairo_move_to(cr, mx, my);
                cairo_line_to(cr, mx + std::cos(a + s) * 6, my + std::sin(a + s) * 6);
            }
        }
        SetColor(cr, Hex(0x2C78C8));
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        break;
    }
}

void FlowerPicture(cairo_t* cr, int k, double cx, double cy) {
    switch (k) {
    case 0: // plum
        // A long brown leaf serves as the twig, running from lower left to about (cx + 10, cy -
        // 3). It must come before the blossoms so that they sit on top of it.
        Leaf(cr, cx - 18, cy + 16, 34, -0.6, Hex(0x5A3A22));
        Petals(cr, cx + 2, cy - 2, 5, 12, 8, Hex(0xD23C5A), 0.3);
        Petals(cr, cx - 12, cy + 10, 5, 8, 6, Hex(0xE86A8C), 0);
        cairo_arc(cr, cx + 2, cy - 2, 3, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF6C342));
        cairo_fill(cr);
        break;
    case 1: // orchid
        Petals(cr, cx, cy, 3, 17, 7, Hex(0x8E5CC2), -0.0);
        // Two petals at 2.1 radians lie about 120 and 300 degrees round: one covers a petal of the
        // outer three, the other falls between two of them.
        Petals(cr, cx, cy, 2, 12, 6, Hex(0xB58AE0), 2.1);
        cairo_arc(cr, cx, cy, 3.5, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF0E060));
        cairo_fill(cr);
        break;
    case 2: // chrysanthemum
        Petals(cr, cx, cy, 16, 17, 3.5, Hex(0xE9A91E), 0);
        Petals(cr, cx, cy, 12, 11, 3, Hex(0xF6D04A), 0.13);
        cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
        SetColor(cr, Hex(0xA0601A));
        cairo_fill(cr);
        break;
    default: // bamboo
        Stick(cr, cx - 6, cy + 2, 38, kGreen, 5);
        Leaf(cr, cx - 4, cy - 6, 20, -0.5, Hex(0x2E9A5A));
        Leaf(cr, cx - 4, cy - 6, 18, -1.2, Hex(0x1E7A4C));
        Leaf(cr, cx - 6, cy + 8, 18, 0.3, Hex(0x2E9A5A));
        break;
    }
}

// k runs from 0 to 3 within its own group, so the number shown restarts at 1 for each: suit 37
// gives k = 2 and a 3, and so does suit 41.
void SeasonOrFlower(cairo_t* cr, bool flower, int k, double cx, double cy) {
    static const char* seasons[] = {"春", "夏", "秋", "冬"};
    static const char* flowers[] = {"梅", "蘭", "菊", "竹"};
    // A tinted cartouche ties the four of a group together: seasons sky blue, flowers rose.
    cairo_new_path(cr);
    RoundedRect(cr, cx - 29, cy - 40, 58, 50, 8);
    FillVertical(cr, cy - 40, cy + 10, flower ? Hex(0xFBE3E6) : Hex(0xE2EEF8), flower ? Hex(0xF2C8CF) : Hex(0xC9DDF0));
    // The outline is built again because filling consumed the first path.
    RoundedRect(cr, cx - 29, cy - 40, 58, 50, 8);
    SetColor(cr, flower ? Hex(0xB8325A) : Hex(0x2C68A8), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The cartouche spans cy - 40 to cy + 10, so cy - 15 is its exact middle. The pictures have 25
    // units above and below; the sun, the widest season, uses about 19.
    if (flower)
        FlowerPicture(cr, k, cx, cy - 15);
    else
        SeasonPicture(cr, k, cx, cy - 15);
    TextCentered(cr, flower ? flowers[k] : seasons[k], cx - 5, cy + 26, 24, kCjk, false, kInk);
    TextCentered(cr, std::to_string(k + 1), cx + 20, cy + 30, 13, kSerif, true, flower ? kRed : kBlue);
}

void Fortune(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 27, 0, 2 * M_PI);
    FillRadial(cr, cx - 6, cy - 8, 32, Hex(0xD8403A), Hex(0x7E1414));
    cairo_arc(cr, cx, cy, 24, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF2C95C));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextCentered(cr, "福", cx, cy + 1, 32, kCjk, true, Hex(0xFFD86A));
    // The stars sit on the diagonals of a 33 by 38 ellipse, giving offsets of about 23.3 and 26.9.
    // That is some 35.6 from the centre, outside the medallion's radius of 27.
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        Star(cr, cx + std::cos(a) * 33, cy + std::sin(a) * 38, 5, 2, 4);
        SetColor(cr, Hex(0xD9A020));
        cairo_fill(cr);
    }
}

} // namespace

// Each test after the first checks only an upper bound and relies on the earlier ones having
// failed, so the branches must stay in ascending order. Suits are expected to start at 1, and
// anything above 42 draws the fortune tile.
void DrawClassicFace(cairo_t* cr, int suit, double cx, double cy) {
    // The helpers change source colour, line width and line cap without resetting them; this save
    // and the final restore keep those changes from reaching the caller.
    cairo_save(cr);
    if (suit >= 1 && suit <= 9) {
        Dots(cr, suit, cx, cy);
        // The single large dot carries no corner index; every other dot tile does.
        if (suit > 1)
            CornerIndex(cr, std::to_string(suit), cx, cy, kBlue);
    } else if (suit <= 18) {
        // Subtracting 9 turns the suit into a count, so suit 13 becomes four bamboo. The sticks
        // sit 2 units lower than the tile centre, while the index keeps the unshifted one.
        Bamboo(cr, suit - 9, cx, cy + 2);
        CornerIndex(cr, std::to_string(suit - 9), cx, cy, kGreen);
    } else if (suit <= 27) {
        Characters(cr, suit - 18, cx, cy);
        CornerIndex(cr, std::to_string(suit - 18), cx, cy, kRed);
    } else if (suit <= 31) {
        Wind(cr, suit - 28, cx, cy);
    } else if (suit <= 34) {
        Dragon(cr, suit - 32, cx, cy);
    } else if (suit <= 38) {
        SeasonOrFlower(cr, false, suit - 35, cx, cy);
    } else if (suit <= 42) {
        SeasonOrFlower(cr, true, suit - 39, cx, cy);
    } else {
        Fortune(cr, cx, cy);
    }
    cairo_restore(cr);
}

} // namespace art
