// Title logos and the pack pictures of the level selection.
#include <cmath>
#include <cstring>
#include <string>

#include "Paint.h"
#include "Pictures.h"
#include "TileArt.h"
#include "TileGeometry.h"

namespace art {
namespace {

// How a game's name is lettered on its logo: a drop shadow, one or more outlines drawn from the
// widest in, a vertical gradient fill and a light gloss band across the upper letters.
struct TitleLook {
    const char* font;
    double shadowDx, shadowDy;
    Rgb shadow;
    double shadowAlpha;
    struct Outline {
        double widthDivisor; // the line is size / widthDivisor wide
        Rgb color;
    } outlines[2];
    int outlineCount;
    Rgb top, bottom;
    double glossTop, glossHeight, glossAlpha; // in units of size, from the text's centre
};

void LetterTitle(cairo_t* cr, const std::string& text, double cx, double cy, double size, const TitleLook& look) {
    cairo_new_path(cr);
    TextPathCentered(cr, text, cx + look.shadowDx, cy + look.shadowDy, size, look.font, true);
    SetColor(cr, look.shadow, look.shadowAlpha);
    cairo_fill(cr);
    TextPathCentered(cr, text, cx, cy, size, look.font, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < look.outlineCount; ++i) {
        cairo_set_line_width(cr, size / look.outlines[i].widthDivisor);
        SetColor(cr, look.outlines[i].color);
        cairo_stroke_preserve(cr);
    }
    FillVertical(cr, cy - size / 2, cy + size / 2, look.top, look.bottom);
    TextPathCentered(cr, text, cx, cy, size, look.font, true);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - 600, cy - size * look.glossTop, 1200, size * look.glossHeight);
    SetColor(cr, Hex(0xFFFFFF), look.glossAlpha);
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
    // Gold serif letters with a dark brown edge, like the tile set's gold tiles.
    const TitleLook gold{"DejaVu Serif", 2, 4, Hex(0x000000), 0.45, {{9, Hex(0x3A1A08)}}, 1,
                         Hex(0xFFF1B8), Hex(0xD08A10), 0.55, 0.3, 0.3};
    LetterTitle(cr, "Jade Mahjong", 320, 175, 78, gold);
    return c.SavePng(path);
}

bool NonogramLogo(const std::string& path) {
    Canvas c(640, 240);
    cairo_t* cr = c.cr();
    // The painted heart on its sheet.
    const char* heart[] = {".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
    const Rgb shades[] = {Hex(0xE84A5A), Hex(0xF07A8A), Hex(0xD8406A)};
    // The shadow's layer is the canvas, so it is cast before the sheet is turned.
    SoftShadow(
        cr, 640, 240, [](cairo_t* g) { cairo_rectangle(g, 320 - 60, 62 - 52, 120, 100); }, 0, 3, 4, Hex(0), 0.4);
    cairo_save(cr);
    cairo_translate(cr, 320, 62);
    cairo_rotate(cr, -0.06);
    cairo_rectangle(cr, -60, -52, 120, 100);
    SetColor(cr, Hex(0xFFFDF6));
    cairo_fill(cr);
    const double cell = 13, ox = -3.5 * cell, oy = -3 * cell - 2;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            if (heart[y][x] != 'X')
                continue;
            const Rgb colour = shades[(x * 2 + y) % 3];
            cairo_rectangle(cr, ox + x * cell + 0.5, oy + y * cell + 0.5, cell - 1, cell - 1);
            FillVertical(cr, oy + y * cell, oy + (y + 1) * cell, Lighter(colour, 0.2), colour);
        }
    for (int i = 0; i <= 7; ++i) {
        cairo_move_to(cr, ox + i * cell, oy);
        cairo_line_to(cr, ox + i * cell, oy + 6 * cell);
    }
    for (int i = 0; i <= 6; ++i) {
        cairo_move_to(cr, ox, oy + i * cell);
        cairo_line_to(cr, ox + 7 * cell, oy + i * cell);
    }
    SetColor(cr, Hex(0x8A7A68), 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    // "Paper" on a strip of mint tape, laid across the sheet's foot.
    cairo_save(cr);
    cairo_translate(cr, 320, 122);
    cairo_rotate(cr, 0.03);
    cairo_move_to(cr, -82, -17);
    for (int k = 0; k <= 8; ++k) // a torn, zigzag end on each side
        cairo_line_to(cr, -82 + (k % 2) * 5, -17 + k * 34.0 / 8);
    cairo_line_to(cr, 82, 17);
    for (int k = 8; k >= 0; --k)
        cairo_line_to(cr, 82 - (k % 2) * 5, -17 + k * 34.0 / 8);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x7ED0B8), 0.95);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        cairo_arc(cr, -64 + i * 16, 12, 1.6, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFFFFF), 0.7);
        cairo_fill(cr);
    }
    TextCentered(cr, "Paper", 0, -1, 30, "Comfortaa", true, Hex(0x1E4A40));
    cairo_restore(cr);
    // A rounded, hand-friendly face (the headings' Comfortaa), warm colours with a deep plum edge
    // and a cream inner line that stand out on the pastel backgrounds.
    const TitleLook painted{"Comfortaa", 3, 5, Hex(0x2A1030), 0.35, {{6.5, Hex(0x4A1A44)}, {16, Hex(0xFFF6EA)}}, 2,
                            Hex(0xFF9A7A), Hex(0xD8406A), 0.6, 0.32, 0.28};
    LetterTitle(cr, "Nonograms", 320, 186, 76, painted);
    return c.SavePng(path);
}

