// Marks pair crosswise (1 with 4, 2 with 5, 3 with 6), so each pair is two halves of one idea:
// yin and yang, sun and moon, mountain and water. Each lies on a lacquer medallion.
#include <cmath>

#include "Paint.h"
#include "TileArt.h"

namespace art {
namespace {

void Medallion(cairo_t* cr, double cx, double cy, bool highContrast) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 30, 0, 2 * M_PI);
    if (highContrast) {
        SetColor(cr, Hex(0xFFFFFF));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x101010));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {
        FillRadial(cr, cx - 8, cy - 10, 36, Hex(0xF9EFD6), Hex(0xE4D2A8));
        cairo_arc(cr, cx, cy, 30, 0, 2 * M_PI);
        SetColor(cr, Hex(0xB3322F));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 26, 0, 2 * M_PI);
        SetColor(cr, Hex(0xD4A537));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void YinYang(cairo_t* cr, double cx, double cy, bool yang, Rgb ink) {
    // One fish of the pair: yin dark with a light eye, yang the same fish turned half round.
    const double r = 21;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (yang)
        cairo_rotate(cr, M_PI);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, -M_PI / 2, M_PI / 2);
    cairo_arc(cr, 0, r / 2, r / 2, M_PI / 2, 3 * M_PI / 2);
    cairo_arc_negative(cr, 0, -r / 2, r / 2, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
    SetColor(cr, ink);
    cairo_fill(cr);
    cairo_arc(cr, 0, -r / 2, r * 0.17, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    SetColor(cr, ink, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Sun(cairo_t* cr, double cx, double cy, Rgb color) {
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_move_to(cr, cx + std::cos(a) * 13, cy + std::sin(a) * 13);
        cairo_line_to(cr, cx + std::cos(a) * 22, cy + std::sin(a) * 22);
    }
    SetColor(cr, color);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Moon(cairo_t* cr, double cx, double cy, Rgb color) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 19, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx + 9, cy - 6, 16, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Mountain(cairo_t* cr, double cx, double cy, Rgb color) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 22, cy + 14);
    cairo_line_to(cr, cx - 6, cy - 16);
    cairo_line_to(cr, cx + 2, cy - 2);
    cairo_line_to(cr, cx + 9, cy - 10);
    cairo_line_to(cr, cx + 22, cy + 14);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 6, cy - 16);
    cairo_line_to(cr, cx - 10, cy - 8);
    cairo_line_to(cr, cx - 2, cy - 8);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
}

void Waves(cairo_t* cr, double cx, double cy, Rgb color) {
    cairo_new_path(cr);
    for (int row = -1; row <= 1; ++row) {
        const double y = cy + row * 11;
        cairo_move_to(cr, cx - 21, y);
        for (int i = 0; i < 3; ++i) {
            const double x = cx - 21 + i * 14;
            cairo_curve_to(cr, x + 3.5, y - 7, x + 10.5, y - 7, x + 14, y);
        }
    }
    SetColor(cr, color);
    cairo_set_line_width(cr, 3.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

} // namespace

void DrawMark(cairo_t* cr, int mark, bool highContrast, double cx, double cy) {
    cairo_save(cr);
    Medallion(cr, cx, cy, highContrast);
    const Rgb ink = highContrast ? Hex(0x101010) : Hex(0x1C2A3A);
    switch (mark) {
    case 1: YinYang(cr, cx, cy, false, ink); break;
    case 4: YinYang(cr, cx, cy, true, highContrast ? ink : Hex(0xB3322F)); break;
    case 2: Sun(cr, cx, cy, highContrast ? ink : Hex(0xD9731A)); break;
    case 5: Moon(cr, cx, cy, highContrast ? ink : Hex(0x2C5AA0)); break;
    case 3: Mountain(cr, cx, cy, highContrast ? ink : Hex(0x1E7A4C)); break;
    default: Waves(cr, cx, cy, highContrast ? ink : Hex(0x1F5FA8)); break;
    }
    cairo_restore(cr);
}

} // namespace art
