// Full-screen pictures: the pack backgrounds, each pack its own material. Mahjong: wood planks,
// red lacquer, jade cloth, a bamboo mat, slate flagstones, indigo silk. Nonograms: watercolour
// paper, graph paper on a desk, kraft paper with tape, blue linen, a sketchbook, rice paper.
// Texture is computed per pixel, then ornaments go on with cairo. The middle stays quiet: the
// board covers it and must read on top.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "Paint.h"
#include "Pictures.h"

namespace art {
namespace {

constexpr int kPacks = 6;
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

// Darkens towards the corners; `strength` 0..1.
Rgb Vignette(Rgb col, double x, double y, double strength) {
    const double dx = (x / kScreenW - 0.5) * 1.1, dy = (y / kScreenH - 0.5) * 1.3;
    return Darker(col, std::clamp((dx * dx + dy * dy) * strength, 0.0, 0.65));
}

// --- Mahjong materials ---------------------------------------------------------------------

// Planks of varying tint and length, grain drifting with noise and bending round knots.
Rgb WoodPixel(double x, double y, Rgb light, Rgb dark, int seed) {
    const double plank = kScreenH / 7.0;
    const int row = static_cast<int>(y / plank);
    // Each row has butt joints at its own places: planks of different length.
    const double shift = Noise(row, 1, seed) * 700;
    const double plankLen = 900 + Noise(row, 2, seed) * 500;
    const int piece = static_cast<int>((x + shift) / plankLen);
    const int id = row * 16 + piece;
    const double px = x + shift - piece * plankLen; // position along this plank
    const double py = y - row * plank;              // across it
    const double tint = (Noise(id, 3, seed) - 0.5) * 0.28;
    double phase = py / plank * 9 + Fbm(px / 500.0, py / 60.0, seed + id) * 4.0;
    double knotShade = 0;
    for (int k = 0; k < 2; ++k) {
        if (Noise(id, 10 + k, seed) < 0.45)
            continue; // most planks have one knot or none
        const double kx = 120 + Noise(id, 20 + k, seed) * (plankLen - 240);
        const double ky = plank * (0.25 + 0.5 * Noise(id, 30 + k, seed));
        const double r = 10 + Noise(id, 40 + k, seed) * 14;
        const double dx = (px - kx) / 3.2, dy = py - ky; // knots stretch along the grain
        const double d = std::sqrt(dx * dx + dy * dy);
        phase += 3.5 * r / (d + r) * (dy < 0 ? -1 : 1);
        if (d < r)
            knotShade = std::max(knotShade, 0.55 * (1 - d / r) + 0.25);
        else if (d < r * 1.6)
            knotShade = std::max(knotShade, 0.18 * (1 - (d - r) / (r * 0.6)));
    }
    const double grain = 0.5 + 0.5 * std::sin(phase * 2 * M_PI / 1.3);
    const double fibre = Fbm(px / 40.0, py / 1.6, seed + 4);
    double t = 0.32 + 0.34 * grain * grain + 0.2 * fibre + tint;
    t *= 1 - knotShade;
    if (py < 2.5 || std::fabs(px) < 2.0)
        t *= 0.3; // seams
    else if (py < 5)
        t = t * 0.85 + 0.12; // bevelled edge catches the light
    return Mix(dark, light, std::clamp(t, 0.0, 1.0));
}

// Glossy red lacquer: deep colour with a soft sheen band and fine crackle.
Rgb LacquerPixel(double x, double y, int seed) {
    const Rgb deep = Hex(0x4A0A0C), red = Hex(0x9A1E1E);
    const double sheen = std::exp(-std::pow((x * 0.5 + y - 620) / 260.0, 2.0)) * 0.35;
    const double cloud = Fbm(x / 600.0, y / 600.0, seed);
    Rgb col = Mix(deep, red, 0.35 + 0.45 * cloud);
    col = Lighter(col, sheen * 0.5);
    // Crackle: thin dark lines where two noise cells meet.
    const double a = SmoothNoise(x / 70.0, y / 70.0, seed + 3);
    if (std::fabs(a - 0.5) < 0.004)
        col = Darker(col, 0.12);
    return col;
}

// Woven cloth: threads over and under, each with a rounded profile and its own shade.
Rgb WeavePixel(double x, double y, double period, Rgb base, double depth, int seed) {
    const double u = x / period, v = y / period;
    const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
    const double fu = u - iu, fv = v - iv;
    const bool warpOnTop = ((iu + iv) & 1) == 0;
    const double profile = warpOnTop ? std::sin(fu * M_PI) : std::sin(fv * M_PI);
    const double thread = warpOnTop ? Noise(iu, 0, seed) : Noise(0, iv, seed + 1);
    const double gap = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) < 0.06 ? 0.9 : 0.0;
    Rgb col = Darker(base, depth * (1 - profile + 0.3 * thread + gap));
    return Darker(col, Fbm(x / 300.0, y / 300.0, seed + 5) * depth * 0.6);
}

// A bamboo mat: horizontal slats with nodes, tied by threads every so often.
Rgb BambooPixel(double x, double y, int seed) {
    const double slat = 34;
    const int row = static_cast<int>(y / slat);
    const double fy = (y - row * slat) / slat;
    const Rgb honey = Hex(0xB08A48), dark = Hex(0x4A3418);
    double shade = 0.35 + 0.5 * std::sin(fy * M_PI) + (Noise(row, 1, seed) - 0.5) * 0.2;
    shade += (Fbm(x / 120.0, row * 3.0, seed) - 0.5) * 0.25 + (Fbm(x / 8.0, y / 2.0, seed + 2) - 0.5) * 0.08;
    const double nodeEvery = 520 + Noise(row, 2, seed) * 260;
    const double nx = std::fmod(x + Noise(row, 3, seed) * nodeEvery, nodeEvery);
    if (nx < 7)
        shade -= 0.16 - std::fabs(nx - 3.5) * 0.02; // the node ring
    else if (nx < 12)
        shade += 0.06;
    if (fy < 0.06 || fy > 0.94)
        shade *= 0.35;
    // Binding threads cross every 240 pixels.
    const double tx = std::fmod(x, 240.0);
    if (tx > 110 && tx < 128) {
        const bool over = (row & 1) == 0;
        const double across = std::sin((tx - 110) / 18.0 * M_PI);
        if (over)
            return Mix(Hex(0x2A1E12), Hex(0x7A5A34), across);
        shade -= 0.1;
    }
    return Mix(dark, honey, std::clamp(shade, 0.0, 1.1));
}

// Slate flagstones: irregular cells with mortar joints, each stone its own shade.
Rgb StonePixel(double x, double y, int seed) {
    const double cell = 240;
    const int cx = static_cast<int>(std::floor(x / cell)), cy = static_cast<int>(std::floor(y / cell));
    double d1 = 1e9, d2 = 1e9;
    int nearest = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const double fx = (gx + 0.15 + 0.7 * Noise(gx, gy, seed)) * cell;
            const double fy = (gy + 0.15 + 0.7 * Noise(gx, gy, seed + 1)) * cell;
            const double d = std::hypot(x - fx, y - fy);
            if (d < d1) {
                d2 = d1;
                d1 = d;
                nearest = gx * 131 + gy;
            } else if (d < d2) {
                d2 = d;
            }
        }
    const Rgb slate = Mix(Hex(0x3A4248), Hex(0x5A6268), Noise(nearest, 7, seed));
    Rgb col = Darker(slate, Fbm(x / 90.0, y / 90.0, seed + 2) * 0.3);
    col = Lighter(col, (Fbm(x / 6.0, y / 6.0, seed + 3) - 0.5) * 0.1);
    const double edge = d2 - d1;
    if (edge < 7)
        return Mix(Hex(0x24282A), col, 0.3 + edge / 7 * 0.4);
    if (edge < 14)
        return Lighter(col, 0.08 * (1 - (edge - 7) / 7)); // worn, rounded edge
    return col;
}

