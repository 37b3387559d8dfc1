// The splash picture and the comics. Each comic is a short story of four panels around one
// character: Mei and her tea house for Mahjong, Pim the painter cat and his album for Nonograms.
// The subtitles are texts of the game (comic_<game>_<start|final>_<n>); the sound cues are named
// in the comic files.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ComicCast.h"
#include "Paint.h"
#include "Pictures.h"

namespace art {
namespace {

using namespace comic;

constexpr int kW = 1200, kH = 900; // shown at 0.66 in the comic player, above its caption

double Fbm(double x, double y, int seed) {
    return SmoothNoise(x, y, seed) * 0.5 + SmoothNoise(x * 2, y * 2, seed + 1) * 0.3 +
           SmoothNoise(x * 4, y * 4, seed + 2) * 0.2;
}

void Sky(cairo_t* cr, Rgb top, Rgb bottom, double horizon) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    FillVertical(cr, 0, horizon, top, bottom);
}

void Hills(cairo_t* cr, double baseY, double amp, Rgb color, int seed) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    for (int x = 0; x <= kW; x += 8)
        cairo_line_to(cr, x, baseY - amp * Fbm(x / 260.0, 0.5, seed));
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
}

void Moon(cairo_t* cr, double x, double y, double r) {
    const int w = kW, h = kH;
    Glow(
        cr, w, h, [&](cairo_t* g) { cairo_arc(g, x, y, r, 0, 2 * M_PI); }, r * 0.5, static_cast<int>(r * 0.6),
        Hex(0xFFF0C0), 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    FillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, Hex(0xFFFBE8), Hex(0xF2D890));
}

void Stars(cairo_t* cr, int seed, double maxY) {
    for (int i = 0; i < 70; ++i) {
        const double x = Noise(i, 1, seed) * kW, y = Noise(i, 2, seed) * maxY;
        cairo_arc(cr, x, y, 1 + Noise(i, 3, seed) * 1.8, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF6E0), 0.4 + 0.5 * Noise(i, 4, seed));
        cairo_fill(cr);
    }
}

// The valley of the Mahjong comics: sky, two ranges of hills, a meadow with a path.
void Valley(cairo_t* cr, Rgb skyTop, Rgb skyBottom, Rgb far, Rgb near, Rgb meadow) {
    Sky(cr, skyTop, skyBottom, 640);
    Hills(cr, 520, 220, far, 3);
    Hills(cr, 620, 150, near, 7);
    cairo_rectangle(cr, 0, 640, kW, kH - 640);
    FillVertical(cr, 640, kH, meadow, Darker(meadow, 0.35));
    cairo_new_path(cr);
    cairo_move_to(cr, 560, 660);
    cairo_curve_to(cr, 520, 740, 380, 800, 300, kH);
    cairo_line_to(cr, 520, kH);
    cairo_curve_to(cr, 580, 800, 640, 720, 640, 660);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xC8B088), 0.55);
    cairo_fill(cr);
}

// The comic player's backdrop: the corners outside the rounded frame take its colour, so the
// picture (a JPEG, without alpha) reads as rounded on screen.
constexpr unsigned kBackdrop = 0x120C08;

void Frame(cairo_t* cr, bool nonogram) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kW, kH);
    RoundedRect(cr, 0, 0, kW, kH, 28);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, Hex(kBackdrop));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundedRect(cr, 10, 10, kW - 20, kH - 20, 18);
    SetColor(cr, nonogram ? Hex(0xFFFDF6) : Hex(0xE8C464));
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    RoundedRect(cr, 22, 22, kW - 44, kH - 44, 12);
    SetColor(cr, nonogram ? Hex(0xC9A878) : Hex(0x5A2A10));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A few short strokes round a figure: wind, surprise or a sparkle.
void Marks(cairo_t* cr, double cx, double cy, double r, int count, Rgb color, double width) {
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double a = -M_PI * 0.9 + i * M_PI * 0.8 / std::max(1, count - 1);
        cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        cairo_line_to(cr, cx + std::cos(a) * r * 1.3, cy + std::sin(a) * r * 1.3);
    }
    SetColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Sparkle(cairo_t* cr, double x, double y, double s, Rgb color) {
    cairo_new_path(cr);
    Star(cr, x, y, s, s * 0.25, 4);
    SetColor(cr, color);
    cairo_fill(cr);
}

