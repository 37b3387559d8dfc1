// Full-screen pictures: pack backgrounds (wood for Mahjong, paper for Nonograms), the splash
// picture and the comic pages. Texture is computed per pixel, then ornaments go on with cairo.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Paint.h"
#include "Pictures.h"

namespace art {
namespace {

constexpr int kPacks = 6; // three packs ship; three spare for new ones
constexpr int kScreenW = 1920, kScreenH = 1080;

void PerPixel(Canvas& c, const std::function<Rgb(double x, double y)>& f) {
    cairo_surface_flush(c.surface());
    unsigned char* d = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < c.height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < c.width(); ++x) {
            const Rgb p = f(x, y);
            auto q = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
            row[x] = 0xFF000000u | (q(p.r) << 16) | (q(p.g) << 8) | q(p.b);
        }
    }
    cairo_surface_mark_dirty(c.surface());
}

double Fbm(double x, double y, int seed) {
    return SmoothNoise(x, y, seed) * 0.5 + SmoothNoise(x * 2, y * 2, seed + 1) * 0.3 +
           SmoothNoise(x * 4, y * 4, seed + 2) * 0.2;
}

// Planks of dark wood, tinted per pack.
void Wood(Canvas& c, Rgb light, Rgb dark, int seed) {
    const double plank = c.height() / 6.0;
    PerPixel(c, [&](double x, double y) {
        const int row = static_cast<int>(y / plank);
        const double off = Noise(row, 0, seed) * 900;
        // Long, gently drifting grain lines with fine fibres: planks are cut along their length.
        const double warp = Fbm((x + off) / 420.0, y / 90.0, seed + row) * 3.0;
        const double grain =
            0.5 + 0.5 * std::sin((y / plank * 22 + warp) * 2.0 + Fbm((x + off) / 160.0, y / 6.0, seed) * 1.2);
        const double fibre = Fbm((x + off) / 30.0, y / 1.5, seed + 4);
        double t = 0.3 + 0.4 * grain * grain + 0.15 * fibre + 0.15 * Fbm((x + off) / 200.0, y / 30.0, seed + 9);
        const double edge = std::fmod(y, plank);
        if (edge < 2.0)
            t *= 0.35; // seam between planks
        else if (edge < 4.0)
            t = t * 0.8 + 0.15; // light bevel on the plank edge
        Rgb col = Mix(dark, light, std::clamp(t, 0.0, 1.0));
        // Vignette keeps the eye on the board.
        const double dx = (x / c.width() - 0.5) * 1.1, dy = (y / c.height() - 0.5) * 1.3;
        const double v = std::clamp(1.0 - (dx * dx + dy * dy) * 0.9, 0.35, 1.0);
        return Darker(col, 1.0 - v);
    });
}

void Paper(Canvas& c, Rgb top, Rgb bottom, int seed) {
    PerPixel(c, [&](double x, double y) {
        Rgb col = Mix(top, bottom, y / c.height());
        const double fibre = Fbm(x / 3.0, y / 3.0, seed) * 0.035 + Fbm(x / 80.0, y / 80.0, seed + 5) * 0.05;
        col = Darker(col, fibre);
        const double dx = x / c.width() - 0.5, dy = y / c.height() - 0.5;
        return Darker(col, (dx * dx + dy * dy) * 0.22);
    });
}

