// HUD stars, Nonogram cell pictures and tutorial arrow, and the level editor's pictures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Paint.h"
#include "Pictures.h"
#include "TileArt.h"
#include "TileGeometry.h"

namespace art {
namespace {

void StarShape(cairo_t* cr, double cx, double cy, double r, bool full) {
    Star(cr, cx, cy, r, r * 0.48, 5);
    if (full)
        FillRadial(cr, cx - r * 0.2, cy - r * 0.3, r * 1.2, Hex(0xFFF4B0), Hex(0xE09A10));
    else
        FillVertical(cr, cy - r, cy + r, Hex(0x6A5A4A), Hex(0x3A2E24));
    Star(cr, cx, cy, r, r * 0.48, 5);
    SetColor(cr, full ? Hex(0x9A5A08) : Hex(0x8A7A60));
    cairo_set_line_width(cr, r / 16);
    cairo_stroke(cr);
}

bool StarsRow(const std::string& path, int full) {
    const int w = 300, h = 110;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double xs[] = {60, 150, 240}, ys[] = {62, 50, 62}, rs[] = {38, 48, 38};
    for (int i = 0; i < 3; ++i) {
        SoftShadow(
            cr, w, h, [&](cairo_t* g) { Star(g, xs[i], ys[i], rs[i], rs[i] * 0.48, 5); }, 0, 3, 4, Hex(0), 0.5);
        cairo_new_path(cr);
        StarShape(cr, xs[i], ys[i], rs[i], i < full);
    }
    return c.SavePng(path);
}

bool WriteCells(const std::string& dir) {
    // Cells are 36 x 36; "right" is white so the game's tint gives it the solution colour.
    const int s = 36;
    bool ok = true;
    {
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        RoundedRect(cr, 1, 1, s - 2, s - 2, 6);
        FillVertical(cr, 1, s - 1, Hex(0xFFFFFF), Hex(0xD8D8D8));
        RoundedRect(cr, 3, 2.5, s - 6, 9, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
        RoundedRect(cr, 1.5, 1.5, s - 3, s - 3, 5.5);
        SetColor(cr, Hex(0x9A9A9A), 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        ok &= c.SavePng(dir + "right.png");
    }
    {
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        RoundedRect(cr, 1, 1, s - 2, s - 2, 6);
        SetColor(cr, Hex(0xFBE4E0));
        cairo_fill(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, s - 10, s - 10);
        cairo_move_to(cr, s - 10, 10);
        cairo_line_to(cr, 10, s - 10);
        SetColor(cr, Hex(0xD8453A));
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        ok &= c.SavePng(dir + "wrong.png");
    }
    {
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 13, 13);
        cairo_line_to(cr, s - 13, s - 13);
        cairo_move_to(cr, s - 13, 13);
        cairo_line_to(cr, 13, s - 13);
        // White: the game tints the mark with the picture's cell look.
        SetColor(cr, Hex(0xFFFFFF), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ok &= c.SavePng(dir + "empty.png");
    }
    {
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        RoundedRect(cr, 2, 2, s - 4, s - 4, 6);
        SetColor(cr, Hex(0xFFC24A), 0.22);
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0xF0A020));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ok &= c.SavePng(dir + "cursor.png");
    }
    {
        // Drawn additively: a faint even light over the hovered row and column.
        Canvas c(s, s);
        cairo_rectangle(c.cr(), 0, 0, s, s);
        cairo_set_source_rgba(c.cr(), 0.16, 0.14, 0.08, 0.5);
        cairo_fill(c.cr());
        ok &= c.SavePng(dir + "line_marker.png");
    }
    {
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        RoundedRect(cr, 2, 2, s - 4, s - 4, 6);
        SetColor(cr, Hex(0x3CC88A), 0.25);
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x1E9A62));
        cairo_set_line_width(cr, 3);
        const double dash[] = {5, 3};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        ok &= c.SavePng(dir + "tutorial_cell.png");
    }
    return ok;
}

