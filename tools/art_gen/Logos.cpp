// Title logos and the pack pictures of the level selection.
#include <cmath>
#include <string>

#include "Paint.h"
#include "Pictures.h"
#include "TileArt.h"
#include "TileGeometry.h"

namespace art {
namespace {

void GoldTitle(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom, Rgb edge) {
    cairo_new_path(cr);
    TextPathCentered(cr, text, cx + 2, cy + 4, size, "DejaVu Serif", true);
    SetColor(cr, Hex(0x000000), 0.45);
    cairo_fill(cr);
    TextPathCentered(cr, text, cx, cy, size, "DejaVu Serif", true);
    cairo_set_line_width(cr, size / 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, edge);
    cairo_stroke_preserve(cr);
    FillVertical(cr, cy - size / 2, cy + size / 2, top, bottom);
    TextPathCentered(cr, text, cx, cy, size, "DejaVu Serif", true);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - 600, cy - size * 0.55, 1200, size * 0.3);
    SetColor(cr, Hex(0xFFFFFF), 0.3);
    cairo_fill(cr);
    cairo_reset_clip(cr);
}

bool MahjongLogo(const std::string& path) {
    Canvas c(640, 240);
    cairo_t* cr = c.cr();
    // Three fanned tiles behind the name.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 250 + i * 70, 8 + (i == 1 ? 0 : 10));
        cairo_rotate(cr, (i - 1) * 0.18);
        cairo_scale(cr, 0.9, 0.9);
        DrawBone(cr, tile::kMargin, tile::kMargin, i == 1 ? BoneLook::kGold : BoneLook::kSilver);
        DrawClassicFace(cr, i == 0 ? 32 : i == 1 ? 43 : 33, tile::kFaceCx, tile::kFaceCy);
        cairo_restore(cr);
    }
    GoldTitle(cr, "Jade Mahjong", 320, 175, 78, Hex(0xFFF1B8), Hex(0xD08A10), Hex(0x3A1A08));
    return c.SavePng(path);
}

bool NonogramLogo(const std::string& path) {
    Canvas c(640, 240);
    cairo_t* cr = c.cr();
    const Rgb pastel[] = {Hex(0xF49AB0), Hex(0x8AC8F0), Hex(0xA8E0B0), Hex(0xFFD27A), Hex(0xC8A8F0)};
    const char* heart[] = {".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            RoundedRect(cr, 250 + x * 20, 10 + y * 20, 17, 17, 4);
            if (heart[y][x] == 'X')
                FillVertical(cr, 10 + y * 20, 27 + y * 20, Lighter(pastel[(x + y) % 5], 0.2), pastel[(x + y) % 5]);
            else {
                SetColor(cr, Hex(0xFFFFFF), 0.6);
                cairo_fill(cr);
            }
        }
    GoldTitle(cr, "Paper Nonograms", 320, 180, 58, Hex(0xFFFFFF), Hex(0xF6D8E4), Hex(0x6A4A8A));
    return c.SavePng(path);
}

bool PackPicture(const std::string& path, int pack, bool nonogram, bool locked) {
    const int w = 220, h = 160;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    SoftShadow(
        cr, w, h, [](cairo_t* g) { RoundedRect(g, 8, 8, 204, 140, 16); }, 0, 4, 5, Hex(0), 0.5);
    cairo_new_path(cr);
    RoundedRect(cr, 8, 8, 204, 140, 16);
    FillVertical(cr, 8, 148, Hex(0xF2D27A), Hex(0xA8740E));
    RoundedRect(cr, 13, 13, 194, 130, 12);
    const Rgb wood[] = {Hex(0x7A4A2A), Hex(0x8A3A2A), Hex(0x6A5030), Hex(0x5A4034)};
    // One paper per Nonograms pack, so six packs read apart at a glance.
    const Rgb paper[] = {Hex(0xDCCDEB), Hex(0xC8E6D2), Hex(0xF7D4BC), Hex(0xC6DAF0), Hex(0xF2E3A6), Hex(0xF0C4D0)};
    const Rgb base = nonogram ? paper[(pack - 1) % 6] : wood[(pack - 1) % 4];
    FillVertical(cr, 13, 143, Lighter(base, 0.25), Darker(base, 0.2));
    if (locked) {
        RoundedRect(cr, 13, 13, 194, 130, 12);
        SetColor(cr, Hex(0x2A2420), 0.7);
        cairo_fill(cr);
        RoundedRect(cr, 90, 76, 40, 32, 5);
        SetColor(cr, Hex(0xD8D0C4));
        cairo_fill(cr);
        cairo_arc(cr, 110, 76, 13, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    } else {
        if (nonogram) {
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 5; ++x) {
                    RoundedRect(cr, 60 + x * 20, 30 + y * 20, 18, 18, 3);
                    SetColor(cr, Noise(x, y, pack) < 0.5 ? Hex(0xFFFFFF) : Darker(base, 0.35), 0.9);
                    cairo_fill(cr);
                }
        } else {
            cairo_save(cr);
            cairo_translate(cr, 68, 26);
            cairo_scale(cr, 0.9, 0.9);
            DrawBone(cr, tile::kMargin, tile::kMargin, BoneLook::kSilver);
            DrawClassicFace(cr, 27 + pack % 8 + 1, tile::kFaceCx, tile::kFaceCy);
            cairo_restore(cr);
        }
        TextCentered(cr, std::to_string(pack), 180, 120, 34, "DejaVu Serif", true, Hex(0x3A1A08));
        TextCentered(cr, std::to_string(pack), 178, 118, 34, "DejaVu Serif", true, Hex(0xFFF1B8));
    }
    return c.SavePng(path);
}

} // namespace

bool WriteLogosAndPacks(const std::string& root) {
    const std::string ui = root + "/images/ui/";
    EnsureFolder(ui + "packs/nonograms");
    bool ok = MahjongLogo(ui + "logo_mahjong.png");
    ok &= NonogramLogo(ui + "logo_nonograms.png");
    for (int pack = 1; pack <= 12; ++pack) {
        ok &= PackPicture(ui + "packs/" + std::to_string(pack) + ".png", pack, false, false);
        ok &= PackPicture(ui + "packs/nonograms/" + std::to_string(pack) + ".png", pack, true, false);
    }
    ok &= PackPicture(ui + "packs/locked.png", 1, false, true);
    ok &= PackPicture(ui + "packs/nonograms/locked.png", 1, true, true);
    return ok;
}

} // namespace art