Rgb SilkPixel(double x, double y, int seed) {
    const Rgb ink = Hex(0x141A3A), blue = Hex(0x2A3A6A);
    const double sheen = 0.5 + 0.5 * std::sin(y / 3.0 + Fbm(x / 200.0, y / 200.0, seed) * 6);
    return Mix(ink, blue, 0.3 + 0.3 * Fbm(x / 500.0, y / 400.0, seed + 1) + 0.06 * sheen);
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

// Waves of overlapping rings (seigaiha), drawn row by row so each row tucks under the next.
void WavePattern(cairo_t* cr, Rgb fill, Rgb line, double alpha) {
    const double r = 60;
    for (int row = 0; row * r * 0.5 < kScreenH + r; ++row)
        for (int col = -1; col * r * 2 < kScreenW + r * 2; ++col) {
            const double cx = col * r * 2 + (row % 2) * r, cy = row * r * 0.5;
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
            SetColor(cr, fill, 1.0);
            cairo_fill(cr);
            for (int k = 0; k < 4; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, cx, cy, r * (1 - k * 0.24), M_PI, 2 * M_PI);
                SetColor(cr, line, alpha);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
        }
}

bool WriteMahjongBackgrounds(const std::string& dir) {
    bool ok = true;
    for (int pack = 1; pack <= kPacks; ++pack) {
        Canvas c(kScreenW, kScreenH);
        cairo_t* cr = c.cr();
        const int seed = pack * 17;
        switch (pack) {
        case 1:
            PerPixel(c, [&](double x, double y) {
                return Vignette(WoodPixel(x, y, Hex(0x8A5A34), Hex(0x2A1408), seed), x, y, 0.9);
            });
            LatticeCorners(cr, kScreenW, kScreenH, Hex(0xD9A537), 0.14);
            break;
        case 2:
            PerPixel(c, [&](double x, double y) { return Vignette(LacquerPixel(x, y, seed), x, y, 0.9); });
            LatticeCorners(cr, kScreenW, kScreenH, Hex(0xE8B84A), 0.35);
            for (int i = 0; i < 4; ++i)
                CloudMotif(cr, 200 + i * 500, i % 2 ? 980 : 110, 70, Hex(0xE8B84A), 0.22);
            break;
        case 3:
            PerPixel(c, [&](double x, double y) {
                return Vignette(WeavePixel(x, y, 5, Hex(0x2E7A5E), 0.28, seed), x, y, 1.1);
            });
            cairo_rectangle(cr, 40, 40, kScreenW - 80, kScreenH - 80); // a stitched hem
            SetColor(cr, Hex(0xE8D8A8), 0.35);
            cairo_set_line_width(cr, 3);
            {
                const double dash[] = {18, 12};
                cairo_set_dash(cr, dash, 2, 0);
                cairo_stroke(cr);
                cairo_set_dash(cr, nullptr, 0, 0);
            }
            break;
        case 4:
            PerPixel(c, [&](double x, double y) { return Vignette(BambooPixel(x, y, seed), x, y, 1.2); });
            break;
        case 5:
            PerPixel(c, [&](double x, double y) { return Vignette(StonePixel(x, y, seed), x, y, 0.8); });
            break;
        default:
            PerPixel(c, [&](double x, double y) { return SilkPixel(x, y, seed); });
            WavePattern(cr, Hex(0x18204A), Hex(0xC8A860), 0.24);
            {
                cairo_pattern_t* shade = cairo_pattern_create_radial(kScreenW / 2.0, kScreenH / 2.0, 300,
                                                                     kScreenW / 2.0, kScreenH / 2.0, 1200);
                cairo_pattern_add_color_stop_rgba(shade, 0, 0.05, 0.07, 0.16, 0.45);
                cairo_pattern_add_color_stop_rgba(shade, 1, 0.02, 0.02, 0.06, 0.8);
                cairo_set_source(cr, shade);
                cairo_paint(cr);
                cairo_pattern_destroy(shade);
            }
            break;
        }
        ok &= c.SaveJpeg(dir + "/" + std::to_string(pack) + ".jpg", 88);
    }
    return ok;
}

// --- Nonograms papers and desks ------------------------------------------------------------

Rgb PaperPixel(double x, double y, Rgb top, Rgb bottom, int seed) {
    Rgb col = Mix(top, bottom, y / kScreenH);
    const double fibre = Fbm(x / 3.0, y / 3.0, seed) * 0.035 + Fbm(x / 80.0, y / 80.0, seed + 5) * 0.05;
    return Darker(col, fibre);
}

// Soft watercolour blots round the edges.
void Washes(cairo_t* cr, const Rgb* colours, int count, int seed) {
    for (int i = 0; i < 14; ++i) {
        const bool left = i % 2 == 0;
        const double x = left ? Noise(i, 1, seed) * 320 : kScreenW - Noise(i, 1, seed) * 320;
        const double y = Noise(i, 2, seed) * kScreenH, r = 80 + Noise(i, 3, seed) * 140;
        cairo_new_path(cr);
        cairo_pattern_t* blot = cairo_pattern_create_radial(x, y, r * 0.2, x, y, r);
        const Rgb c = colours[i % count];
        cairo_pattern_add_color_stop_rgba(blot, 0, c.r, c.g, c.b, 0.22);
        cairo_pattern_add_color_stop_rgba(blot, 0.85, c.r, c.g, c.b, 0.3); // pigment gathers at the rim
        cairo_pattern_add_color_stop_rgba(blot, 1, c.r, c.g, c.b, 0.0);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, blot);
        cairo_fill(cr);
        cairo_pattern_destroy(blot);
    }
}

