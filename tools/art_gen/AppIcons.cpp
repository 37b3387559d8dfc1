// The desktop icons of both games: the same vector drawing rendered natively at every size of
// the hicolor theme, and once more as SVG for the scalable folder.
#include <cairo-svg.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Paint.h"
#include "Pictures.h"
#include "TileArt.h"
#include "TileGeometry.h"

namespace art {
namespace {

constexpr double kUnits = 128; // the drawing's own square; each output scales it
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Two tiles of the game, fanned: a silver one behind, a gold one in front.
void DrawMahjongIcon(cairo_t* cr) {
    const double scale = 0.98;
    const struct {
        double x, y, angle;
        BoneLook look;
        int face;
    } tiles[] = {{4, 20, -0.24, BoneLook::kSilver, 33}, {38, 8, 0.12, BoneLook::kGold, 43}};
    for (const auto& t : tiles) {
        cairo_save(cr);
        cairo_translate(cr, t.x, t.y);
        cairo_rotate(cr, t.angle);
        cairo_scale(cr, scale, scale);
        DrawBone(cr, tile::kMargin, tile::kMargin, t.look);
        DrawClassicFace(cr, t.face, tile::kFaceCx, tile::kFaceCy);
        cairo_restore(cr);
    }
}

// A sheet of squared paper with the title's heart filled in, in two roses so the cells still
// read as cells.
void DrawNonogramIcon(cairo_t* cr) {
    const Rgb rose[] = {Hex(0xF07A98), Hex(0xF49AB0)};
    const char* heart[] = {".......", ".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
    cairo_new_path(cr);
    RoundedRect(cr, 10, 12, 112, 112, 14);
    SetColor(cr, Hex(0x6A4A8A), 0.35);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 6, 6, 112, 112, 14);
    FillVertical(cr, 6, 118, Hex(0xFFFFFF), Hex(0xF3EADF));
    cairo_new_path(cr);
    RoundedRect(cr, 6, 6, 112, 112, 14);
    SetColor(cr, Hex(0x6A4A8A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double cell = 14, left = 13, top = 13;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            cairo_new_path(cr);
            RoundedRect(cr, left + x * cell + 1, top + y * cell + 1, cell - 2, cell - 2, 2.5);
            if (heart[y][x] == 'X') {
                const Rgb c = rose[(x + y) % 2];
                FillVertical(cr, top + y * cell, top + (y + 1) * cell, Lighter(c, 0.2), Darker(c, 0.12));
            } else {
                SetColor(cr, Hex(0xD8CCE4), 0.55);
                cairo_fill(cr);
            }
        }
}

void DrawIcon(cairo_t* cr, const std::string& game) {
    if (game == "nonograms")
        DrawNonogramIcon(cr);
    else
        DrawMahjongIcon(cr);
}

} // namespace

bool WriteAppIcons(const std::string& game, const std::string& iconName, const std::string& hicolor) {
    if (game != "mahjong" && game != "nonograms") {
        std::fprintf(stderr, "art_gen: no icon for the game \"%s\"\n", game.c_str());
        return false;
    }
    bool ok = true;
    for (int size : kSizes) {
        const std::string folder = hicolor + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        Canvas canvas(size, size);
        cairo_scale(canvas.cr(), size / kUnits, size / kUnits);
        DrawIcon(canvas.cr(), game);
        ok = EnsureFolder(folder) && canvas.SavePng(folder + "/" + iconName + ".png") && ok;
    }
    const std::string folder = hicolor + "/scalable/apps";
    if (!EnsureFolder(folder))
        return false;
    const std::string svg = folder + "/" + iconName + ".svg";
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kUnits, kUnits);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, game);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && ok;
    cairo_surface_destroy(surface);
    if (!ok)
        std::fprintf(stderr, "art_gen: cannot write the icons of %s under %s\n", game.c_str(), hicolor.c_str());
    return ok;
}

} // namespace art