void CloudMotif(cairo_t* cr, double x, double y, double s, Rgb color, double alpha) {
    // A stylised auspicious cloud: three spirals on a base line.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_set_line_width(cr, 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, color, alpha);
    for (int i = 0; i < 3; ++i) {
        const double cx = (i - 1) * 0.7, cy = i == 1 ? -0.35 : 0;
        cairo_new_path(cr);
        for (double a = 0; a < 4 * M_PI; a += 0.1) {
            const double r = 0.38 * (1 - a / (4.6 * M_PI));
            const double px = cx + std::cos(a + M_PI) * r, py = cy + std::sin(a + M_PI) * r;
            if (a == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_stroke(cr);
    }
    cairo_move_to(cr, -1.2, 0.4);
    cairo_line_to(cr, 1.2, 0.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void LatticeCorners(cairo_t* cr, int w, int h, Rgb color, double alpha) {
    // Fretwork in the four corners.
    for (int corner = 0; corner < 4; ++corner) {
        cairo_save(cr);
        cairo_translate(cr, corner % 2 ? w : 0, corner / 2 ? h : 0);
        cairo_scale(cr, corner % 2 ? -1 : 1, corner / 2 ? -1 : 1);
        SetColor(cr, color, alpha);
        cairo_set_line_width(cr, 6);
        for (int i = 0; i < 4; ++i) {
            const double o = 24 + i * 26;
            cairo_move_to(cr, o, 240 - i * 40);
            cairo_line_to(cr, o, o);
            cairo_line_to(cr, 240 - i * 40, o);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

bool WriteMahjongBackgrounds(const std::string& dir) {
    bool ok = true;
    const Rgb lights[] = {Hex(0x7A4A2A), Hex(0x8A3A2A), Hex(0x6A5030), Hex(0x5A4034), Hex(0x7A5A34), Hex(0x6A3A30)};
    const Rgb darks[] = {Hex(0x2A1408), Hex(0x300E0A), Hex(0x241A0C), Hex(0x1C1410), Hex(0x2A1C0C), Hex(0x220E0C)};
    const Rgb accents[] = {Hex(0xD9A537), Hex(0x4FC294), Hex(0xE0584C)};
    for (int pack = 1; pack <= kPacks; ++pack) {
        Canvas c(kScreenW, kScreenH);
        const int k = (pack - 1) % 6;
        Wood(c, lights[k], darks[k], pack * 17);
        cairo_t* cr = c.cr();
        const Rgb accent = accents[(pack - 1) % 3];
        LatticeCorners(cr, kScreenW, kScreenH, accent, 0.16);
        for (int i = 0; i < 3; ++i)
            CloudMotif(cr, 260 + i * 700 + (pack * 37 % 120), 120 + (i % 2) * 840, 70, accent, 0.10);
        ok &= c.SaveJpeg(dir + "/" + std::to_string(pack) + ".jpg", 88);
    }
    return ok;
}

bool WriteNonogramBackgrounds(const std::string& dir) {
    bool ok = true;
    const Rgb tops[] = {Hex(0xF6EEF8), Hex(0xEAF6EE), Hex(0xFFF1E4), Hex(0xE8F1FA), Hex(0xFFF8DE), Hex(0xF8EAEA)};
    const Rgb bottoms[] = {Hex(0xDCCDEB), Hex(0xC8E6D2), Hex(0xF7D4BC), Hex(0xC6DAF0), Hex(0xF2E2A8), Hex(0xEDC8CC)};
    for (int pack = 1; pack <= kPacks; ++pack) {
        Canvas c(kScreenW, kScreenH);
        const int k = (pack - 1) % 6;
        Paper(c, tops[k], bottoms[k], pack * 31);
        cairo_t* cr = c.cr();
        // Scattered pastel squares, like cells escaping a puzzle, along the edges.
        for (int i = 0; i < 60; ++i) {
            const double side = Noise(i, pack, 3) < 0.5 ? 0 : 1;
            const double x = side ? kScreenW - 40 - Noise(i, pack, 4) * 300 : 40 + Noise(i, pack, 4) * 300;
            const double y = Noise(i, pack, 5) * kScreenH;
            const double s = 18 + Noise(i, pack, 6) * 34;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, (Noise(i, pack, 7) - 0.5) * 0.6);
            RoundedRect(cr, -s / 2, -s / 2, s, s, s * 0.2);
            SetColor(cr, Darker(bottoms[(k + i) % 6], 0.12), 0.28);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        ok &= c.SaveJpeg(dir + "/" + std::to_string(pack) + ".jpg", 90);
    }
    return ok;
}

void TitleText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom) {
    cairo_new_path(cr);
    TextPathCentered(cr, text, cx + 3, cy + 5, size, "DejaVu Serif", true);
    SetColor(cr, Hex(0x000000), 0.5);
    cairo_fill(cr);
    TextPathCentered(cr, text, cx, cy, size, "DejaVu Serif", true);
    cairo_set_line_width(cr, size / 14);
    SetColor(cr, Hex(0x3A1A08));
    cairo_stroke_preserve(cr);
    FillVertical(cr, cy - size / 2, cy + size / 2, top, bottom);
}

bool WriteSplash(const std::string& root) {
    EnsureFolder(root + "/Branch");
    Canvas c(1366, 768);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 1366, 768);
    FillRadial(cr, 683, 384, 800, Hex(0x3A2216), Hex(0x0E0804));
    // Studio mark: a jade disc with a gold ring and a stylised "O".
    cairo_arc(cr, 683, 300, 110, 0, 2 * M_PI);
    FillRadial(cr, 650, 260, 140, Hex(0x6FE0B0), Hex(0x145040));
    cairo_arc(cr, 683, 300, 110, 0, 2 * M_PI);
    SetColor(cr, Hex(0xE8C464));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_arc(cr, 683, 300, 52, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFF3C4));
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    TitleText(cr, "ORXEN GAMES", 683, 500, 72, Hex(0xFFF1B8), Hex(0xD08A10));
    TextCentered(cr, "casual puzzles", 683, 572, 28, "DejaVu Serif", false, Hex(0xCDB894));
    return c.SaveJpeg(root + "/Branch/1.jpg", 92);
}

// Comic pages: a framed illustration; the subtitle is text drawn by the game.
void Mountains(cairo_t* cr, int w, int h, double baseY, double amp, Rgb color, int seed) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 8)
        cairo_line_to(cr, x, baseY - amp * Fbm(x / 220.0, 0.5, seed));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
}

void Pagoda(cairo_t* cr, double x, double y, double s, Rgb color) {
    SetColor(cr, color);
    for (int i = 0; i < 4; ++i) {
        const double w = s * (1.0 - i * 0.18), yy = y - i * s * 0.36;
        cairo_move_to(cr, x - w * 0.7, yy);
        cairo_curve_to(cr, x - w * 0.4, yy - s * 0.06, x - w * 0.2, yy - s * 0.14, x, yy - s * 0.18);
        cairo_curve_to(cr, x + w * 0.2, yy - s * 0.14, x + w * 0.4, yy - s * 0.06, x + w * 0.7, yy);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, x - w * 0.3, yy, w * 0.6, s * 0.2);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x - 2, y - 4 * s * 0.36 - s * 0.3, 4, s * 0.3);
    cairo_fill(cr);
}

void Lantern(cairo_t* cr, double x, double y, double s) {
    Glow(
        cr, cairo_image_surface_get_width(cairo_get_target(cr)), cairo_image_surface_get_height(cairo_get_target(cr)),
        [&](cairo_t* g) { cairo_arc(g, x, y, s * 0.5, 0, 2 * M_PI); }, s * 0.6, static_cast<int>(s * 0.6),
        Hex(0xFFB040), 0.6);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 1.2);
    cairo_arc(cr, 0, 0, s * 0.5, 0, 2 * M_PI);
    cairo_restore(cr);
    FillRadial(cr, x - s * 0.1, y - s * 0.1, s * 0.7, Hex(0xFFD080), Hex(0xC02020));
    cairo_rectangle(cr, x - s * 0.2, y - s * 0.7, s * 0.4, s * 0.12);
    cairo_rectangle(cr, x - s * 0.2, y + s * 0.58, s * 0.4, s * 0.12);
    SetColor(cr, Hex(0x3A1A08));
    cairo_fill(cr);
}

