// Trophy medals: a ribbon, a metal disc of the trophy's tier and an emblem of its own, so no two
// trophies look alike. The pack medals follow each edition's pack pictures.
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Paint.h"
#include "Pictures.h"

namespace art {
namespace {

enum class Tier { kBronze, kSilver, kGold };

// Draws in the current source colour round (cx, cy); e is the emblem's half size, lw a stroke.
using Emblem = std::function<void(cairo_t* cr, double cx, double cy, double e, double lw)>;

void Medal(cairo_t* cr, int s, Tier tier, const Emblem& emblem) {
    const Rgb metalLight = tier == Tier::kGold ? Hex(0xFFF1B0) : tier == Tier::kSilver ? Hex(0xF4F6FA) : Hex(0xF2C29A);
    const Rgb metalDark = tier == Tier::kGold ? Hex(0xC98E1E) : tier == Tier::kSilver ? Hex(0x8A94A4) : Hex(0x9A5A2A);
    const double cx = s / 2.0, cy = s * 0.58, r = s * 0.34;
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
    // The emblem is drawn alone on a layer (its cut-outs clear only the layer), then struck into
    // the metal: a light edge below, the ink above it.
    Canvas layer(s, s);
    cairo_set_source_rgb(layer.cr(), 0, 0, 0);
    cairo_set_line_cap(layer.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(layer.cr(), CAIRO_LINE_JOIN_ROUND);
    emblem(layer.cr(), cx, cy, r * 0.5, s * 0.028);
    SetColor(cr, Lighter(metalLight, 0.5), 0.6);
    cairo_mask_surface(cr, layer.surface(), 0, s * 0.012);
    SetColor(cr, Darker(metalDark, 0.45));
    cairo_mask_surface(cr, layer.surface(), 0, 0);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.45, r * 0.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

void Squares(cairo_t* cr, double cx, double cy, double e, int n) {
    const double step = e * 1.7 / n, size = step * 0.8;
    for (int y = 0; y < (n == 2 ? 1 : n); ++y)
        for (int x = 0; x < n; ++x)
            RoundedRect(cr, cx - e * 0.85 + x * step + (step - size) / 2,
                        cy - (n == 2 ? size / 2 : e * 0.85) + y * step + (step - size) / 2, size, size, size * 0.18);
    cairo_fill(cr);
}

void Bulb(cairo_t* cr, double cx, double cy, double e, double lw, bool rays) {
    cairo_arc(cr, cx, cy - e * 0.2, e * 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - e * 0.22, cy + e * 0.28, e * 0.44, e * 0.38);
    cairo_fill(cr);
    if (!rays)
        return;
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI * (1.15 + i * 0.175);
        cairo_move_to(cr, cx + std::cos(a) * e * 0.72, cy - e * 0.2 + std::sin(a) * e * 0.72);
        cairo_line_to(cr, cx + std::cos(a) * e * 0.98, cy - e * 0.2 + std::sin(a) * e * 0.98);
    }
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void YinYang(cairo_t* cr, double cx, double cy, double r, double lw) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, -M_PI / 2, M_PI / 2);
    cairo_arc(cr, cx, cy + r / 2, r / 2, M_PI / 2, 3 * M_PI / 2);
    cairo_arc_negative(cr, cx, cy - r / 2, r / 2, M_PI / 2, -M_PI / 2);
    cairo_fill(cr);
}

void Crescent(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, M_PI * 0.3, M_PI * 1.7);
    cairo_arc_negative(cr, cx + r * 0.45, cy - r * 0.1, r * 0.78, M_PI * 1.55, M_PI * 0.45);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The six Mahjong packs: Spring Garden, Summer River, Autumn Hills, Winter Lake, Mountain Path,
// Moon Palace.
const Emblem kMahjongPacks[] = {
    [](cairo_t* cr, double cx, double cy, double e, double) { // a plum blossom
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            cairo_arc(cr, cx + std::cos(a) * e * 0.48, cy + std::sin(a) * e * 0.48, e * 0.36, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR); // the open heart of the flower
        cairo_arc(cr, cx, cy, e * 0.16, 0, 2 * M_PI);
        cairo_fill(cr);
    },
    [](cairo_t* cr, double cx, double cy, double e, double lw) { // river waves
        for (int band = -1; band <= 1; ++band) {
            const double y = cy + band * e * 0.5;
            cairo_move_to(cr, cx - e * 0.9, y);
            for (int k = 0; k < 3; ++k) {
                const double x = cx - e * 0.9 + k * e * 0.6;
                cairo_curve_to(cr, x + e * 0.15, y - e * 0.28, x + e * 0.45, y - e * 0.28, x + e * 0.6, y);
            }
        }
        cairo_set_line_width(cr, lw * 1.2);
        cairo_stroke(cr);
    },
    [](cairo_t* cr, double cx, double cy, double e, double lw) { // a maple leaf
        Star(cr, cx, cy - e * 0.1, e * 0.85, e * 0.42, 5);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy + e * 0.2);
        cairo_line_to(cr, cx + e * 0.1, cy + e * 0.95);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    },
    [](cairo_t* cr, double cx, double cy, double e, double lw) { // a snowflake
        for (int i = 0; i < 3; ++i) {
            const double a = i * M_PI / 3;
            const double dx = std::cos(a) * e * 0.9, dy = std::sin(a) * e * 0.9;
            cairo_move_to(cr, cx - dx, cy - dy);
            cairo_line_to(cr, cx + dx, cy + dy);
            for (int end = -1; end <= 1; end += 2)
                for (int side = -1; side <= 1; side += 2) {
                    const double bx = cx + end * dx * 0.6, by = cy + end * dy * 0.6;
                    const double b = a + (end < 0 ? M_PI : 0) + side * 0.7;
                    cairo_move_to(cr, bx, by);
                    cairo_line_to(cr, bx + std::cos(b) * e * 0.3, by + std::sin(b) * e * 0.3);
                }
        }
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    },
    [](cairo_t* cr, double cx, double cy, double e, double lw) { // mountains and the path up
        cairo_move_to(cr, cx - e * 0.95, cy + e * 0.6);
        cairo_line_to(cr, cx - e * 0.3, cy - e * 0.7);
        cairo_line_to(cr, cx + e * 0.1, cy + e * 0.05);
        cairo_line_to(cr, cx + e * 0.45, cy - e * 0.4);
        cairo_line_to(cr, cx + e * 0.95, cy + e * 0.6);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_move_to(cr, cx - e * 0.1, cy + e * 0.62);
        cairo_curve_to(cr, cx + e * 0.3, cy + e * 0.35, cx - e * 0.45, cy + e * 0.1, cx - e * 0.3, cy - e * 0.3);
        cairo_set_line_width(cr, lw * 0.7);
        cairo_stroke(cr);
    },
    [](cairo_t* cr, double cx, double cy, double e, double) { // the moon over the palace roof
        Crescent(cr, cx + e * 0.35, cy - e * 0.45, e * 0.38);
        cairo_move_to(cr, cx - e * 0.95, cy + e * 0.25);
        cairo_curve_to(cr, cx - e * 0.5, cy + e * 0.15, cx - e * 0.25, cy - e * 0.15, cx, cy - e * 0.2);
        cairo_curve_to(cr, cx + e * 0.25, cy - e * 0.15, cx + e * 0.5, cy + e * 0.15, cx + e * 0.95, cy + e * 0.25);
        cairo_line_to(cr, cx + e * 0.6, cy + e * 0.35);
        cairo_line_to(cr, cx + e * 0.6, cy + e * 0.85);
        cairo_line_to(cr, cx - e * 0.6, cy + e * 0.85);
        cairo_line_to(cr, cx - e * 0.6, cy + e * 0.35);
        cairo_close_path(cr);
        cairo_fill(cr);
    },
};

// The six Nonograms packs, after their pack pictures: tulips, a boat, an ice cream, a cat, a
// balloon, the moon among stars.
const Emblem kNonogramPacks[] = {
    [](cairo_t* cr, double cx, double cy, double e, double lw) { // a tulip
        cairo_move_to(cr, cx - e * 0.5, cy - e * 0.75);
        cairo_line_to(cr, cx - e * 0.25, cy - e * 0.45);
        cairo_line_to(cr, cx, cy - e * 0.8);
        cairo_line_to(cr, cx + e * 0.25, cy - e * 0.45);
        cairo_line_to(cr, cx + e * 0.5, cy - e * 0.75);
        cairo_curve_to(cr, cx + e * 0.55, cy - e * 0.1, cx + e * 0.3, cy + e * 0.05, cx, cy + e * 0.05);
        cairo_curve_to(cr, cx - e * 0.3, cy + e * 0.05, cx - e * 0.55, cy - e * 0.1, cx - e * 0.5, cy - e * 0.75);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy + e * 0.9);
        cairo_move_to(cr, cx, cy + e * 0.6);
        cairo_curve_to(cr, cx - e * 0.2, cy + e * 0.3, cx - e * 0.5, cy + e * 0.3, cx - e * 0.6, cy + e * 0.2);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    },
    [](cairo_t* cr, double cx, double cy, double e, double lw) { // a sailing boat
        cairo_move_to(cr, cx - e * 0.05, cy - e * 0.9);
        cairo_line_to(cr, cx - e * 0.05, cy + e * 0.3);
        cairo_line_to(cr, cx - e * 0.75, cy + e * 0.3);
        cairo_close_path(cr);
        cairo_move_to(cr, cx + e * 0.1, cy - e * 0.6);
        cairo_line_to(cr, cx + e * 0.65, cy + e * 0.3);
        cairo_line_to(cr, cx + e * 0.1, cy + e * 0.3);
        cairo_close_path(cr);
        cairo_move_to(cr, cx - e * 0.9, cy + e * 0.45);
        cairo_line_to(cr, cx + e * 0.9, cy + e * 0.45);
        cairo_line_to(cr, cx + e * 0.6, cy + e * 0.8);
        cairo_line_to(cr, cx - e * 0.6, cy + e * 0.8);
        cairo_close_path(cr);
        cairo_fill(cr);
        (void)lw;
    },
    [](cairo_t* cr, double cx, double cy, double e, double) { // an ice cream cone
        cairo_arc(cr, cx, cy - e * 0.35, e * 0.5, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + e * 0.55, cy - e * 0.2);
        cairo_line_to(cr, cx, cy + e * 0.95);
        cairo_line_to(cr, cx - e * 0.55, cy - e * 0.2);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR); // the scoop's rim
        cairo_rectangle(cr, cx - e * 0.6, cy - e * 0.28, e * 1.2, e * 0.07);
        cairo_fill(cr);
    },
    [](cairo_t* cr, double cx, double cy, double e, double) { // a cat's face
        cairo_move_to(cr, cx - e * 0.75, cy - e * 0.85);
        cairo_line_to(cr, cx - e * 0.3, cy - e * 0.45);
        cairo_line_to(cr, cx + e * 0.3, cy - e * 0.45);
        cairo_line_to(cr, cx + e * 0.75, cy - e * 0.85);
        cairo_line_to(cr, cx + e * 0.8, cy);
        cairo_curve_to(cr, cx + e * 0.8, cy + e * 0.6, cx + e * 0.4, cy + e * 0.8, cx, cy + e * 0.8);
        cairo_curve_to(cr, cx - e * 0.4, cy + e * 0.8, cx - e * 0.8, cy + e * 0.6, cx - e * 0.8, cy);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, cx + side * e * 0.35, cy);
            cairo_scale(cr, 0.6, 1.0);
            cairo_arc(cr, 0, 0, e * 0.17, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill(cr);
        }
        cairo_move_to(cr, cx - e * 0.12, cy + e * 0.3);
        cairo_line_to(cr, cx + e * 0.12, cy + e * 0.3);
        cairo_line_to(cr, cx, cy + e * 0.45);
        cairo_close_path(cr);
        cairo_fill(cr);
    },
    [](cairo_t* cr, double cx, double cy, double e, double lw) { // a hot-air balloon
        cairo_arc(cr, cx, cy - e * 0.3, e * 0.62, M_PI * 0.8, M_PI * 2.2);
        cairo_line_to(cr, cx + e * 0.2, cy + e * 0.45);
        cairo_line_to(cr, cx - e * 0.2, cy + e * 0.45);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - e * 0.2, cy + e * 0.62, e * 0.4, e * 0.3);
        cairo_fill(cr);
        cairo_move_to(cr, cx - e * 0.2, cy + e * 0.45);
        cairo_line_to(cr, cx - e * 0.17, cy + e * 0.64);
        cairo_move_to(cr, cx + e * 0.2, cy + e * 0.45);
        cairo_line_to(cr, cx + e * 0.17, cy + e * 0.64);
        cairo_set_line_width(cr, lw * 0.6);
        cairo_stroke(cr);
    },
    [](cairo_t* cr, double cx, double cy, double e, double) { // the moon among stars
        Crescent(cr, cx - e * 0.15, cy, e * 0.7);
        Star(cr, cx + e * 0.6, cy - e * 0.5, e * 0.25, e * 0.1, 5);
        Star(cr, cx + e * 0.55, cy + e * 0.45, e * 0.18, e * 0.07, 5);
        cairo_fill(cr);
    },
};

