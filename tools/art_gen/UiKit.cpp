// The shared UI kit: buttons (four faces per folder), checkbox (five faces), slider parts,
// nine-slice panels, tabs, page dots, stars, hearts, arrows, curtain, hint meter, counters and
// the mouse cursor. Lacquer, jade and gold on dark wood; every piece carries a soft shadow.
#include <cmath>
#include <functional>
#include <string>

#include "Paint.h"
#include "Pictures.h"

namespace art {
namespace {

enum class Face { kNormal, kOver, kClicked, kDisabled };
const char* FaceFile(Face f) {
    switch (f) {
    case Face::kOver: return "over.png";
    case Face::kClicked: return "clicked.png";
    case Face::kDisabled: return "disabled.png";
    default: return "normal.png";
    }
}

struct Style {
    Rgb top, bottom, rim;
};
const Style kJade{Hex(0x4FC294), Hex(0x1F7A58), Hex(0xE8C464)};
const Style kRed{Hex(0xE0584C), Hex(0x9A1F22), Hex(0xE8C464)};
const Style kGold{Hex(0xFFE08A), Hex(0xC98E1E), Hex(0xFFF3C4)};
const Style kWood{Hex(0x8A5A3A), Hex(0x4A2A18), Hex(0xD9A537)};
const Style kGrey{Hex(0xB8B2A8), Hex(0x7C766E), Hex(0xCFC8BC)};

using IconFn = std::function<void(cairo_t*, double cx, double cy, double s)>;

// A pill or round button body in a canvas with room for its shadow.
void ButtonBody(cairo_t* cr, int w, int h, double radius, Style st, Face face, const Style* current = nullptr) {
    const double pad = 6;
    const double bx = pad, bw = w - 2 * pad, bh = h - 2 * pad - 3;
    const double press = face == Face::kClicked ? 2.5 : 0;
    const double by = pad + press;
    if (face == Face::kDisabled)
        st = current ? *current : kGrey;
    Rgb top = st.top, bottom = st.bottom;
    if (face == Face::kOver) {
        top = Lighter(top, 0.22);
        bottom = Lighter(bottom, 0.12);
    } else if (face == Face::kClicked) {
        top = Darker(top, 0.12);
        bottom = Darker(bottom, 0.1);
    }
    // Shadow below, smaller when pressed.
    SoftShadow(
        cr, w, h, [&](cairo_t* c) { RoundedRect(c, bx, by, bw, bh, radius); }, 0, face == Face::kClicked ? 1.5 : 3.5,
        face == Face::kClicked ? 2 : 4, Hex(0x000000), 0.55);
    // Rim (gold), then body.
    cairo_new_path(cr);
    RoundedRect(cr, bx, by, bw, bh, radius);
    FillVertical(cr, by, by + bh, Lighter(st.rim, 0.3), Darker(st.rim, 0.35));
    cairo_new_path(cr);
    RoundedRect(cr, bx + 2.5, by + 2.5, bw - 5, bh - 5, radius - 2.5);
    FillVertical(cr, by, by + bh, top, bottom);
    // Glossy upper half.
    cairo_save(cr);
    RoundedRect(cr, bx + 2.5, by + 2.5, bw - 5, bh - 5, radius - 2.5);
    cairo_clip(cr);
    cairo_new_path(cr);
    RoundedRect(cr, bx + 5, by + 4, bw - 10, (bh - 8) * 0.48, radius - 4);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, by + 4, 0, by + 4 + bh * 0.48);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, face == Face::kClicked ? 0.18 : 0.42);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    if (face == Face::kClicked) {
        // Pressed: a little inner shadow along the top edge.
        cairo_new_path(cr);
        RoundedRect(cr, bx + 2.5, by + 0.5, bw - 5, bh - 3, radius - 2.5);
        SetColor(cr, Hex(0x000000), 0.25);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    if (face == Face::kOver) {
        cairo_new_path(cr);
        RoundedRect(cr, bx + 1, by + 1, bw - 2, bh - 2, radius - 1);
        SetColor(cr, Hex(0xFFF6C8), 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// A choice among several (page dot, mode tab) is disabled while it is the current one, so its
// disabled face, given by `current`, must stand out rather than fade to grey.
bool WriteButton(const std::string& dir, int w, int h, double radius, Style st, const IconFn& icon = {},
                 const Style* current = nullptr) {
    EnsureFolder(dir);
    bool ok = true;
    for (Face f : {Face::kNormal, Face::kOver, Face::kClicked, Face::kDisabled}) {
        Canvas c(w, h);
        ButtonBody(c.cr(), w, h, radius, st, f, current);
        if (icon) {
            const double cy = (h - 3) / 2.0 + (f == Face::kClicked ? 2.5 : 0);
            // Icon with a dark engraved shadow, cream on coloured buttons.
            Canvas mask(w, h);
            cairo_set_source_rgb(mask.cr(), 0, 0, 0);
            icon(mask.cr(), w / 2.0, cy, h * 0.5);
            SetColor(c.cr(), Hex(0x000000), 0.35);
            cairo_mask_surface(c.cr(), mask.surface(), 0, 1.5);
            SetColor(c.cr(), f == Face::kDisabled ? Hex(0xE8E4DC) : Hex(0xFFF8E6));
            cairo_mask_surface(c.cr(), mask.surface(), 0, 0);
        }
        ok &= c.SavePng(dir + "/" + FaceFile(f));
    }
    return ok;
}

// Icons draw filled shapes in the current source colour (the mask canvas sets black).
void IconClose(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_width(cr, s * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double d = s * 0.3;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    cairo_stroke(cr);
}
void IconChevron(cairo_t* cr, double cx, double cy, double s, double dir) {
    cairo_set_line_width(cr, s * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - dir * s * 0.14, cy - s * 0.32);
    cairo_line_to(cr, cx + dir * s * 0.18, cy);
    cairo_line_to(cr, cx - dir * s * 0.14, cy + s * 0.32);
    cairo_stroke(cr);
}
void IconBack(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_width(cr, s * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx + s * 0.32, cy);
    cairo_line_to(cr, cx - s * 0.28, cy);
    cairo_move_to(cr, cx - s * 0.05, cy - s * 0.25);
    cairo_line_to(cr, cx - s * 0.3, cy);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.25);
    cairo_stroke(cr);
}
void IconMenu(cairo_t* cr, double cx, double cy, double s) {
    for (int i = -1; i <= 1; ++i)
        RoundedRect(cr, cx - s * 0.32, cy + i * s * 0.24 - s * 0.07, s * 0.64, s * 0.14, s * 0.07);
    cairo_fill(cr);
}
void IconGear(cairo_t* cr, double cx, double cy, double s) {
    Star(cr, cx, cy, s * 0.4, s * 0.3, 8);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, s * 0.32, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, cx, cy, s * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}
void IconBulb(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy - s * 0.08, s * 0.26, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.16, cy + s * 0.08);
    cairo_line_to(cr, cx + s * 0.16, cy + s * 0.08);
    cairo_line_to(cr, cx + s * 0.11, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.11, cy + s * 0.3);
    cairo_fill(cr);
    RoundedRect(cr, cx - s * 0.1, cy + s * 0.33, s * 0.2, s * 0.08, s * 0.03);
    cairo_fill(cr);
}
// The darkening toggle: a tile outline whose right half is shaded, unlike the hint's bulb.
void IconDarken(cairo_t* cr, double cx, double cy, double s) {
    const double w = s * 0.56, h = s * 0.72, r = s * 0.1;
    cairo_set_line_width(cr, s * 0.09);
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, r);
    cairo_stroke(cr);
    cairo_save(cr);
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, r);
    cairo_clip(cr);
    cairo_rectangle(cr, cx, cy - h / 2, w / 2, h);
    cairo_fill(cr);
    cairo_restore(cr);
}
void IconShuffle(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.2);
    cairo_curve_to(cr, cx, cy - s * 0.2, cx, cy + s * 0.2, cx + s * 0.25, cy + s * 0.2);
    cairo_move_to(cr, cx - s * 0.35, cy + s * 0.2);
    cairo_curve_to(cr, cx, cy + s * 0.2, cx, cy - s * 0.2, cx + s * 0.25, cy - s * 0.2);
    cairo_stroke(cr);
    for (double y : {-0.2, 0.2}) {
        cairo_move_to(cr, cx + s * 0.4, cy + y * s);
        cairo_line_to(cr, cx + s * 0.2, cy + y * s - s * 0.14);
        cairo_line_to(cr, cx + s * 0.2, cy + y * s + s * 0.14);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}
void IconUndo(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx + s * 0.02, cy + s * 0.04, s * 0.27, -M_PI * 0.95, M_PI * 0.6);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.06);
    cairo_line_to(cr, cx - s * 0.12, cy - s * 0.08);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.34);
    cairo_close_path(cr);
    cairo_fill(cr);
}
void IconPlay(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.2, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.32, cy);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.32);
    cairo_close_path(cr);
    cairo_fill(cr);
}
void IconPlusMinus(cairo_t* cr, double cx, double cy, double s, bool plus) {
    RoundedRect(cr, cx - s * 0.3, cy - s * 0.08, s * 0.6, s * 0.16, s * 0.05);
    if (plus)
        RoundedRect(cr, cx - s * 0.08, cy - s * 0.3, s * 0.16, s * 0.6, s * 0.05);
    cairo_fill(cr);
}
void IconSpeaker(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.36, cy - s * 0.12);
    cairo_line_to(cr, cx - s * 0.18, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.04, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.04, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.12);
    cairo_line_to(cr, cx - s * 0.36, cy + s * 0.12);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx + s * 0.06, cy, s * 0.18, -0.8, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, cx + s * 0.06, cy, s * 0.32, -0.8, 0.8);
    cairo_stroke(cr);
}
void IconNote(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx - s * 0.16, cy + s * 0.22, s * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.22, cy + s * 0.14, s * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.06, cy + s * 0.22);
    cairo_line_to(cr, cx - s * 0.06, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.14);
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.06, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.22);
    cairo_line_to(cr, cx - s * 0.06, cy - s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
}
void IconHome(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.38, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.26, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.26, cy + s * 0.32);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.32);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.26, cy - s * 0.02);
    cairo_line_to(cr, cx - s * 0.38, cy - s * 0.02);
    cairo_close_path(cr);
    cairo_fill(cr);
}
void IconRestart(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_width(cr, s * 0.13);
    cairo_arc(cr, cx, cy, s * 0.27, -M_PI * 0.3, M_PI * 1.45);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + s * 0.38, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.06, cy - s * 0.16);
    cairo_close_path(cr);
    cairo_fill(cr);
}
void IconTrophy(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.26, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.26, cy - s * 0.34);
    cairo_curve_to(cr, cx + s * 0.26, cy + s * 0.02, cx + s * 0.1, cy + s * 0.08, cx + s * 0.05, cy + s * 0.1);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.22);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.1);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.08, cx - s * 0.26, cy + s * 0.02, cx - s * 0.26, cy - s * 0.34);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.07);
    cairo_arc(cr, cx - s * 0.27, cy - s * 0.17, s * 0.11, M_PI * 0.5, M_PI * 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx + s * 0.27, cy - s * 0.17, s * 0.11, -M_PI * 0.5, M_PI * 0.5);
    cairo_stroke(cr);
}
void IconText(cairo_t* cr, double cx, double cy, double s, const char* t) {
    cairo_new_path(cr);
    TextPathCentered(cr, t, cx, cy, s * 0.72, "DejaVu Serif", true);
    cairo_fill(cr);
}