bool WriteTutorialArrow(const std::string& path) {
    // Points right (angle 0); the tutorial rotates it.
    const int w = 120, h = 80;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto shape = [](cairo_t* g) {
        cairo_move_to(g, 112, 40);
        cairo_line_to(g, 70, 8);
        cairo_line_to(g, 70, 26);
        cairo_curve_to(g, 40, 26, 18, 22, 6, 14);
        cairo_curve_to(g, 12, 40, 36, 54, 70, 54);
        cairo_line_to(g, 70, 72);
        cairo_close_path(g);
    };
    SoftShadow(cr, w, h, shape, 2, 3, 4, Hex(0), 0.4);
    cairo_new_path(cr);
    shape(cr);
    FillVertical(cr, 8, 72, Hex(0xFF9A8A), Hex(0xE0445A));
    shape(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c.SavePng(path);
}

// A tile shown in an editor picker cell, scaled to fit the cell.
void PickerTile(cairo_t* cr, double x, double y, double cw, double ch, BoneLook look, int suit, int mark) {
    cairo_save(cr);
    const double scale = std::min((cw - 4) / tile::kCanvasW, (ch - 4) / tile::kCanvasH);
    cairo_translate(cr, x + (cw - tile::kCanvasW * scale) / 2, y + (ch - tile::kCanvasH * scale) / 2);
    cairo_scale(cr, scale, scale);
    DrawBone(cr, tile::kMargin, tile::kMargin, look);
    if (suit > 0)
        DrawClassicFace(cr, suit, tile::kFaceCx, tile::kFaceCy);
    if (mark > 0)
        DrawMark(cr, mark, false, tile::kFaceCx, tile::kFaceCy);
    cairo_restore(cr);
}

void PickerBack(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 0, 0, w, h, 8);
    FillVertical(cr, 0, h, Hex(0x4A2C1A), Hex(0x2A160C));
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 7);
    SetColor(cr, Hex(0xD9A537));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

bool WriteEditor(const std::string& dir) {
    bool ok = true;
    {
        // Face picker: 9 x 5 cells of 51 x 70; faces 1-42, then ordinary, ordinary 2 and gold bodies.
        const int cw = 51, ch = 70, w = cw * 9, h = ch * 5;
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        PickerBack(cr, w, h);
        for (int v = 1; v <= 45; ++v) {
            const int col = (v - 1) % 9, row = (v - 1) / 9;
            if (v <= 42)
                PickerTile(cr, col * cw, row * ch, cw, ch, BoneLook::kSilver, v, 0);
            else
                PickerTile(cr, col * cw, row * ch, cw, ch,
                           v == 45   ? BoneLook::kGold
                           : v == 44 ? BoneLook::kNormal
                                     : BoneLook::kSilver,
                           0, 0);
        }
        ok &= c.SavePng(dir + "tile_choose_window.png");
    }
    {
        const int cw = 50, ch = 70, w = cw * 3, h = ch * 2;
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        PickerBack(cr, w, h);
        for (int m = 0; m < 6; ++m)
            PickerTile(cr, (m % 3) * cw, (m / 3) * ch, cw, ch, BoneLook::kNormal, 0, m + 1);
        ok &= c.SavePng(dir + "mark_choose_window.png");
    }
    {
        // Grid backdrop, 800 x 700, with half-tile guide lines.
        Canvas c(800, 700);
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, 800, 700);
        FillVertical(cr, 0, 700, Hex(0x1E3A30), Hex(0x142A22));
        for (int x = 0; x <= 800; x += 27) {
            cairo_move_to(cr, x + 0.5, 0);
            cairo_line_to(cr, x + 0.5, 700);
        }
        for (int y = 0; y <= 700; y += 36) {
            cairo_move_to(cr, 0, y + 0.5);
            cairo_line_to(cr, 800, y + 0.5);
        }
        SetColor(cr, Hex(0x6FE0B0), 0.18);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, 1.5, 1.5, 797, 697);
        SetColor(cr, Hex(0xD9A537));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ok &= c.SavePng(dir + "tile_back.png");
    }
    return ok;
}

} // namespace