struct Design {
    Tier tier;
    Emblem emblem;
};

// Trophy ids as the definitions and the game code name them; the pack medals are the edition's.
std::map<int, Design> Designs(const Emblem* packs) {
    std::map<int, Design> designs;
    designs[1] = {Tier::kBronze, [](cairo_t* cr, double cx, double cy, double e, double lw) { // rising
                      Star(cr, cx + e * 0.2, cy - e * 0.25, e * 0.6, e * 0.26, 5);
                      cairo_fill(cr);
                      // The trail it rises along, from the lower left.
                      cairo_move_to(cr, cx - e * 0.95, cy + e * 0.85);
                      cairo_curve_to(cr, cx - e * 0.45, cy + e * 0.75, cx - e * 0.2, cy + e * 0.5, cx - e * 0.1,
                                     cy + e * 0.2);
                      cairo_move_to(cr, cx - e * 0.55, cy + e * 0.95);
                      cairo_curve_to(cr, cx - e * 0.15, cy + e * 0.85, cx + e * 0.05, cy + e * 0.65, cx + e * 0.12,
                                     cy + e * 0.42);
                      cairo_set_line_width(cr, lw);
                      cairo_stroke(cr);
                  }};
    designs[2] = {Tier::kSilver, [](cairo_t* cr, double cx, double cy, double e, double) { // gathered
                      Star(cr, cx, cy - e * 0.25, e * 0.55, e * 0.24, 5);
                      Star(cr, cx - e * 0.55, cy + e * 0.45, e * 0.38, e * 0.16, 5);
                      Star(cr, cx + e * 0.55, cy + e * 0.45, e * 0.38, e * 0.16, 5);
                      cairo_fill(cr);
                  }};
    designs[3] = {Tier::kGold, [](cairo_t* cr, double cx, double cy, double e, double) { // in a laurel
                      Star(cr, cx, cy - e * 0.05, e * 0.55, e * 0.24, 5);
                      cairo_fill(cr);
                      for (int side = -1; side <= 1; side += 2)
                          for (int i = 0; i < 5; ++i) {
                              const double a = M_PI / 2 + side * (0.5 + i * 0.42);
                              cairo_save(cr);
                              cairo_translate(cr, cx + std::cos(a) * e * 0.85, cy + std::sin(a) * e * 0.85);
                              cairo_rotate(cr, a + M_PI / 2);
                              cairo_scale(cr, 1.0, 0.45);
                              cairo_arc(cr, 0, 0, e * 0.2, 0, 2 * M_PI);
                              cairo_restore(cr);
                              cairo_fill(cr);
                          }
                  }};
    for (int pack = 0; pack < 6; ++pack)
        designs[4 + pack] = {static_cast<Tier>(pack / 2), packs[pack]};
    for (int n = 0; n < 3; ++n) // more right moves, more squares
        designs[10 + n] = {static_cast<Tier>(n), [n](cairo_t* cr, double cx, double cy, double e, double) {
                               Squares(cr, cx, cy, e, n + 2);
                           }};
    designs[13] = {Tier::kBronze,
                   [](cairo_t* cr, double cx, double cy, double e, double lw) { Bulb(cr, cx, cy, e, lw, false); }};
    designs[14] = {Tier::kSilver,
                   [](cairo_t* cr, double cx, double cy, double e, double lw) { Bulb(cr, cx, cy, e, lw, true); }};
    designs[15] = {Tier::kGold, [](cairo_t* cr, double cx, double cy, double e, double lw) { // a lifebuoy
                       cairo_arc(cr, cx, cy, e * 0.68, 0, 2 * M_PI);
                       cairo_set_line_width(cr, e * 0.42);
                       cairo_stroke(cr);
                       cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                       for (int i = 0; i < 4; ++i) {
                           const double a = M_PI / 4 + i * M_PI / 2;
                           cairo_move_to(cr, cx + std::cos(a) * e * 0.45, cy + std::sin(a) * e * 0.45);
                           cairo_line_to(cr, cx + std::cos(a) * e * 0.92, cy + std::sin(a) * e * 0.92);
                       }
                       cairo_set_line_width(cr, lw * 0.8);
                       cairo_stroke(cr);
                   }};
    designs[16] = {Tier::kBronze, [](cairo_t* cr, double cx, double cy, double e, double lw) { // an eye
                       cairo_move_to(cr, cx - e * 0.95, cy);
                       cairo_curve_to(cr, cx - e * 0.4, cy - e * 0.7, cx + e * 0.4, cy - e * 0.7, cx + e * 0.95, cy);
                       cairo_curve_to(cr, cx + e * 0.4, cy + e * 0.7, cx - e * 0.4, cy + e * 0.7, cx - e * 0.95, cy);
                       cairo_set_line_width(cr, lw);
                       cairo_stroke(cr);
                       cairo_arc(cr, cx, cy, e * 0.3, 0, 2 * M_PI);
                       cairo_fill(cr);
                   }};
    designs[17] = {Tier::kSilver,
                   [](cairo_t* cr, double cx, double cy, double e, double lw) { YinYang(cr, cx, cy, e * 0.8, lw); }};
    designs[18] = {Tier::kGold, [](cairo_t* cr, double cx, double cy, double e, double lw) { // with its rays
                       YinYang(cr, cx, cy, e * 0.6, lw);
                       for (int i = 0; i < 8; ++i) {
                           const double a = i * M_PI / 4;
                           cairo_arc(cr, cx + std::cos(a) * e * 0.9, cy + std::sin(a) * e * 0.9, e * 0.09, 0, 2 * M_PI);
                           cairo_fill(cr);
                       }
                   }};
    designs[29] = {Tier::kGold, [](cairo_t* cr, double cx, double cy, double e, double) { // the crown
                       cairo_move_to(cr, cx - e * 0.8, cy + e * 0.5);
                       cairo_line_to(cr, cx - e * 0.8, cy - e * 0.4);
                       cairo_line_to(cr, cx - e * 0.4, cy);
                       cairo_line_to(cr, cx, cy - e * 0.7);
                       cairo_line_to(cr, cx + e * 0.4, cy);
                       cairo_line_to(cr, cx + e * 0.8, cy - e * 0.4);
                       cairo_line_to(cr, cx + e * 0.8, cy + e * 0.5);
                       cairo_close_path(cr);
                       cairo_fill(cr);
                   }};
    return designs;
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

// An id without a design of its own (a future trophy) still gets a medal: its number.
Design NumberDesign(int number) {
    return {Tier::kGold, [number](cairo_t* cr, double cx, double cy, double e, double) {
                cairo_new_path(cr);
                TextPathCentered(cr, std::to_string(number), cx, cy, e * 1.2, "DejaVu Serif", true);
                cairo_fill(cr);
            }};
}

bool WriteMedals(const std::string& dir, const std::vector<std::string>& ids, const Emblem* packs,
                 bool packsOnly) {
    EnsureFolder(dir);
    const std::map<int, Design> designs = Designs(packs);
    bool ok = true;
    for (const std::string& id : ids) {
        const int n = id.rfind("trophy_", 0) == 0 ? std::atoi(id.c_str() + 7) : 0;
        if (packsOnly && (n < 4 || n > 9))
            continue;
        const auto found = designs.find(n);
        const Design design = found != designs.end() ? found->second : NumberDesign(n);
        Canvas c(128, 128);
        Medal(c.cr(), 128, design.tier, design.emblem);
        ok &= c.SavePng(dir + id + ".png");
    }
    return ok;
}

} // namespace

bool WriteTrophies(const std::string& root, const std::vector<std::string>& definitionFiles) {
    const std::string dir = root + "/images/trophies/";
    const std::vector<std::string> ids = TrophyIds(definitionFiles);
    bool ok = WriteMedals(dir, ids, kMahjongPacks, false);
    // The Nonograms edition reads its own pack medals (its resources map).
    ok &= WriteMedals(dir + "nonograms/", ids, kNonogramPacks, true);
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