// --- Mahjong -------------------------------------------------------------------------------

void MahjongStart1(cairo_t* cr) { // a calm evening: Mei sweeps the porch of her tea house
    Valley(cr, Hex(0x3A5A9A), Hex(0xF2B27A), Hex(0x8A7AA0), Hex(0x5A7A68), Hex(0x6A9A5A));
    Moon(cr, 940, 170, 60);
    TeaHouse(cr, 560, 660, 560, true, 4);
    Mei(cr, 300, 760, 260, {.leftArm = 40, .rightArm = 55, .lean = 6, .face = Face::kSmile});
    cairo_new_path(cr); // her broom
    cairo_move_to(cr, 318, 610);
    cairo_line_to(cr, 380, 755);
    SetColor(cr, Hex(0x8A5A2A));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_move_to(cr, 362, 740);
    cairo_line_to(cr, 410, 730);
    cairo_line_to(cr, 420, 770);
    cairo_line_to(cr, 370, 775);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xD8B050));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) // a neat stack of tiles on the table by the door
        Tile(cr, 760 + i * 34, 610, 30, 0, i);
}

void MahjongStart2(cairo_t* cr) { // the storm blows the tiles out of the window
    Valley(cr, Hex(0x1A2030), Hex(0x4A5068), Hex(0x3A3E50), Hex(0x2A3A3A), Hex(0x3A5A40));
    cairo_new_path(cr); // lightning
    cairo_move_to(cr, 980, 40);
    cairo_line_to(cr, 930, 170);
    cairo_line_to(cr, 970, 170);
    cairo_line_to(cr, 900, 330);
    SetColor(cr, Hex(0xFFF6C0));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    TeaHouse(cr, 560, 660, 560, false, 0);
    for (int i = 0; i < 140; ++i) { // rain driven sideways
        const double x = Noise(i, 7, 5) * (kW + 200) - 100, y = Noise(i, 8, 5) * kH;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 30, y + 46);
    }
    SetColor(cr, Hex(0xB8C8E0), 0.45);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) { // tiles whirling out on the wind
        const double t = i / 13.0;
        Tile(cr, 640 + t * 480 + std::sin(t * 9) * 40, 560 - t * 420 + std::cos(t * 7) * 50, 34 + t * 20,
             i * 47.0, i);
    }
    for (int k = 0; k < 3; ++k) { // gusts
        cairo_new_path(cr);
        cairo_move_to(cr, 80, 200 + k * 90);
        cairo_curve_to(cr, 300, 150 + k * 90, 500, 260 + k * 90, 760, 180 + k * 80);
        SetColor(cr, Hex(0xE0E8F0), 0.35);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    Mei(cr, 260, 780, 260, {.leftArm = 150, .rightArm = 160, .lean = 12, .face = Face::kSurprised});
}

void MahjongStart3(cairo_t* cr) { // next morning: tiles lie in heaps all over the valley
    Valley(cr, Hex(0x8AC0E8), Hex(0xFFF0D0), Hex(0xA0B8C8), Hex(0x7AA088), Hex(0x7AAA62));
    TeaHouse(cr, 860, 560, 300, false, 0);
    for (int i = 0; i < 34; ++i) {
        const double x = 120 + Noise(i, 1, 9) * 960, y = 650 + Noise(i, 2, 9) * 200;
        Tile(cr, x, y, 40 + Noise(i, 3, 9) * 16, (Noise(i, 4, 9) - 0.5) * 120, i);
    }
    Mei(cr, 540, 800, 300, {.leftArm = 60, .rightArm = 100, .face = Face::kSurprised, .kneel = true});
    Marks(cr, 548, 610, 60, 3, Hex(0x2A1A14), 5);
}