// A small scene behind the tile, after the pack's name: Spring Garden, Summer River, Autumn Hills,
// Winter Lake, Mountain Path, Moon Palace. Drawn inside the card, clipped to it.
void PackScene(cairo_t* cr, int pack) {
    cairo_save(cr);
    RoundedRect(cr, 13, 13, 194, 130, 12);
    cairo_clip(cr);
    auto hill = [cr](double x0, double x1, double top, double base, Rgb colour, double alpha) {
        cairo_move_to(cr, x0, base);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, top, x0 + (x1 - x0) * 0.7, top, x1, base);
        cairo_close_path(cr);
        SetColor(cr, colour, alpha);
        cairo_fill(cr);
    };
    switch ((pack - 1) % 6 + 1) {
    case 1: // a blossom branch over the garden
        cairo_move_to(cr, 13, 40);
        cairo_curve_to(cr, 50, 30, 80, 50, 120, 22);
        cairo_set_line_width(cr, 4);
        SetColor(cr, Hex(0x3A2214), 0.8);
        cairo_stroke(cr);
        for (int i = 0; i < 9; ++i) {
            cairo_arc(cr, 22 + i * 12 + Noise(i, 1, 5) * 6, 28 + Noise(i, 2, 5) * 20, 4 + Noise(i, 3, 5) * 2, 0,
                      2 * M_PI);
            SetColor(cr, Hex(0xF6B8C8), 0.85);
            cairo_fill(cr);
        }
        hill(0, 220, 110, 150, Hex(0x5E8A3A), 0.6);
        break;
    case 2: // the river's waves
        for (int band = 0; band < 4; ++band) {
            const double y = 98 + band * 14;
            cairo_move_to(cr, 13, y);
            for (int k = 0; k < 7; ++k)
                cairo_curve_to(cr, 13 + k * 30 + 10, y - 7, 13 + k * 30 + 20, y + 7, 13 + (k + 1) * 30, y);
            cairo_line_to(cr, 210, 150);
            cairo_line_to(cr, 13, 150);
            cairo_close_path(cr);
            SetColor(cr, Mix(Hex(0x5AA8D8), Hex(0x1E4E7A), band / 3.0), 0.55);
            cairo_fill(cr);
        }
        break;
    case 3: // rolling autumn hills
        hill(-40, 140, 60, 150, Hex(0xC8742A), 0.55);
        hill(60, 260, 70, 150, Hex(0x9A4A1E), 0.6);
        hill(-20, 200, 105, 150, Hex(0x6A3414), 0.6);
        break;
    case 4: // snow hills round a frozen lake, snow falling
        hill(-40, 120, 70, 150, Hex(0xF2F6FA), 0.7);
        hill(90, 260, 62, 150, Hex(0xE0EAF4), 0.7);
        cairo_save(cr);
        cairo_translate(cr, 110, 128);
        cairo_scale(cr, 1.0, 0.22);
        cairo_arc(cr, 0, 0, 80, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, Hex(0x9CC8E6), 0.85);
        cairo_fill(cr);
        for (int i = 0; i < 28; ++i) {
            cairo_arc(cr, 15 + Noise(i, 7, 4) * 190, 15 + Noise(i, 8, 4) * 100, 1.2 + Noise(i, 9, 4) * 1.3, 0,
                      2 * M_PI);
            SetColor(cr, Hex(0xFFFFFF), 0.8);
            cairo_fill(cr);
        }
        break;
    case 5: // mountains with snow caps and a path winding up
        for (int m = 0; m < 3; ++m) {
            const double cx = 40 + m * 70, top = 34 + (m % 2) * 18;
            cairo_move_to(cr, cx - 70, 150);
            cairo_line_to(cr, cx, top);
            cairo_line_to(cr, cx + 70, 150);
            cairo_close_path(cr);
            SetColor(cr, Mix(Hex(0x6A7480), Hex(0x3A4048), m / 2.0), 0.75);
            cairo_fill(cr);
            cairo_move_to(cr, cx - 14, top + 20);
            cairo_line_to(cr, cx, top);
            cairo_line_to(cr, cx + 14, top + 20);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xF4F4F0), 0.85);
            cairo_fill(cr);
        }
        cairo_move_to(cr, 40, 150);
        cairo_curve_to(cr, 120, 130, 20, 110, 110, 80);
        cairo_set_line_width(cr, 5);
        SetColor(cr, Hex(0xD8C08A), 0.8);
        cairo_stroke(cr);
        break;
    default: // a full moon over the palace roofs at night
        FillRadial(cr, 150, 48, 30, Hex(0xFFF6D8), Hex(0xE8D49A), 0.95);
        cairo_arc(cr, 150, 48, 26, 0, 2 * M_PI);
        cairo_fill(cr);
        for (int i = 0; i < 14; ++i) {
            cairo_arc(cr, 18 + Noise(i, 3, 6) * 100, 18 + Noise(i, 4, 6) * 50, 1.2, 0, 2 * M_PI);
            SetColor(cr, Hex(0xFFFFFF), 0.8);
            cairo_fill(cr);
        }
        // Two sweeping roofs and the hall under them.
        for (int r = 0; r < 2; ++r) {
            const double y = 104 + r * 20, half = 90 - r * 18;
            cairo_move_to(cr, 110 - half, y);
            cairo_curve_to(cr, 110 - half * 0.6, y - 4, 110 - half * 0.3, y - 16, 110, y - 18);
            cairo_curve_to(cr, 110 + half * 0.3, y - 16, 110 + half * 0.6, y - 4, 110 + half, y);
            cairo_close_path(cr);
            SetColor(cr, Hex(0x07080F));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            SetColor(cr, Hex(0xE8D49A), 0.7); // moonlight on the ridge
            cairo_stroke(cr);
        }
        cairo_rectangle(cr, 60, 106, 100, 50);
        SetColor(cr, Hex(0x0E1020));
        cairo_fill(cr);
        for (int w = 0; w < 4; ++w) { // lit windows
            cairo_rectangle(cr, 68 + w * 24, 128, 10, 12);
            SetColor(cr, Hex(0xF2C060), 0.9);
            cairo_fill(cr);
        }
        break;
    }
    cairo_restore(cr);
}

