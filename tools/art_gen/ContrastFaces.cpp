// The large-symbol set: each suit has its own shape as well as its own colour, and every
// colour sits far from the others in lightness, so the faces stay apart without colour vision
// and in greyscale. Numbers are big Arabic digits.
#include <cmath>
#include <string>

#include "Paint.h"
#include "TileArt.h"

namespace art {
namespace {

constexpr const char* kSans = "DejaVu Sans";
const Rgb kBlack = Hex(0x101010);
const Rgb kNavy = Hex(0x0B2F7A);    // dots: dark
const Rgb kGreen = Hex(0x0E6B2E);   // bamboo: mid-dark, striped
const Rgb kCrimson = Hex(0xA0101A); // characters: mid
const Rgb kWhite = Hex(0xFFFFFF);

void Number(cairo_t* cr, int n, double cx, double cy, double size, Rgb color) {
    TextCentered(cr, std::to_string(n), cx, cy, size, kSans, true, color);
}

// n counting pips under the symbol, in rows of up to five, shaped like the suit: the count
// can be read without the digit, and neighbouring numbers differ by a whole pip.
enum class Pip { kRound, kBar, kSquare };
void Pips(cairo_t* cr, int n, double cx, double top, Pip shape, Rgb color) {
    const int rows = n > 5 ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        const int row = rows == 2 && i >= (n + 1) / 2 ? 1 : 0;
        const int inRow = rows == 2 ? (row == 0 ? (n + 1) / 2 : n / 2) : n;
        const int k = row == 0 ? i : i - (n + 1) / 2;
        const double x = cx + (k - (inRow - 1) / 2.0) * 10.5, y = top + row * 11.5;
        cairo_new_sub_path(cr);
        if (shape == Pip::kRound)
            cairo_arc(cr, x, y, 4.2, 0, 2 * M_PI);
        else if (shape == Pip::kBar)
            RoundedRect(cr, x - 2.6, y - 4.6, 5.2, 9.2, 1.5);
        else
            cairo_rectangle(cr, x - 4, y - 4, 8, 8);
    }
    SetColor(cr, color);
    cairo_fill(cr);
}

void DotsFace(cairo_t* cr, int n, double cx, double cy) {
    // A solid disk with the number knocked out, and n round pips below.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 12, 26, 0, 2 * M_PI);
    SetColor(cr, kNavy);
    cairo_fill(cr);
    Number(cr, n, cx, cy - 12, 38, kWhite);
    Pips(cr, n, cx, n > 5 ? cy + 25 : cy + 30, Pip::kRound, kNavy);
}

void BambooFace(cairo_t* cr, int n, double cx, double cy) {
    // Two tall stalks framing a dark number; stalks have bold nodes.
    for (double x : {cx - 24.0, cx + 24.0}) {
        cairo_new_path(cr);
        RoundedRect(cr, x - 5, cy - 40, 10, 60, 5);
        SetColor(cr, kGreen);
        cairo_fill(cr);
        for (double y : {cy - 24.0, cy - 8.0}) {
            cairo_rectangle(cr, x - 6.5, y - 2, 13, 4);
            SetColor(cr, kBlack);
            cairo_fill(cr);
        }
    }
    Number(cr, n, cx, cy - 12, 44, kGreen);
    Pips(cr, n, cx, n > 5 ? cy + 25 : cy + 30, Pip::kBar, kGreen);
}

void CharacterFace(cairo_t* cr, int n, double cx, double cy) {
    // A square plate with the number and the sign for ten thousand below it.
    cairo_new_path(cr);
    RoundedRect(cr, cx - 27, cy - 40, 54, 54, 5);
    SetColor(cr, kCrimson);
    cairo_fill(cr);
    Number(cr, n, cx, cy - 13, 40, kWhite);
    Pips(cr, n, cx, n > 5 ? cy + 25 : cy + 30, Pip::kSquare, kCrimson);
}

void Arrow(cairo_t* cr, double cx, double cy, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -14);
    cairo_line_to(cr, 12, 4);
    cairo_line_to(cr, 4, 4);
    cairo_line_to(cr, 4, 14);
    cairo_line_to(cr, -4, 14);
    cairo_line_to(cr, -4, 4);
    cairo_line_to(cr, -12, 4);
    cairo_close_path(cr);
    SetColor(cr, kBlack);
    cairo_fill(cr);
    cairo_restore(cr);
}

