// HUD stars, Nonogram cell pictures and tutorial arrow, the level editor's pictures and the
// trophy medals.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <set>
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

// Trophy medal: ribbon, metal disc of its tier and an emblem by the trophy's family.
enum class Tier { kBronze, kSilver, kGold };

void Medal(cairo_t* cr, int s, Tier tier, int family, int number) {
    const Rgb metalLight = tier == Tier::kGold ? Hex(0xFFF1B0) : tier == Tier::kSilver ? Hex(0xF4F6FA) : Hex(0xF2C29A);
    const Rgb metalDark = tier == Tier::kGold ? Hex(0xC98E1E) : tier == Tier::kSilver ? Hex(0x8A94A4) : Hex(0x9A5A2A);
    const double cx = s / 2.0, cy = s * 0.58, r = s * 0.34;
    // Ribbon.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * s * 0.06, cy - r * 0.4);
        cairo_line_to(cr, cx + side * s * 0.3, s * 0.04);
        cairo_line_to(cr, cx + side * s * 0.12, s * 0.04);
        cairo_line_to(cr, cx - side * s * 0.08, cy - r * 0.6);
        cairo_close_path(cr);
        SetColor(cr, side < 0 ? Hex(0xB3322F) : Hex(0x2F8F6C));
        cairo_fill(cr);
    }
    SoftShadow(
        cr, s, s, [&](cairo_t* g) { cairo_arc(g, cx, cy, r, 0, 2 * M_PI); }, 0, s * 0.02, s / 40, Hex(0), 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillRadial(cr, cx - r * 0.3, cy - r * 0.4, r * 1.5, metalLight, metalDark);
    cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
    SetColor(cr, Darker(metalDark, 0.2));
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
    const Rgb ink = Darker(metalDark, 0.45);
    cairo_save(cr);
    SetColor(cr, ink);
    const double e = r * 0.5;
    switch (family) {
    case 0: // stars collected
        Star(cr, cx, cy, e, e * 0.45, 5);
        cairo_fill(cr);
        break;
    case 1: // pack completed: a scroll / number
        TextCentered(cr, std::to_string(number), cx, cy, e * 1.4, "DejaVu Serif", true, ink);
        break;
    case 2: // pairs / moves: two tiles
        RoundedRect(cr, cx - e * 0.85, cy - e * 0.6, e * 0.75, e * 1.1, e * 0.12);
        RoundedRect(cr, cx + e * 0.1, cy - e * 0.5, e * 0.75, e * 1.1, e * 0.12);
        cairo_set_line_width(cr, s * 0.025);
        cairo_stroke(cr);
        break;
    case 3: { // hints / shuffles: a light bulb
        cairo_arc(cr, cx, cy - e * 0.2, e * 0.55, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - e * 0.25, cy + e * 0.3, e * 0.5, e * 0.35);
        cairo_fill(cr);
        break;
    }
    case 4: // marks: yin and yang
        cairo_arc(cr, cx, cy, e * 0.8, 0, 2 * M_PI);
        cairo_set_line_width(cr, s * 0.02);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, e * 0.8, -M_PI / 2, M_PI / 2);
        cairo_arc(cr, cx, cy + e * 0.4, e * 0.4, M_PI / 2, 3 * M_PI / 2);
        cairo_arc_negative(cr, cx, cy - e * 0.4, e * 0.4, M_PI / 2, -M_PI / 2);
        cairo_fill(cr);
        break;
    case 5: // the collector's crown
        cairo_move_to(cr, cx - e * 0.8, cy + e * 0.5);
        cairo_line_to(cr, cx - e * 0.8, cy - e * 0.4);
        cairo_line_to(cr, cx - e * 0.4, cy);
        cairo_line_to(cr, cx, cy - e * 0.7);
        cairo_line_to(cr, cx + e * 0.4, cy);
        cairo_line_to(cr, cx + e * 0.8, cy - e * 0.4);
        cairo_line_to(cr, cx + e * 0.8, cy + e * 0.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    default: // anything else: a laurel ring with the number
        TextCentered(cr, std::to_string(number), cx, cy, e * 1.2, "DejaVu Serif", true, ink);
        cairo_arc(cr, cx, cy, e * 1.05, M_PI * 0.6, M_PI * 2.4);
        cairo_set_line_width(cr, s * 0.02);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
    // Shine.
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.45, r * 0.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

std::vector<std::string> TrophyIds(const std::vector<std::string>& files) {
    std::set<std::string> ids;
    for (const auto& f : files) {
        pugi::xml_document doc;
        if (!doc.load_file(f.c_str()))
            continue;
        for (auto n : doc.select_nodes("//trophy")) {
            const std::string id = n.node().attribute("id").as_string();
            if (!id.empty())
                ids.insert(id);
        }
    }
    // The ids the game code gives a meaning are always drawn, definitions or not.
    for (int i = 1; i <= 18; ++i)
        ids.insert("trophy_" + std::to_string(i));
    ids.insert("trophy_29");
    return {ids.begin(), ids.end()};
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

bool WriteTrophies(const std::string& root, const std::vector<std::string>& definitionFiles) {
    const std::string dir = root + "/images/trophies/";
    EnsureFolder(dir);
    bool ok = true;
    for (const std::string& id : TrophyIds(definitionFiles)) {
        int n = 0;
        if (id.rfind("trophy_", 0) == 0)
            n = std::atoi(id.c_str() + 7);
        // Families follow the trophy table: 1-3 stars, 4-9 packs, 10-12 pairs, 13-15 hints,
        // 16-18 marks, 29 the collector; triples step bronze, silver, gold.
        int family = 6, number = n;
        Tier tier = Tier::kGold;
        if (n >= 1 && n <= 3)
            family = 0, tier = static_cast<Tier>(n - 1);
        else if (n >= 4 && n <= 9)
            family = 1, number = n - 3, tier = Tier::kSilver;
        else if (n >= 10 && n <= 12)
            family = 2, tier = static_cast<Tier>(n - 10);
        else if (n >= 13 && n <= 15)
            family = 3, tier = static_cast<Tier>(n - 13);
        else if (n >= 16 && n <= 18)
            family = 4, tier = static_cast<Tier>(n - 16);
        else if (n == 29)
            family = 5;
        else
            tier = static_cast<Tier>(n % 3);
        Canvas c(128, 128);
        Medal(c.cr(), 128, tier, family, number);
        ok &= c.SavePng(dir + id + ".png");
    }
    {
        // Not yet earned: a dim disc with a padlock.
        Canvas c(128, 128);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 64, 74, 43, 0, 2 * M_PI);
        FillRadial(cr, 50, 60, 60, Hex(0x7A706A), Hex(0x3A3430));
        RoundedRect(cr, 48, 70, 32, 24, 4);
        SetColor(cr, Hex(0xCFC8BC));
        cairo_fill(cr);
        cairo_arc(cr, 64, 70, 11, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        ok &= c.SavePng(dir + "locked.png");
    }
    return ok;
}

} // namespace art