void MahjongStart4(cairo_t* cr) { // close-up: Mei holds up two matching tiles, ready to start
    cairo_rectangle(cr, 0, 0, kW, kH);
    FillRadial(cr, 600, 420, 760, Hex(0xFFF0C8), Hex(0xE8A860));
    for (int i = 0; i < 12; ++i) { // rays
        const double a = i * M_PI / 6;
        cairo_move_to(cr, 600, 420);
        cairo_arc(cr, 600, 420, 900, a, a + M_PI / 14);
        cairo_close_path(cr);
    }
    SetColor(cr, Hex(0xFFFFFF), 0.18);
    cairo_fill(cr);
    Mei(cr, 600, 1180, 1000, {.leftArm = 145, .rightArm = 145, .face = Face::kDetermined});
    Tile(cr, 330, 330, 120, -12, 0);
    Tile(cr, 870, 330, 120, 12, 0);
    Sparkle(cr, 600, 110, 34, Hex(0xFFFFFF));
    Sparkle(cr, 200, 170, 22, Hex(0xFFF6C0));
    Sparkle(cr, 1000, 170, 22, Hex(0xFFF6C0));
}

void MahjongFinal1(cairo_t* cr) { // night: Mei sets the last pair on the finished stacks
    cairo_rectangle(cr, 0, 0, kW, kH);
    FillRadial(cr, 600, 500, 800, Hex(0x6A3A22), Hex(0x1E0E08));
    cairo_rectangle(cr, 0, 640, kW, kH - 640); // the table
    FillVertical(cr, 640, kH, Hex(0x8A4A2A), Hex(0x4A2414));
    for (int s = 0; s < 4; ++s)
        for (int f = 0; f < 3; ++f)
            Tile(cr, 170 + s * 110 + f * 6, 600 - f * 14, 84, 0, s + f);
    Glow(
        cr, kW, kH, [&](cairo_t* g) { cairo_arc(g, 700, 540, 90, 0, 2 * M_PI); }, 70, 40, Hex(0xFFE080), 0.8);
    Tile(cr, 680, 600, 84, 0, 3); // the twin waiting on the table
    Mei(cr, 1010, 960, 620, {.leftArm = 30, .rightArm = 120, .face = Face::kSmile, .flip = true});
    Tile(cr, 815, 470, 84, -14, 3); // the last tile, in her hand
    Sparkle(cr, 740, 400, 30, Hex(0xFFF6C0));
    Sparkle(cr, 620, 520, 20, Hex(0xFFF6C0));
}

void MahjongFinal2(cairo_t* cr) { // Mei lights the lanterns under the eaves
    Valley(cr, Hex(0x141C40), Hex(0x5A4A80), Hex(0x3A3A60), Hex(0x28383A), Hex(0x2E4A34));
    Stars(cr, 3, 420);
    Moon(cr, 180, 160, 70);
    TeaHouse(cr, 640, 660, 620, true, 0);
    const double eaves = 660 - 41 * 6.2;
    for (int i = 1; i < 5; ++i) // four already lit; the fifth is on its way up
        HangingLantern(cr, 640 + (-44 + 88.0 * (i + 0.5) / 5) * 6.2, eaves, 18, 56, true);
    Mei(cr, 250, 800, 280, {.leftArm = 20, .rightArm = 150, .face = Face::kSmile});
    cairo_new_path(cr);
    cairo_move_to(cr, 310, 610);
    cairo_line_to(cr, 420, 380);
    SetColor(cr, Hex(0x8A5A2A));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    HangingLantern(cr, 420, 380, 16, 56, true);
}

void MahjongFinal3(cairo_t* cr) { // fireworks over the valley, the whole tea house aglow
    Valley(cr, Hex(0x0E1230), Hex(0x3A2A5A), Hex(0x2A2A48), Hex(0x1E2A30), Hex(0x22382A));
    Stars(cr, 8, 380);
    Firework(cr, 260, 180, 110, Hex(0xFFD24A));
    Firework(cr, 620, 130, 90, Hex(0xFF7A6A));
    Firework(cr, 960, 200, 120, Hex(0x7AE0B0));
    Firework(cr, 820, 90, 60, Hex(0xFFF0A0));
    TeaHouse(cr, 600, 660, 560, true, 5);
    Mei(cr, 960, 880, 380, {.leftArm = 30, .rightArm = 160, .lean = -4, .face = Face::kClosed, .flip = true});
}