// The Nonograms packs: a finished little painting per pack, cell by cell as the player paints
// them, on a sheet taped to the card. Letters are colours, "." an unpainted cell.
struct SheetPicture {
    const char* rows[8];
    const char* letters;
    Rgb colours[5];
};

const SheetPicture kSheetPictures[] = {
    {{".r.....p..", "rrr...ppp.", "rrr...ppp.", ".g.....g..", ".g..g..g..", ".gggg.gg..", ".g..ggg...",
      "dddddddddd"},
     "rpgd",
     {Hex(0xE84A5A), Hex(0xF08AB0), Hex(0x5AB86A), Hex(0x2E7A40)}}, // tulips
    {{"....r.....", "...rr.y...", "..rrr.yy..", ".rrrr.yyy.", "....h.....", ".hhhhhhhh.", "..hhhhhh..",
      "wwwwwwwwww"},
     "ryhw",
     {Hex(0xE84A5A), Hex(0xF2C24E), Hex(0x8A5A3A), Hex(0x3A7AC8)}}, // a sailing boat
    {{"....pp....", "...pmpp...", "..ppppmp..", "..mppppp..", "...cccc...", "...cccc...", "....cc....",
      "....cc...."},
     "pmc",
     {Hex(0xF08AB0), Hex(0x7ED0B0), Hex(0xD89A4A)}}, // an ice cream cone
    {{"o........o", "oo......oo", "oooooooooo", "ooeooooeoo", "oooooooooo", "oooonnoooo", ".oooooooo.",
      "..oooooo.."},
     "oen",
     {Hex(0xF0A04A), Hex(0x4AA85A), Hex(0xE86A8A)}}, // a cat's face
    {{"...rryy...", "..rryyrr..", ".rryyrryy.", ".rryyrryy.", "..ryyrry..", "...yyrr...", "....ll....",
      "....bb...."},
     "rylb",
     {Hex(0xE84A5A), Hex(0xF2C24E), Hex(0xA08A70), Hex(0x8A5A3A)}}, // a hot-air balloon
    {{"nnnnnnnnsn", "nnyyynnnnn", "nyynnnnnsn", "nyynnnnnnn", "nyynnnsnnn", "nnyyynnnnn", "nnnnnnnnnn",
      "nnnsnnnnnn"},
     "nys",
     {Hex(0x2A3A6A), Hex(0xF6D36A), Hex(0xFFF6D8)}}, // a crescent moon among stars
};