bool WriteButtons(const std::string& ui) {
    const std::string b = ui + "/buttons/";
    bool ok = true;
    // Text buttons: the label is a text widget laid over the face.
    ok &= WriteButton(b + "large_jade", 300, 84, 26, kJade);
    ok &= WriteButton(b + "large_red", 300, 84, 26, kRed);
    ok &= WriteButton(b + "large_gold", 300, 84, 26, kGold);
    ok &= WriteButton(b + "medium_jade", 220, 70, 22, kJade);
    ok &= WriteButton(b + "medium_red", 220, 70, 22, kRed);
    ok &= WriteButton(b + "medium_gold", 220, 70, 22, kGold);
    ok &= WriteButton(b + "medium_wood", 220, 70, 22, kWood);
    ok &= WriteButton(b + "small_jade", 150, 58, 18, kJade);
    ok &= WriteButton(b + "small_red", 150, 58, 18, kRed);
    ok &= WriteButton(b + "small_wood", 150, 58, 18, kWood);
    // Nine-slice button for any width (scale9 on).
    ok &= WriteButton(b + "wide_jade", 96, 70, 22, kJade);
    // Round icon buttons.
    struct Icon {
        const char* name;
        Style style;
        IconFn fn;
    };
    const Icon icons[] = {
        {"close", kRed, IconClose},
        {"back", kWood, IconBack},
        {"menu", kWood, IconMenu},
        {"options", kWood, IconGear},
        {"hint", kJade, IconBulb},
        {"darken", kJade, IconDarken},
        {"shuffle", kJade, IconShuffle},
        {"undo", kJade, IconUndo},
        {"play", kJade, IconPlay},
        {"next", kJade, [](cairo_t* c, double x, double y, double s) { IconChevron(c, x + s * 0.04, y, s, 1); }},
        {"prev", kJade, [](cairo_t* c, double x, double y, double s) { IconChevron(c, x - s * 0.04, y, s, -1); }},
        {"plus", kJade, [](cairo_t* c, double x, double y, double s) { IconPlusMinus(c, x, y, s, true); }},
        {"minus", kRed, [](cairo_t* c, double x, double y, double s) { IconPlusMinus(c, x, y, s, false); }},
        {"sound", kWood, IconSpeaker},
        {"music", kWood, IconNote},
        {"home", kWood, IconHome},
        {"restart", kWood, IconRestart},
        {"trophies", kGold, IconTrophy},
        {"help", kWood, [](cairo_t* c, double x, double y, double s) { IconText(c, x, y, s, "?"); }},
        {"info", kWood, [](cairo_t* c, double x, double y, double s) { IconText(c, x, y, s, "i"); }},
        {"ok", kJade,
         [](cairo_t* c, double x, double y, double s) {
             cairo_set_line_width(c, s * 0.18);
             cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
             cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
             cairo_move_to(c, x - s * 0.3, y);
             cairo_line_to(c, x - s * 0.08, y + s * 0.22);
             cairo_line_to(c, x + s * 0.32, y - s * 0.24);
             cairo_stroke(c);
         }},
    };
    for (const Icon& i : icons)
        ok &= WriteButton(b + i.name, 76, 79, 33, i.style, i.fn);
    // Page dots and mode tabs.
    ok &= WriteButton(b + "page", 40, 43, 14, kWood, {}, &kGold);
    ok &= WriteButton(ui + "/tabs/tab", 200, 64, 18, kWood, {}, &kGold);
    ok &= WriteButton(ui + "/tabs/tab_jade", 200, 64, 18, kJade, {}, &kGold);
    ok &= WriteButton(b + "arrow_left", 64, 84, 20, kGold,
                      [](cairo_t* c, double x, double y, double s) { IconChevron(c, x - 2, y, s * 1.1, -1); });
    ok &= WriteButton(b + "arrow_right", 64, 84, 20, kGold,
                      [](cairo_t* c, double x, double y, double s) { IconChevron(c, x + 2, y, s * 1.1, 1); });
    return ok;
}