void Pencil(cairo_t* cr, double x, double y, double angle, Rgb body) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, 8, 10, 360, 26);
    SetColor(cr, Hex(0x000000), 0.15);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 320, 26);
    FillVertical(cr, 0, 26, Lighter(body, 0.25), Darker(body, 0.15));
    cairo_move_to(cr, 320, 0);
    cairo_line_to(cr, 370, 13);
    cairo_line_to(cr, 320, 26);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE8C89A));
    cairo_fill(cr);
    cairo_move_to(cr, 356, 9);
    cairo_line_to(cr, 370, 13);
    cairo_line_to(cr, 356, 17);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x3A3A3A));
    cairo_fill(cr);
    cairo_rectangle(cr, -30, 0, 30, 26);
    SetColor(cr, Hex(0xF0A0A8));
    cairo_fill(cr);
    cairo_rectangle(cr, -4, 0, 8, 26);
    SetColor(cr, Hex(0xC8C8C8));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Tape(cairo_t* cr, double x, double y, double angle, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -110, -26, 220, 52);
    SetColor(cr, colour, 0.6);
    cairo_fill(cr);
    for (int i = -100; i < 110; i += 24) { // printed dots
        cairo_arc(cr, i, 0, 5, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFFFFF), 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Petal(cairo_t* cr, double x, double y, double s, double angle, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    for (int p = 0; p < 5; ++p) {
        cairo_save(cr);
        cairo_rotate(cr, p * 2 * M_PI / 5);
        cairo_scale(cr, s * 0.35, s * 0.6);
        cairo_arc(cr, 0, -1, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, colour, 0.55);
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, 0, s * 0.18, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF2C24E), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Cross-stitch on linen: each cell of a little pattern is an X of two threads, in the corners.
void CrossStitch(cairo_t* cr, double x0, double y0, const char* const* rows, int count, const Rgb* threads) {
    const double cell = 26;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int r = 0; r < count; ++r)
        for (int c = 0; rows[r][c]; ++c) {
            if (rows[r][c] == '.')
                continue;
            const Rgb thread = threads[rows[r][c] - '1'];
            const double x = x0 + c * cell, y = y0 + r * cell;
            for (int pass = 0; pass < 2; ++pass) { // shadow, then the thread
                const double d = pass == 0 ? 2 : 0;
                cairo_move_to(cr, x + 4 + d, y + 4 + d);
                cairo_line_to(cr, x + cell - 4 + d, y + cell - 4 + d);
                cairo_move_to(cr, x + cell - 4 + d, y + 4 + d);
                cairo_line_to(cr, x + 4 + d, y + cell - 4 + d);
                SetColor(cr, pass == 0 ? Hex(0x1A2A40) : thread, pass == 0 ? 0.25 : 0.9);
                cairo_set_line_width(cr, 5.5);
                cairo_stroke(cr);
            }
        }
}

// A running stitch along a rectangle's edge.
void Seam(cairo_t* cr, double inset, Rgb thread) {
    const double dashes[] = {22, 14};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_rectangle(cr, inset, inset, kScreenW - 2 * inset, kScreenH - 2 * inset);
    SetColor(cr, thread, 0.8);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void Button(cairo_t* cr, double x, double y, double r, Rgb colour) {
    cairo_arc(cr, x + 2, y + 3, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0x1A2A40), 0.25);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    FillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.4, Lighter(colour, 0.3), Darker(colour, 0.15));
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, x + (i % 2 ? 1 : -1) * r * 0.25, y + (i / 2 ? 1 : -1) * r * 0.25, r * 0.11, 0, 2 * M_PI);
        SetColor(cr, Darker(colour, 0.45));
        cairo_fill(cr);
    }
}