void PaintedSheet(cairo_t* cr, int pack) {
    const SheetPicture& picture = kSheetPictures[(pack - 1) % 6];
    const double cell = 10, w = 10 * cell, h = 8 * cell;
    // The sheet, with a soft shadow (cast on the card before the sheet is turned) and a margin
    // round the grid.
    SoftShadow(
        cr, 220, 160, [&](cairo_t* g) { cairo_rectangle(g, 104 - w / 2 - 9, 74 - h / 2 - 9, w + 18, h + 18); }, 0,
        2, 3, Hex(0x000000), 0.35);
    cairo_save(cr);
    cairo_translate(cr, 104, 74);
    cairo_rotate(cr, pack % 2 ? -0.05 : 0.04);
    cairo_rectangle(cr, -w / 2 - 9, -h / 2 - 9, w + 18, h + 18);
    SetColor(cr, Hex(0xFFFDF6));
    cairo_fill(cr);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 10; ++c) {
            const char ch = picture.rows[r][c];
            const char* at = std::strchr(picture.letters, ch);
            if (ch == '.' || !at)
                continue;
            const Rgb colour = picture.colours[at - picture.letters];
            const double x = -w / 2 + c * cell, y = -h / 2 + r * cell;
            cairo_rectangle(cr, x + 0.5, y + 0.5, cell - 1, cell - 1);
            FillVertical(cr, y, y + cell, Lighter(colour, 0.18), Darker(colour, 0.08));
        }
    // The faint grid the picture was painted on.
    for (int i = 0; i <= 10; ++i) {
        cairo_move_to(cr, -w / 2 + i * cell, -h / 2);
        cairo_line_to(cr, -w / 2 + i * cell, h / 2);
    }
    for (int i = 0; i <= 8; ++i) {
        cairo_move_to(cr, -w / 2, -h / 2 + i * cell);
        cairo_line_to(cr, w / 2, -h / 2 + i * cell);
    }
    SetColor(cr, Hex(0x8A7A68), 0.35);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Washi tape over the top corners.
    const Rgb tape[] = {Hex(0x8AD0C0), Hex(0xF2B8C8), Hex(0xF6D36A), Hex(0xA8C8F0), Hex(0xC8E0A0), Hex(0xD8C0F0)};
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * (w / 2 + 2), -h / 2 - 6);
        cairo_rotate(cr, side * 0.6);
        cairo_rectangle(cr, -14, -5, 28, 10);
        SetColor(cr, tape[(pack - 1) % 6], 0.85);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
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
    // One backdrop per Mahjong pack after its season or place (garden, river, hills, lake, path, night),
    // one paper per Nonograms pack, so six packs read apart at a glance.
    const Rgb wood[] = {Hex(0x6E7A3A), Hex(0x3A6A8A), Hex(0x8A5A2A), Hex(0x7E94AC), Hex(0x5A6A5A), Hex(0x34407A)};
    const Rgb paper[] = {Hex(0xDCCDEB), Hex(0xC8E6D2), Hex(0xF7D4BC), Hex(0xC6DAF0), Hex(0xF2E3A6), Hex(0xF0C4D0)};
    const Rgb base = nonogram ? paper[(pack - 1) % 6] : wood[(pack - 1) % 6];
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
            PaintedSheet(cr, pack);
        } else {
            PackScene(cr, pack);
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