bool WriteCheckbox(const std::string& ui) {
    const std::string dir = ui + "/checkbox/";
    EnsureFolder(dir);
    bool ok = true;
    const char* names[] = {"normal.png", "over.png", "clicked.png", "clicked_over.png", "disabled.png"};
    for (int k = 0; k < 5; ++k) {
        const bool checked = k == 2 || k == 3, over = k == 1 || k == 3, disabled = k == 4;
        const int s = 56;
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        SoftShadow(
            cr, s, s, [](cairo_t* g) { RoundedRect(g, 8, 8, 38, 38, 9); }, 0, 2.5, 3, Hex(0), 0.5);
        cairo_new_path(cr);
        RoundedRect(cr, 8, 8, 38, 38, 9);
        FillVertical(cr, 8, 46, disabled ? Hex(0xC8C2B8) : Hex(0xF2D27A), disabled ? Hex(0x8C867C) : Hex(0xA8740E));
        RoundedRect(cr, 11, 11, 32, 32, 7);
        FillVertical(cr, 11, 43, disabled ? Hex(0xD8D4CC) : Hex(0xD9CBB0), disabled ? Hex(0xEAE6DE) : Hex(0xFFFBF0));
        if (over) {
            RoundedRect(cr, 9, 9, 36, 36, 8);
            SetColor(cr, Hex(0xFFF3B0));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        if (checked) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            for (int pass = 0; pass < 2; ++pass) {
                cairo_move_to(cr, 17, 27 + (pass ? 0 : 1.5));
                cairo_line_to(cr, 25, 35 + (pass ? 0 : 1.5));
                cairo_line_to(cr, 41, 14 + (pass ? 0 : 1.5));
                SetColor(cr, pass ? (over ? Hex(0x2FA878) : Hex(0x1F7A58)) : Hex(0x000000), pass ? 1.0 : 0.3);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
        }
        ok &= c.SavePng(dir + names[k]);
    }
    return ok;
}

bool WriteSlider(const std::string& ui) {
    const std::string dir = ui + "/slider/";
    EnsureFolder(dir);
    bool ok = true;
    {
        // Track: a sunken groove. The fill sits at (6, 6) inside it.
        Canvas c(360, 32);
        cairo_t* cr = c.cr();
        RoundedRect(cr, 1, 2, 358, 28, 14);
        FillVertical(cr, 2, 30, Hex(0x2A160C), Hex(0x5A3A24));
        RoundedRect(cr, 1.5, 2.5, 357, 27, 13.5);
        SetColor(cr, Hex(0xD9A537), 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        RoundedRect(cr, 5, 5, 350, 20, 10);
        SetColor(cr, Hex(0x000000), 0.35);
        cairo_fill(cr);
        ok &= c.SavePng(dir + "base.png");
    }
    {
        Canvas c(348, 20);
        cairo_t* cr = c.cr();
        RoundedRect(cr, 0, 0, 348, 20, 10);
        FillVertical(cr, 0, 20, Hex(0x6FE0B0), Hex(0x1F7A58));
        RoundedRect(cr, 4, 2, 340, 7, 4);
        SetColor(cr, Hex(0xFFFFFF), 0.35);
        cairo_fill(cr);
        ok &= c.SavePng(dir + "fill.png");
    }
    ok &= WriteButton(dir + "knob", 48, 51, 20, kGold);
    // Hint meter: same idea, a gold fill.
    const std::string meter = ui + "/hint_meter/";
    EnsureFolder(meter);
    {
        Canvas c(200, 28);
        RoundedRect(c.cr(), 1, 1, 198, 26, 13);
        FillVertical(c.cr(), 1, 27, Hex(0x2A160C), Hex(0x5A3A24));
        RoundedRect(c.cr(), 1.5, 1.5, 197, 25, 12.5);
        SetColor(c.cr(), Hex(0xD9A537));
        cairo_set_line_width(c.cr(), 1.5);
        cairo_stroke(c.cr());
        ok &= c.SavePng(meter + "base.png");
    }
    {
        Canvas c(190, 18);
        RoundedRect(c.cr(), 0, 0, 190, 18, 9);
        FillVertical(c.cr(), 0, 18, Hex(0xFFE58A), Hex(0xD08A10));
        RoundedRect(c.cr(), 4, 2, 182, 6, 3);
        SetColor(c.cr(), Hex(0xFFFFFF), 0.45);
        cairo_fill(c.cr());
        ok &= c.SavePng(meter + "fill.png");
    }
    return ok;
}

// Nine-slice panel: corners are half the picture, so the ornament sits in the corners. The
// inside is one flat colour: the middle row and column are stretched over the whole panel, so a
// gradient or grain inside would show as lighter and darker rectangles at the corners.
void Panel(cairo_t* cr, int s, Rgb frameTop, Rgb frameBottom, Rgb inner, Rgb trim) {
    const double pad = 10;
    SoftShadow(
        cr, s, s, [&](cairo_t* g) { RoundedRect(g, pad, pad, s - 2 * pad, s - 2 * pad, 22); }, 0, 4, 7, Hex(0), 0.6);
    cairo_new_path(cr);
    RoundedRect(cr, pad, pad, s - 2 * pad, s - 2 * pad, 22);
    FillVertical(cr, pad, s - pad, frameTop, frameBottom);
    RoundedRect(cr, pad + 2, pad + 2, s - 2 * pad - 4, s - 2 * pad - 4, 20);
    SetColor(cr, trim);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const double in = pad + 12;
    RoundedRect(cr, in, in, s - 2 * in, s - 2 * in, 12);
    SetColor(cr, inner);
    cairo_fill(cr);
    RoundedRect(cr, in, in, s - 2 * in, s - 2 * in, 12);
    SetColor(cr, Darker(trim, 0.3), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Gold corner studs.
    for (double x : {pad + 11.0, s - pad - 11.0})
        for (double y : {pad + 11.0, s - pad - 11.0}) {
            cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
            FillRadial(cr, x - 1, y - 1, 5, Hex(0xFFF1B8), Hex(0xA8740E));
        }
}

bool WritePanels(const std::string& ui) {
    const std::string dir = ui + "/panels/";
    EnsureFolder(dir);
    bool ok = true;
    {
        Canvas c(128, 128);
        Panel(c.cr(), 128, Hex(0x7A2A22), Hex(0x4A1410), Hex(0xF6EBD2), Hex(0xE2B54E));
        ok &= c.SavePng(dir + "window.png");
    }
    {
        Canvas c(128, 128);
        Panel(c.cr(), 128, Hex(0x6A4A30), Hex(0x3A2216), Hex(0xF6EBD2), Hex(0xD9A537));
        ok &= c.SavePng(dir + "dialog.png");
    }
    {
        Canvas c(128, 128);
        Panel(c.cr(), 128, Hex(0x2F8F6C), Hex(0x145040), Hex(0x1A352D), Hex(0xE2B54E));
        ok &= c.SavePng(dir + "jade.png");
    }
    {
        // Soft paper card for the Nonograms screens.
        Canvas c(128, 128);
        Panel(c.cr(), 128, Hex(0xF4E6D0), Hex(0xE2CFB0), Hex(0xFCF7EC), Hex(0xC9A878));
        ok &= c.SavePng(dir + "paper.png");
    }
    {
        // A list row that is not chosen: the wide jade button's outline, lying flat on the paper
        // (no gloss, no shadow) so dark text reads across all of it.
        Canvas c(96, 70);
        RoundedRect(c.cr(), 6, 6, 84, 55, 22);
        FillVertical(c.cr(), 6, 61, Hex(0xD9BC84), Hex(0xB8955A));
        RoundedRect(c.cr(), 8, 8, 80, 51, 20);
        FillVertical(c.cr(), 8, 59, Hex(0xF1E4C8), Hex(0xE9D8B6));
        ok &= c.SavePng(dir + "row_idle.png");
    }
    {
        // Inset plate for lists and text areas.
        Canvas c(64, 64);
        RoundedRect(c.cr(), 2, 2, 60, 60, 12);
        SetColor(c.cr(), Hex(0x2A160C), 0.45);
        cairo_fill(c.cr());
        RoundedRect(c.cr(), 2.5, 2.5, 59, 59, 11.5);
        SetColor(c.cr(), Hex(0xFFFFFF), 0.25);
        cairo_set_line_width(c.cr(), 1);
        cairo_stroke(c.cr());
        ok &= c.SavePng(dir + "inset.png");
    }
    {
        // Step counter and score plates.
        Canvas c(180, 64);
        cairo_t* cr = c.cr();
        SoftShadow(
            cr, 180, 64, [](cairo_t* g) { RoundedRect(g, 6, 6, 168, 50, 16); }, 0, 3, 4, Hex(0), 0.5);
        RoundedRect(cr, 6, 6, 168, 50, 16);
        FillVertical(cr, 6, 56, Hex(0xF2D27A), Hex(0xA8740E));
        RoundedRect(cr, 9, 9, 162, 44, 13);
        FillVertical(cr, 9, 53, Hex(0x3A2216), Hex(0x5A3A24));
        ok &= c.SavePng(ui + "/counter.png");
    }
    return ok;
}

bool WriteSymbols(const std::string& ui) {
    bool ok = true;
    auto star = [&](const std::string& name, int s, bool full) {
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        const double cx = s / 2.0, cy = s / 2.0 + s * 0.03, R = s * 0.45;
        SoftShadow(
            cr, s, s, [&](cairo_t* g) { Star(g, cx, cy, R, R * 0.48, 5); }, 0, s * 0.03, s / 24, Hex(0), 0.55);
        cairo_new_path(cr);
        Star(cr, cx, cy, R, R * 0.48, 5);
        if (full)
            FillRadial(cr, cx - R * 0.2, cy - R * 0.3, R * 1.2, Hex(0xFFF4B0), Hex(0xE09A10));
        else
            FillVertical(cr, cy - R, cy + R, Hex(0x6A5A4A), Hex(0x3A2E24));
        Star(cr, cx, cy, R, R * 0.48, 5);
        SetColor(cr, full ? Hex(0x9A5A08) : Hex(0x8A7A60));
        cairo_set_line_width(cr, s / 32.0);
        cairo_stroke(cr);
        if (full) {
            Star(cr, cx, cy - R * 0.08, R * 0.55, R * 0.25, 5);
            SetColor(cr, Hex(0xFFFFFF), 0.35);
            cairo_fill(cr);
        }
        ok &= c.SavePng(ui + "/" + name);
    };
    star("star_full.png", 48, true);
    star("star_empty.png", 48, false);
    star("star_big_full.png", 128, true);
    star("star_big_empty.png", 128, false);
    auto heart = [&](const std::string& name, bool full) {
        Canvas c(48, 48);
        cairo_t* cr = c.cr();
        SoftShadow(
            cr, 48, 48, [](cairo_t* g) { Heart(g, 24, 24, 40); }, 0, 1.5, 2, Hex(0), 0.5);
        cairo_new_path(cr);
        Heart(cr, 24, 24, 40);
        if (full)
            FillRadial(cr, 18, 16, 30, Hex(0xFF8A8A), Hex(0xB01828));
        else
            FillVertical(cr, 4, 44, Hex(0x8A7A70), Hex(0x5A4A44));
        Heart(cr, 24, 24, 40);
        SetColor(cr, full ? Hex(0x6A0A14) : Hex(0x3A2E2A));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (full) {
            cairo_arc(cr, 15, 15, 4, 0, 2 * M_PI);
            SetColor(cr, Hex(0xFFFFFF), 0.6);
            cairo_fill(cr);
        }
        ok &= c.SavePng(ui + "/" + name);
    };
    heart("heart_full.png", true);
    heart("heart_empty.png", false);
    for (int dir = -1; dir <= 1; dir += 2) {
        // Plain arrows (not buttons) for pointing at things.
        Canvas c(64, 64);
        cairo_t* cr = c.cr();
        auto path = [dir](cairo_t* g) {
            cairo_move_to(g, 32 + dir * 26, 32);
            cairo_line_to(g, 32 + dir * 2, 10);
            cairo_line_to(g, 32 + dir * 2, 22);
            cairo_line_to(g, 32 - dir * 24, 22);
            cairo_line_to(g, 32 - dir * 24, 42);
            cairo_line_to(g, 32 + dir * 2, 42);
            cairo_line_to(g, 32 + dir * 2, 54);
            cairo_close_path(g);
        };
        SoftShadow(cr, 64, 64, path, 0, 2, 3, Hex(0), 0.5);
        cairo_new_path(cr);
        path(cr);
        FillVertical(cr, 10, 54, Hex(0xFFE58A), Hex(0xD08A10));
        path(cr);
        SetColor(cr, Hex(0x8A5208));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        ok &= c.SavePng(ui + (dir < 0 ? "/arrow_left.png" : "/arrow_right.png"));
    }
    {
        // Curtain behind modal windows: stretched over the screen.
        Canvas c(16, 16);
        cairo_set_source_rgba(c.cr(), 0.06, 0.03, 0.02, 0.62);
        cairo_paint(c.cr());
        ok &= c.SavePng(ui + "/curtain.png");
    }
    {
        Canvas c(4, 4);
        cairo_set_source_rgba(c.cr(), 1, 1, 1, 1);
        cairo_paint(c.cr());
        ok &= c.SavePng(ui + "/white.png");
    }
    {
        // Ornamental divider for headings.
        Canvas c(360, 24);
        cairo_t* cr = c.cr();
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 360, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.65, 0.22, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.95, 0.78, 0.32, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.65, 0.22, 0);
        cairo_rectangle(cr, 0, 11, 360, 2);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_move_to(cr, 180, 2);
        cairo_line_to(cr, 190, 12);
        cairo_line_to(cr, 180, 22);
        cairo_line_to(cr, 170, 12);
        cairo_close_path(cr);
        FillVertical(cr, 2, 22, Hex(0xFFE58A), Hex(0xB87A10));
        ok &= c.SavePng(ui + "/divider.png");
    }
    return ok;
}

bool WriteCursor(const std::string& root) {
    // Arrow pointer with its tip at the upper-left pixel; drawn at 0.75 scale by the game.
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    auto path = [](cairo_t* g) {
        cairo_move_to(g, 2, 2);
        cairo_line_to(g, 2, 38);
        cairo_line_to(g, 11, 30);
        cairo_line_to(g, 18, 45);
        cairo_line_to(g, 25, 42);
        cairo_line_to(g, 18, 27);
        cairo_line_to(g, 30, 27);
        cairo_close_path(g);
    };
    SoftShadow(cr, 48, 48, path, 2, 3, 3, Hex(0), 0.55);
    cairo_new_path(cr);
    path(cr);
    FillVertical(cr, 2, 45, Hex(0xFFF6D8), Hex(0xF2C95C));
    path(cr);
    SetColor(cr, Hex(0x3A2216));
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c.SavePng(root + "/images/cursor.png");
}

} // namespace

bool WriteUiKit(const std::string& root) {
    const std::string ui = root + "/images/ui";
    EnsureFolder(ui);
    bool ok = WriteButtons(ui);
    ok &= WriteCheckbox(ui);
    ok &= WriteSlider(ui);
    ok &= WritePanels(ui);
    ok &= WriteSymbols(ui);
    ok &= WriteCursor(root);
    return ok;
}

} // namespace art