void MahjongFinal4(cairo_t* cr) { // Mei bows and offers the player a cup of tea
    cairo_rectangle(cr, 0, 0, kW, kH);
    FillRadial(cr, 600, 380, 800, Hex(0xFFE8C0), Hex(0xC87A40));
    for (int i = 0; i < 5; ++i)
        HangingLantern(cr, 140 + i * 230, 0, 60 + (i % 2) * 50, 70, true);
    // Her arms hang close to her sides and meet the cup's sides at the waist: shoulders at
    // x 600 -+ 80, arms 192 long, hands at x 548 and 652, y 798.
    Mei(cr, 600, 1000, 800,
        {.leftArm = -8.4, .rightArm = -8.4, .face = Face::kClosed, .bothArmsFront = true});
    const double cx = 600, rim = 768, bottom = 850, half = 62;
    auto cup = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - half, rim);
        cairo_line_to(cr, cx + half, rim);
        cairo_curve_to(cr, cx + half - 4, rim + 60, cx + 36, bottom, cx, bottom);
        cairo_curve_to(cr, cx - 36, bottom, cx - half + 4, rim + 60, cx - half, rim);
        cairo_close_path(cr);
    };
    cup();
    FillVertical(cr, rim, bottom, Hex(0xF4FFF8), Hex(0x9AD8B8));
    cup();
    SetColor(cr, Hex(0x2A1A14));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The tea inside, a band of jade round the cup, and the hands holding it at its sides.
    cairo_save(cr);
    cairo_translate(cr, cx, rim);
    cairo_scale(cr, 1, 0.16);
    cairo_arc(cr, 0, 0, half - 4, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex(0xB8862E));
    cairo_fill(cr);
    cairo_move_to(cr, cx - half + 6, rim + 26);
    cairo_curve_to(cr, cx - 20, rim + 34, cx + 20, rim + 34, cx + half - 6, rim + 26);
    SetColor(cr, Hex(0x2F8F6C));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (double hx : {cx - 52.0, cx + 52.0}) {
        cairo_arc(cr, hx, 798, 29, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF6D2B2));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x2A1A14));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    for (int s = 0; s < 3; ++s) {
        cairo_move_to(cr, 570 + s * 30, 745);
        cairo_curve_to(cr, 550 + s * 30, 715, 590 + s * 30, 695, 570 + s * 30, 665);
    }
    SetColor(cr, Hex(0xFFFFFF), 0.7);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// --- Nonograms -----------------------------------------------------------------------------

const Rgb kPalette[] = {Hex(0xFFFFFF), Hex(0xE84A5A), Hex(0x4AA85A), Hex(0xF2C24E), Hex(0x3A7AC8), Hex(0x8A5A3A)};

// A flower in a pot, 8 x 8.
const char* const kFlower[] = {
    "..1111..", ".113311.", ".113311.", "..1111..", "...2....", ".2.2.2..", "..222...", "..5555..",
};
// A little house, 8 x 8.
const char* const kHouse[] = {
    "...11...", "..1111..", ".111111.", "11111111", ".333433.", ".334433.", ".333333.", "22222222",
};

// Pim's studio: a wall with a window, a desk, and the album open on it.
void Studio(cairo_t* cr, Rgb wall, Rgb outside, bool night) {
    cairo_rectangle(cr, 0, 0, kW, 560);
    FillVertical(cr, 0, 560, Lighter(wall, 0.2), wall);
    for (int x = 60; x < kW; x += 120) { // wallpaper stripes
        cairo_rectangle(cr, x, 0, 40, 560);
        SetColor(cr, Darker(wall, 0.05), 0.6);
        cairo_fill(cr);
    }
    RoundedRect(cr, 820, 90, 300, 260, 10);
    FillVertical(cr, 90, 350, outside, Lighter(outside, night ? 0.1 : 0.5));
    if (night) {
        cairo_new_path(cr);
        cairo_arc(cr, 1040, 160, 30, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF4C8));
        cairo_fill(cr);
    }
    RoundedRect(cr, 820, 90, 300, 260, 10);
    SetColor(cr, Hex(0xFFFDF6));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_move_to(cr, 970, 90);
    cairo_line_to(cr, 970, 350);
    cairo_move_to(cr, 820, 220);
    cairo_line_to(cr, 1120, 220);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 540, kW, kH - 540); // the desk
    FillVertical(cr, 540, kH, Hex(0xC88A58), Hex(0x8A5230));
    cairo_rectangle(cr, 0, 540, kW, 12);
    SetColor(cr, Hex(0xE0A878));
    cairo_fill(cr);
}