void WindFace(cairo_t* cr, int k, double cx, double cy) {
    static const char* letters[] = {"E", "S", "W", "N"};
    static const double angles[] = {M_PI / 2, M_PI, -M_PI / 2, 0};
    TextCentered(cr, letters[k], cx, cy + 10, 50, kSans, true, kBlack);
    Arrow(cr, cx, cy - 30, angles[k]);
}

void DragonFace(cairo_t* cr, int k, double cx, double cy) {
    cairo_new_path(cr);
    if (k == 0) { // red dragon: flame triangle, solid
        cairo_move_to(cr, cx, cy - 34);
        cairo_line_to(cr, cx + 28, cy + 24);
        cairo_line_to(cr, cx - 28, cy + 24);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xD01818));
        cairo_fill_preserve(cr);
        SetColor(cr, kBlack);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        TextCentered(cr, "中", cx, cy + 8, 26, "WenQuanYi Micro Hei", true, kWhite);
    } else if (k == 1) { // green dragon: hexagon with stripes
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            const double x = cx + std::cos(a) * 29, y = cy + std::sin(a) * 29;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        SetColor(cr, Hex(0x6CD06C));
        cairo_fill_preserve(cr);
        SetColor(cr, kBlack);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        TextCentered(cr, "發", cx, cy, 28, "WenQuanYi Micro Hei", true, kBlack);
    } else { // white dragon: hollow thick frame
        RoundedRect(cr, cx - 26, cy - 36, 52, 72, 3);
        SetColor(cr, kBlack);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        RoundedRect(cr, cx - 12, cy - 22, 24, 44, 2);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// Seasons share a sun-yellow round plate, flowers a pink petal plate; the picture inside
// tells which one, but any two of a group match anyway.
void GroupFace(cairo_t* cr, bool flower, int k, double cx, double cy) {
    cairo_new_path(cr);
    if (flower) {
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            cairo_arc(cr, cx + std::cos(a) * 16, cy - 6 + std::sin(a) * 16, 14, 0, 2 * M_PI);
        }
        SetColor(cr, Hex(0xF7A8C8));
        cairo_fill(cr);
    } else {
        cairo_arc(cr, cx, cy - 6, 29, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFD23C));
        cairo_fill_preserve(cr);
        SetColor(cr, kBlack);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    static const char* seasonGlyph[] = {"✿", "☀", "❦", "❄"};
    static const char* flowerGlyph[] = {"❀", "✾", "✺", "❧"};
    TextCentered(cr, flower ? flowerGlyph[k] : seasonGlyph[k], cx, cy - 6, 34, kSans, false, kBlack);
    TextCentered(cr, std::string(flower ? "F" : "S") + std::to_string(k + 1), cx, cy + 38, 15, kSans, true, kBlack);
}

void FortuneFace(cairo_t* cr, double cx, double cy) {
    Star(cr, cx, cy, 32, 14, 5);
    SetColor(cr, kBlack);
    cairo_fill(cr);
    Star(cr, cx, cy + 1, 22, 9, 5);
    SetColor(cr, Hex(0xFFD23C));
    cairo_fill(cr);
}

} // namespace

void DrawContrastFace(cairo_t* cr, int suit, double cx, double cy) {
    cairo_save(cr);
    if (suit <= 9)
        DotsFace(cr, suit, cx, cy);
    else if (suit <= 18)
        BambooFace(cr, suit - 9, cx, cy);
    else if (suit <= 27)
        CharacterFace(cr, suit - 18, cx, cy);
    else if (suit <= 31)
        WindFace(cr, suit - 28, cx, cy);
    else if (suit <= 34)
        DragonFace(cr, suit - 32, cx, cy);
    else if (suit <= 38)
        GroupFace(cr, false, suit - 35, cx, cy);
    else if (suit <= 42)
        GroupFace(cr, true, suit - 39, cx, cy);
    else
        FortuneFace(cr, cx, cy);
    cairo_restore(cr);
}

} // namespace art