// Pencil marks on the sketchbook: a few wobbly strokes, as if drawn by hand.
void Sketch(cairo_t* cr, double x0, double y0, double x1, double y1, int seed) {
    for (int pass = 0; pass < 2; ++pass) {
        const double j = 2.6;
        cairo_move_to(cr, x0 + (Noise(pass, 1, seed) - 0.5) * j, y0 + (Noise(pass, 2, seed) - 0.5) * j);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3 + (Noise(pass, 3, seed) - 0.5) * j * 2,
                       x0 + (x1 - x0) * 0.7, y0 + (y1 - y0) * 0.7 + (Noise(pass, 4, seed) - 0.5) * j * 2,
                       x1 + (Noise(pass, 5, seed) - 0.5) * j, y1 + (Noise(pass, 6, seed) - 0.5) * j);
    }
    SetColor(cr, Hex(0x5A5650), 0.55);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
}

// A small puzzle sketched in a corner: its grid, a few cells hatched, the clues written beside.
void SketchedPuzzle(cairo_t* cr, double x0, double y0, int seed) {
    const double cell = 42;
    const char* rows[] = {".XX.", "XXXX", "XXXX", ".XX."};
    for (int i = 0; i <= 4; ++i) {
        Sketch(cr, x0 + i * cell, y0, x0 + i * cell, y0 + 4 * cell, seed + i);
        Sketch(cr, x0, y0 + i * cell, x0 + 4 * cell, y0 + i * cell, seed + 10 + i);
    }
    int n = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            if (rows[r][c] != 'X' || (r == 3 && c == 2))
                continue; // one cell still to paint
            for (int h = 1; h < 6; ++h)
                Sketch(cr, x0 + c * cell + h * cell / 6, y0 + r * cell + cell - 2, x0 + c * cell + 2,
                       y0 + r * cell + cell - h * cell / 6, seed + 40 + n++);
        }
    const char* clues[] = {"2", "4", "4", "2"};
    for (int r = 0; r < 4; ++r)
        TextCentered(cr, clues[r], x0 - 24, y0 + (r + 0.5) * cell, 26, "DejaVu Sans", false, Hex(0x6A6660));
    for (int c = 0; c < 4; ++c)
        TextCentered(cr, clues[c], x0 + (c + 0.5) * cell, y0 - 24, 26, "DejaVu Sans", false, Hex(0x6A6660));
}