// The open album lying on the desk; returns the left page's origin.
void Album(cairo_t* cr, double x, double y, double w, double h) {
    RoundedRect(cr, x - 10, y - 8, w + 20, h + 20, 10);
    SetColor(cr, Hex(0x3A6EC8));
    cairo_fill(cr);
    for (int page = 0; page < 2; ++page) {
        RoundedRect(cr, x + page * w / 2, y, w / 2, h, 6);
        FillVertical(cr, y, y + h, Hex(0xFFFDF4), Hex(0xF0E6D2));
    }
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    SetColor(cr, Hex(0xB8A888));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void NonogramStart1(cairo_t* cr) { // Pim paints a picture on every page
    Studio(cr, Hex(0xF2DCE4), Hex(0x9AD0F0), false);
    Album(cr, 130, 560, 700, 300);
    GridPicture(cr, 190, 600, 27, kFlower, 8, kPalette, GridMode::kColour);
    GridPicture(cr, 530, 600, 27, kHouse, 8, kPalette, GridMode::kColour);
    Pim(cr, 980, 760, 420, {.brush = 40, .face = Face::kSmile});
    for (int i = 0; i < 4; ++i) { // paint pots
        cairo_new_path(cr);
        RoundedRect(cr, 870 + i * 70, 800, 54, 50, 8);
        SetColor(cr, kPalette[i + 1]);
        cairo_fill(cr);
    }
}

void NonogramStart2(cairo_t* cr) { // a knocked-over glass washes the colours away
    Studio(cr, Hex(0xE4DCF2), Hex(0x7A9AC0), false);
    Album(cr, 130, 560, 700, 300);
    GridPicture(cr, 190, 600, 27, kFlower, 8, kPalette, GridMode::kPartial, 10);
    GridPicture(cr, 530, 600, 27, kHouse, 8, kPalette, GridMode::kPartial, 8);
    cairo_new_path(cr); // the water spreading over both pages
    cairo_move_to(cr, 880, 600);
    cairo_curve_to(cr, 760, 560, 600, 640, 420, 620);
    cairo_curve_to(cr, 240, 600, 160, 700, 220, 780);
    cairo_curve_to(cr, 320, 860, 600, 820, 760, 780);
    cairo_curve_to(cr, 900, 740, 960, 660, 880, 600);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x8AC8F0), 0.55);
    cairo_fill(cr);
    cairo_save(cr); // the glass on its side
    cairo_translate(cr, 930, 610);
    cairo_rotate(cr, -1.3);
    RoundedRect(cr, -35, -50, 70, 100, 8);
    SetColor(cr, Hex(0xE8F4FF), 0.7);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x2A1A14));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < 8; ++i) { // drops
        cairo_arc(cr, 700 + i * 40, 520 - (i % 3) * 30, 8, 0, 2 * M_PI);
        SetColor(cr, Hex(0x8AC8F0), 0.8);
        cairo_fill(cr);
    }
    Pim(cr, 1060, 800, 360, {.face = Face::kSurprised});
    Marks(cr, 1060, 530, 90, 4, Hex(0x2A1A14), 5);
}

void NonogramStart3(cairo_t* cr) { // only numbers are left on the pages
    Studio(cr, Hex(0xDCE8F2), Hex(0xB8D8F0), false);
    Album(cr, 90, 470, 820, 400);
    GridPicture(cr, 230, 600, 27, kFlower, 8, kPalette, GridMode::kClues);
    GridPicture(cr, 640, 600, 27, kHouse, 8, kPalette, GridMode::kClues);
    Pim(cr, 1040, 820, 400, {.face = Face::kSurprised, .flip = true});
    TextCentered(cr, "?", 1110, 360, 120, "DejaVu Sans", true, Hex(0x3A6EC8));
}