bool WriteHud(const std::string& root) {
    const std::string dir = root + "/images/hud/";
    EnsureFolder(dir);
    bool ok = StarsRow(dir + "stars_win_relaxed.png", 3);
    ok &= StarsRow(dir + "stars_win_relaxed_2.png", 2);
    ok &= StarsRow(dir + "stars_win_relaxed_1.png", 1);
    ok &= StarsRow(dir + "stars_win_relaxed_0.png", 0);
    return ok;
}

// The palette symbols for colour-blind play: bold dark shapes with a white edge, drawn as they
// are (not tinted), so each reads on every paint and chip colour and none suggests a colour of
// its own; as different in outline as possible so that each reads at 10 pixels.
bool WritePaletteSymbols(const std::string& dir) {
    const int s = 32;
    const double c = s / 2.0;
    bool ok = true;
    for (int symbol = 1; symbol <= 6; ++symbol) {
        Canvas canvas(s, s);
        cairo_t* cr = canvas.cr();
        switch (symbol) {
        case 1: cairo_arc(cr, c, c, 11, 0, 2 * M_PI); break; // disc
        case 2:                                              // triangle, point up
            cairo_move_to(cr, c, 4);
            cairo_line_to(cr, s - 4, s - 6);
            cairo_line_to(cr, 4, s - 6);
            cairo_close_path(cr);
            break;
        case 3: cairo_rectangle(cr, 6, 6, s - 12, s - 12); break; // square
        case 4:                                                   // diamond
            cairo_move_to(cr, c, 3);
            cairo_line_to(cr, s - 4, c);
            cairo_line_to(cr, c, s - 3);
            cairo_line_to(cr, 4, c);
            cairo_close_path(cr);
            break;
        case 5: Star(cr, c, c + 1, 13.5, 6, 5); break; // star
        default: {                                     // plus, one outline so its edge does not cross the middle
            const double a = 4.5, e = c - 4;
            const double points[12][2] = {{-a, -e}, {a, -e}, {a, -a}, {e, -a}, {e, a},   {a, a},
                                          {a, e},   {-a, e}, {-a, a}, {-e, a}, {-e, -a}, {-a, -a}};
            cairo_move_to(cr, c + points[0][0], c + points[0][1]);
            for (const auto& p : points)
                cairo_line_to(cr, c + p[0], c + p[1]);
            cairo_close_path(cr);
            break;
        }
        }
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, Hex(0xFFFFFF));
        cairo_set_line_width(cr, 4.5);
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0x1C1814));
        cairo_fill(cr);
        ok &= canvas.SavePng(dir + std::to_string(symbol) + ".png");
    }
    return ok;
}

// Clue numbers sit on a flat chip, so the contrast nonogram_check measures against the chip
// colour is the contrast the player sees.
bool WriteClueChip(const std::string& path) {
    const int s = 36;
    Canvas c(s, s);
    RoundedRect(c.cr(), 1, 1, s - 2, s - 2, 7);
    SetColor(c.cr(), Hex(0xFFFFFF));
    cairo_fill(c.cr());
    return c.SavePng(path);
}

bool WriteNonogramPictures(const std::string& root) {
    const std::string dir = root + "/images/nonograms/game/tiles/";
    EnsureFolder(dir);
    EnsureFolder(root + "/images/nonograms/game/symbols");
    return WriteCells(dir) & WriteClueChip(dir + "clue_chip.png") &
           WritePaletteSymbols(root + "/images/nonograms/game/symbols/") &
           WriteTutorialArrow(root + "/images/nonograms/tutorial_arrow.png");
}

bool WriteEditorPictures(const std::string& root) {
    const std::string dir = root + "/images/mahjong/editor/";
    EnsureFolder(dir);
    return WriteEditor(dir);
}

} // namespace art