void DoodleStar(cairo_t* cr, double x, double y, double s, int seed) {
    for (int i = 0; i < 5; ++i) {
        const double a0 = -M_PI / 2 + i * 4 * M_PI / 5, a1 = -M_PI / 2 + (i + 1) * 4 * M_PI / 5;
        Sketch(cr, x + std::cos(a0) * s, y + std::sin(a0) * s, x + std::cos(a1) * s, y + std::sin(a1) * s, seed + i);
    }
}

bool WriteNonogramBackgrounds(const std::string& dir) {
    bool ok = true;
    for (int pack = 1; pack <= kPacks; ++pack) {
        Canvas c(kScreenW, kScreenH);
        cairo_t* cr = c.cr();
        const int seed = pack * 31;
        switch (pack) {
        case 1: { // lavender watercolour paper
            PerPixel(c, [&](double x, double y) {
                return Vignette(PaperPixel(x, y, Hex(0xF6EEF8), Hex(0xE4D6EE), seed), x, y, 0.22);
            });
            const Rgb washes[] = {Hex(0xC8A0E0), Hex(0xF0A0C0), Hex(0xA0C0F0)};
            Washes(cr, washes, 3, seed);
            break;
        }
        case 2: { // graph paper lying on a wooden desk
            PerPixel(c, [&](double x, double y) {
                const double margin = 150;
                if (x < margin || x > kScreenW - margin)
                    return Vignette(Mix(Hex(0x8A5A34), Hex(0xC89A68), Fbm(x / 300.0, y / 14.0, seed) * 0.9), x, y,
                                    0.6);
                Rgb col = PaperPixel(x, y, Hex(0xF2FAF4), Hex(0xE0F0E4), seed);
                const double gx = std::fmod(x - margin, 36.0), gy = std::fmod(y, 36.0);
                if (gx < 1.2 || gy < 1.2)
                    col = Mix(col, Hex(0x8AC8A8), 0.45);
                if (std::fmod(x - margin, 180.0) < 2.0 || std::fmod(y, 180.0) < 2.0)
                    col = Mix(col, Hex(0x6AB090), 0.45);
                if (x < margin + 16 || x > kScreenW - margin - 16)
                    col = Darker(col, 0.12); // the sheet's edge lifts a little
                return col;
            });
            Pencil(cr, 20, 260, 1.45, Hex(0xF2C24E));
            Pencil(cr, kScreenW - 60, 420, 1.7, Hex(0x4A8AD8));
            break;
        }
        case 3: { // kraft paper with washi tape
            PerPixel(c, [&](double x, double y) {
                Rgb col = PaperPixel(x, y, Hex(0xF0DEC0), Hex(0xE2CAA4), seed);
                if (Noise(static_cast<int>(x), static_cast<int>(y), seed) > 0.996)
                    col = Darker(col, 0.3); // flecks of bark
                return Vignette(col, x, y, 0.3);
            });
            Tape(cr, 120, 90, -0.6, Hex(0xF08AA0));
            Tape(cr, kScreenW - 120, 90, 0.6, Hex(0x8AC8F0));
            Tape(cr, 120, kScreenH - 90, 0.6, Hex(0x9AD8A0));
            Tape(cr, kScreenW - 120, kScreenH - 90, -0.6, Hex(0xF2C24E));
            break;
        }
        case 4: { // blue linen with a sewn hem, cross-stitched corners and a few buttons
            PerPixel(c, [&](double x, double y) {
                return Vignette(WeavePixel(x, y, 4, Hex(0xE2ECF8), 0.08, seed), x, y, 0.35);
            });
            Seam(cr, 48, Hex(0xF6F2E8));
            const Rgb threads[] = {Hex(0xE8607A), Hex(0x3A6AB0), Hex(0x5AB88A), Hex(0xF2B84A)};
            const Rgb otherThreads[] = {Hex(0x3A6AB0), Hex(0x3A6AB0), Hex(0xF2B84A), Hex(0xE8607A)};
            const char* flower[] = {"..1..", ".111.", "11411", ".111.", "..3..", "3.3.3", ".333."};
            const char* heart[] = {".11.11.", "1111111", "1111111", ".11111.", "..111..", "...1..."};
            const char* boat[] = {"...2...", "..22.4.", ".222.44", "...3...", "3333333", ".33333."};
            CrossStitch(cr, 110, 110, flower, 7, threads);
            CrossStitch(cr, kScreenW - 110 - 7 * 26, 110, heart, 6, threads);
            CrossStitch(cr, 110, kScreenH - 110 - 6 * 26, boat, 6, threads);
            CrossStitch(cr, kScreenW - 110 - 5 * 26, kScreenH - 110 - 7 * 26, flower, 7, otherThreads);
            Button(cr, 330, 170, 24, Hex(0xF2B84A));
            Button(cr, kScreenW - 340, 250, 20, Hex(0xE8607A));
            Button(cr, 330, kScreenH - 190, 18, Hex(0x5AB88A));
            break;
        }
        case 5: { // a sketchbook: dotted cream paper with a spiral binding at the top
            PerPixel(c, [&](double x, double y) {
                Rgb col = PaperPixel(x, y, Hex(0xFFF8E4), Hex(0xF4E8C8), seed);
                const double gx = std::fmod(x, 40.0) - 20, gy = std::fmod(y, 40.0) - 20;
                if (gx * gx + gy * gy < 4.5)
                    col = Mix(col, Hex(0xC8B898), 0.7);
                return Vignette(col, x, y, 0.25);
            });
            for (double x = 60; x < kScreenW; x += 64) {
                cairo_new_path(cr);
                cairo_arc(cr, x, 34, 10, 0, 2 * M_PI);
                SetColor(cr, Hex(0x5A4A3A), 0.6);
                cairo_fill(cr);
                cairo_new_path(cr);
                cairo_arc(cr, x + 6, 18, 18, M_PI * 0.9, M_PI * 2.1);
                SetColor(cr, Hex(0x9AA0A8));
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
            // Pencil work in the margins: a puzzle solved by hand, doodled stars, a coffee ring,
            // the pencil that drew them.
            SketchedPuzzle(cr, 130, 190, seed);
            DoodleStar(cr, kScreenW - 230, 200, 46, seed + 100);
            DoodleStar(cr, kScreenW - 130, 320, 26, seed + 110);
            DoodleStar(cr, 180, kScreenH - 330, 32, seed + 120);
            for (int ring = 0; ring < 2; ++ring) {
                cairo_new_path(cr);
                cairo_arc(cr, kScreenW - 230, kScreenH - 220, 105 - ring * 8, 0.3, 2 * M_PI - 0.2 * ring);
                SetColor(cr, Hex(0x9A6A3A), ring ? 0.12 : 0.2);
                cairo_set_line_width(cr, ring ? 5 : 8);
                cairo_stroke(cr);
            }
            Pencil(cr, 90, kScreenH - 110, -0.12, Hex(0x5AB88A));
            break;
        }
        default: { // pink rice paper with long fibres and pressed petals
            PerPixel(c, [&](double x, double y) {
                Rgb col = PaperPixel(x, y, Hex(0xFCEEF0), Hex(0xF2D8DE), seed);
                const double fibre = Fbm(x / 220.0, y / 4.0, seed + 7) * Fbm(x / 5.0, y / 160.0, seed + 8);
                return Vignette(Lighter(col, std::max(0.0, fibre - 0.3) * 0.8), x, y, 0.22);
            });
            for (int i = 0; i < 16; ++i) {
                const bool left = i % 2 == 0;
                const double x = left ? 40 + Noise(i, 1, seed) * 260 : kScreenW - 40 - Noise(i, 1, seed) * 260;
                Petal(cr, x, Noise(i, 2, seed) * kScreenH, 26 + Noise(i, 3, seed) * 20, Noise(i, 4, seed) * 6,
                      i % 3 ? Hex(0xF08AA0) : Hex(0xF8C0D0));
            }
            break;
        }
        }
        ok &= c.SaveJpeg(dir + "/" + std::to_string(pack) + ".jpg", 90);
    }
    return ok;
}

} // namespace

bool WriteBackgrounds(const std::string& root) {
    const std::string mahjong = root + "/images/game/backgrounds";
    const std::string nonograms = root + "/images/nonograms/backgrounds";
    EnsureFolder(mahjong);
    EnsureFolder(nonograms);
    return WriteMahjongBackgrounds(mahjong) & WriteNonogramBackgrounds(nonograms);
}

} // namespace art