void NonogramStart4(cairo_t* cr) { // Pim takes up his brush: the first cells come back
    cairo_rectangle(cr, 0, 0, kW, kH);
    FillRadial(cr, 600, 400, 800, Hex(0xFFF6E0), Hex(0xF2C8A8));
    RoundedRect(cr, 90, 90, 600, 700, 14);
    SetColor(cr, Hex(0xFFFDF4));
    cairo_fill(cr);
    GridPicture(cr, 250, 340, 50, kFlower, 8, kPalette, GridMode::kPartial, 9);
    Pim(cr, 920, 880, 700, {.brush = 60, .face = Face::kDetermined, .flip = true});
    Sparkle(cr, 520, 370, 26, Hex(0xF2C24E));
}

void NonogramFinal1(cairo_t* cr) { // the last square is painted
    cairo_rectangle(cr, 0, 0, kW, kH);
    FillRadial(cr, 600, 400, 800, Hex(0xFFF6E0), Hex(0xC8E0F2));
    RoundedRect(cr, 90, 140, 600, 640, 14);
    SetColor(cr, Hex(0xFFFDF4));
    cairo_fill(cr);
    GridPicture(cr, 190, 240, 50, kHouse, 8, kPalette, GridMode::kColour);
    Glow(
        cr, kW, kH, [&](cairo_t* g) { cairo_rectangle(g, 190, 240, 400, 400); }, 20, 30, Hex(0xFFE080), 0.8);
    Pim(cr, 920, 880, 700, {.brush = 120, .face = Face::kClosed, .flip = true});
    Sparkle(cr, 600, 210, 30, Hex(0xF2C24E));
    Sparkle(cr, 170, 660, 22, Hex(0xF2C24E));
}

void NonogramFinal2(cairo_t* cr) { // the album is full of colour again
    Studio(cr, Hex(0xF2E6C8), Hex(0xF2B880), false);
    Album(cr, 130, 560, 700, 300);
    GridPicture(cr, 190, 600, 27, kFlower, 8, kPalette, GridMode::kColour);
    GridPicture(cr, 530, 600, 27, kHouse, 8, kPalette, GridMode::kColour);
    for (int p = 0; p < 3; ++p) { // pages fanning over
        cairo_save(cr);
        cairo_translate(cr, 480, 860);
        cairo_rotate(cr, -0.5 - p * 0.35);
        RoundedRect(cr, 0, -300, 330, 300, 6);
        SetColor(cr, Hex(0xFFFDF4));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0xB8A888));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        GridPicture(cr, 70, -270, 24, p % 2 ? kHouse : kFlower, 8, kPalette, GridMode::kColour);
        cairo_restore(cr);
    }
    Pim(cr, 1000, 780, 400, {.face = Face::kSmile});
    Sparkle(cr, 300, 200, 26, Hex(0xF2C24E));
}

void NonogramFinal3(cairo_t* cr) { // Pim hangs his pictures on the wall
    cairo_rectangle(cr, 0, 0, kW, kH);
    FillVertical(cr, 0, 700, Hex(0xF8EEE0), Hex(0xE8D4BC));
    cairo_rectangle(cr, 0, 700, kW, 200);
    FillVertical(cr, 700, kH, Hex(0xB87A4A), Hex(0x7A4A2A));
    const char* const* pictures[] = {kFlower, kHouse, kFlower};
    for (int i = 0; i < 3; ++i) {
        const double fx = 110 + i * 330, fy = 150 + (i % 2) * 40;
        cairo_move_to(cr, fx + 130, fy - 60); // the hook and cord
        cairo_line_to(cr, fx + 20, fy);
        cairo_move_to(cr, fx + 130, fy - 60);
        cairo_line_to(cr, fx + 240, fy);
        SetColor(cr, Hex(0x5A3A2A));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        RoundedRect(cr, fx, fy, 260, 260, 8);
        SetColor(cr, Hex(0xC8964A));
        cairo_fill(cr);
        GridPicture(cr, fx + 26, fy + 26, 26, pictures[i], 8, kPalette, GridMode::kColour);
    }
    Pim(cr, 980, 860, 380, {.brush = 150, .face = Face::kSmile, .flip = true});
    for (int i = 0; i < 6; ++i)
        Sparkle(cr, 150 + i * 170, 520 + (i % 2) * 60, 16, Hex(0xF2C24E));
}