bool WriteComicPage(const std::string& path, int scene, bool nonogram) {
    const int w = 1200, h = 900;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Rgb skyTop, skyBottom;
    if (nonogram) {
        skyTop = scene < 3 ? Hex(0xBFD8F2) : Hex(0xF6C6D8);
        skyBottom = scene < 3 ? Hex(0xFFF1E0) : Hex(0xFFF4C8);
    } else {
        skyTop = scene < 3 ? Hex(0x1A1E4A) : Hex(0x4A1A3A);
        skyBottom = scene < 3 ? Hex(0xE8904A) : Hex(0xFFD070);
    }
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h * 0.75, skyTop, skyBottom);
    cairo_arc(cr, 300 + scene * 180, 260 - scene * 20, 70, 0, 2 * M_PI);
    FillRadial(cr, 300 + scene * 180, 260 - scene * 20, 90, Hex(0xFFF8E0), Hex(0xFFD080));
    const Rgb far = nonogram ? Hex(0x9CC0B0) : Darker(skyBottom, 0.45);
    const Rgb mid = nonogram ? Hex(0x6FA890) : Hex(0x2A2030);
    const Rgb near = nonogram ? Hex(0x4A8A70) : Hex(0x120A10);
    Mountains(cr, w, h, 560, 260, far, scene * 3 + 1);
    Mountains(cr, w, h, 700, 200, mid, scene * 3 + 2);
    Pagoda(cr, 820 - scene * 120, 640, 150, mid);
    Mountains(cr, w, h, 840, 120, near, scene * 3 + 3);
    if (nonogram) {
        // Floating paper squares forming a picture.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                if (Noise(i, j, scene) < 0.35)
                    continue;
                RoundedRect(cr, 120 + i * 44, 140 + j * 44, 38, 38, 6);
                SetColor(cr, Mix(Hex(0xF08AA0), Hex(0x8AC8F0), Noise(i, j, 9)), 0.9);
                cairo_fill(cr);
            }
    } else {
        for (int i = 0; i < 3 + scene; ++i)
            Lantern(cr, 150 + i * 230, 150 + (i % 2) * 60, 44);
        if (scene >= 3) {
            // Final pages: fireworks.
            for (int f = 0; f < 4; ++f) {
                const double fx = 200 + f * 260, fy = 200 + (f % 2) * 90;
                for (int r = 0; r < 16; ++r) {
                    const double a = r * M_PI / 8;
                    cairo_move_to(cr, fx + std::cos(a) * 20, fy + std::sin(a) * 20);
                    cairo_line_to(cr, fx + std::cos(a) * 70, fy + std::sin(a) * 70);
                }
                SetColor(cr, f % 2 ? Hex(0xFFD24A) : Hex(0xFF7A6A), 0.85);
                cairo_set_line_width(cr, 4);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
        }
    }
    // Comic frame.
    RoundedRect(cr, 10, 10, w - 20, h - 20, 18);
    SetColor(cr, nonogram ? Hex(0xFFFDF6) : Hex(0xE8C464));
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    RoundedRect(cr, 22, 22, w - 44, h - 44, 12);
    SetColor(cr, nonogram ? Hex(0xC9A878) : Hex(0x5A2A10));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c.SaveJpeg(path, 88);
}

} // namespace

bool WriteBackgrounds(const std::string& root) {
    const std::string mahjong = root + "/images/game/backgrounds";
    const std::string nonograms = root + "/images/nonograms/backgrounds";
    EnsureFolder(mahjong);
    EnsureFolder(nonograms);
    return WriteMahjongBackgrounds(mahjong) & WriteNonogramBackgrounds(nonograms);
}

bool WriteSplashAndComics(const std::string& root) {
    bool ok = WriteSplash(root);
    EnsureFolder(root + "/images/comics/mahjong");
    EnsureFolder(root + "/images/comics/nonograms");
    for (int i = 1; i <= 3; ++i) {
        ok &= WriteComicPage(root + "/images/comics/mahjong/start_" + std::to_string(i) + ".jpg", i - 1, false);
        ok &= WriteComicPage(root + "/images/comics/mahjong/final_" + std::to_string(i) + ".jpg", i + 2, false);
        ok &= WriteComicPage(root + "/images/comics/nonograms/start_" + std::to_string(i) + ".jpg", i - 1, true);
        ok &= WriteComicPage(root + "/images/comics/nonograms/final_" + std::to_string(i) + ".jpg", i + 2, true);
    }
    return ok;
}

} // namespace art