void NonogramFinal4(cairo_t* cr) { // night: Pim asleep on the finished album
    Studio(cr, Hex(0x4A4A78), Hex(0x1A2050), true);
    cairo_rectangle(cr, 0, 0, kW, kH);
    SetColor(cr, Hex(0x0A0A30), 0.25);
    cairo_fill(cr);
    Glow(
        cr, kW, kH, [&](cairo_t* g) { cairo_arc(g, 200, 460, 80, 0, 2 * M_PI); }, 80, 60, Hex(0xFFD080), 0.6);
    cairo_new_path(cr); // the desk lamp
    cairo_move_to(cr, 140, 540);
    cairo_line_to(cr, 260, 540);
    cairo_line_to(cr, 230, 420);
    cairo_line_to(cr, 170, 420);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF2C24E));
    cairo_fill(cr);
    Album(cr, 300, 580, 700, 280);
    GridPicture(cr, 360, 610, 26, kFlower, 8, kPalette, GridMode::kColour);
    GridPicture(cr, 700, 610, 26, kHouse, 8, kPalette, GridMode::kColour);
    Pim(cr, 700, 700, 420, {.asleep = true});
    TextCentered(cr, "z", 545, 470, 44, "DejaVu Serif", true, Hex(0xFFFDF6));
    TextCentered(cr, "z", 500, 400, 60, "DejaVu Serif", true, Hex(0xFFFDF6));
    TextCentered(cr, "Z", 445, 315, 80, "DejaVu Serif", true, Hex(0xFFFDF6));
}

struct Panel {
    const char* name;
    void (*draw)(cairo_t*);
};

const std::vector<Panel> kMahjong = {
    {"start_1", MahjongStart1}, {"start_2", MahjongStart2}, {"start_3", MahjongStart3}, {"start_4", MahjongStart4},
    {"final_1", MahjongFinal1}, {"final_2", MahjongFinal2}, {"final_3", MahjongFinal3}, {"final_4", MahjongFinal4},
};
const std::vector<Panel> kNonograms = {
    {"start_1", NonogramStart1}, {"start_2", NonogramStart2}, {"start_3", NonogramStart3},
    {"start_4", NonogramStart4}, {"final_1", NonogramFinal1}, {"final_2", NonogramFinal2},
    {"final_3", NonogramFinal3}, {"final_4", NonogramFinal4},
};

bool WritePanels(const std::string& dir, const std::vector<Panel>& panels, bool nonogram) {
    bool ok = EnsureFolder(dir);
    for (const Panel& panel : panels) {
        Canvas c(kW, kH);
        panel.draw(c.cr());
        Frame(c.cr(), nonogram);
        ok &= c.SaveJpeg(dir + "/" + panel.name + ".jpg", 88);
    }
    return ok;
}

void TitleText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom) {
    cairo_new_path(cr);
    TextPathCentered(cr, text, cx + 3, cy + 5, size, "Comfortaa", true);
    SetColor(cr, Hex(0x000000), 0.5);
    cairo_fill(cr);
    TextPathCentered(cr, text, cx, cy, size, "Comfortaa", true);
    cairo_set_line_width(cr, size / 14);
    SetColor(cr, Hex(0x3A1A08));
    cairo_stroke_preserve(cr);
    FillVertical(cr, cy - size / 2, cy + size / 2, top, bottom);
}

// The studio mark, the same emblem as the logo clip: a jade disc in a gold ring round a cream "O".
bool WriteSplash(const std::string& root) {
    EnsureFolder(root + "/Branch");
    Canvas c(1366, 768);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 1366, 768);
    FillRadial(cr, 683, 384, 800, Hex(0x1C2036), Hex(0x0C0E1A));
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
    TextCentered(cr, "casual puzzles", 683, 572, 28, "Comfortaa", false, Hex(0xCDB894));
    return c.SaveJpeg(root + "/Branch/1.jpg", 92);
}

} // namespace

bool WriteSplashAndComics(const std::string& root) {
    bool ok = WriteSplash(root);
    ok &= WritePanels(root + "/images/comics/mahjong", kMahjong, false);
    ok &= WritePanels(root + "/images/comics/nonograms", kNonograms, true);
    return ok;
}

} // namespace art
