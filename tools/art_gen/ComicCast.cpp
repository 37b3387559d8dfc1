// Characters and props of the comics. Each figure is drawn in its own unit space (100 units
// tall, feet at the origin) and scaled into place, so poses stay in proportion at any size.
#include "ComicCast.h"

#include <cmath>
#include <cstring>
#include <string>

namespace art::comic {
namespace {

constexpr double kDeg = M_PI / 180.0;
const Rgb kInk = Hex(0x2A1A14); // outline of every character

void Outline(cairo_t* cr, double width) {
    SetColor(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void FillOutlined(cairo_t* cr, Rgb fill, double width = 1.6) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    Outline(cr, width);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Eyes and mouth shared by both characters; `spread` is the distance between the eyes.
void DrawFace(cairo_t* cr, double cx, double cy, double spread, double size, Face face) {
    cairo_new_path(cr);
    SetColor(cr, kInk);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * spread / 2;
        if (face == Face::kClosed) {
            cairo_new_path(cr);
            cairo_arc(cr, ex, cy - size * 0.2, size * 0.55, 0.15 * M_PI, 0.85 * M_PI);
            cairo_set_line_width(cr, size * 0.3);
            cairo_stroke(cr);
            continue;
        }
        const double ry = face == Face::kSurprised ? size * 0.85 : size * 0.7;
        Ellipse(cr, ex, cy, size * 0.5, ry);
        SetColor(cr, kInk);
        cairo_fill(cr);
        Ellipse(cr, ex - size * 0.15, cy - ry * 0.4, size * 0.18, size * 0.18);
        SetColor(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
        if (face == Face::kDetermined) { // brows slanting in
            cairo_move_to(cr, ex - side * size * 0.7, cy - size * 1.5);
            cairo_line_to(cr, ex + side * size * 0.5, cy - size * 1.1);
            SetColor(cr, kInk);
            cairo_set_line_width(cr, size * 0.3);
            cairo_stroke(cr);
        }
    }
    SetColor(cr, Hex(0xF08A8A), 0.55); // cheeks
    Ellipse(cr, cx - spread * 0.85, cy + size * 1.2, size * 0.7, size * 0.4);
    Ellipse(cr, cx + spread * 0.85, cy + size * 1.2, size * 0.7, size * 0.4);
    cairo_fill(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.28);
    const double my = cy + size * 1.6;
    if (face == Face::kSurprised) {
        Ellipse(cr, cx, my + size * 0.2, size * 0.35, size * 0.45);
        cairo_fill(cr);
    } else if (face == Face::kDetermined) {
        cairo_move_to(cr, cx - size * 0.5, my);
        cairo_line_to(cr, cx + size * 0.5, my - size * 0.1);
        cairo_stroke(cr);
    } else {
        cairo_arc(cr, cx, my - size * 0.3, size * 0.6, 0.2 * M_PI, 0.8 * M_PI);
        cairo_stroke(cr);
    }
}

// An arm from the shoulder; returns the hand position through hx, hy.
void Arm(cairo_t* cr, double sx, double sy, double length, double angle, double flipSign, Rgb sleeve, Rgb skin,
         double& hx, double& hy) {
    const double a = angle * kDeg;
    hx = sx + flipSign * std::sin(a) * length;
    hy = sy + std::cos(a) * length;
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, hx, hy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 10.5);
    cairo_stroke_preserve(cr);
    SetColor(cr, sleeve);
    cairo_set_line_width(cr, 7.5);
    cairo_stroke(cr);
    cairo_arc(cr, hx, hy, 3.6, 0, 2 * M_PI);
    FillOutlined(cr, skin, 1.3);
}

} // namespace

void Mei(cairo_t* cr, double x, double y, double height, const MeiPose& pose) {
    const Rgb skin = Hex(0xF6D2B2), hair = Hex(0x2A1E24), jacket = Hex(0xC8323A), trim = Hex(0xF2C24E),
              trousers = Hex(0x2E3A5A);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, height / 100.0, height / 100.0);
    cairo_rotate(cr, pose.lean * kDeg);
    if (pose.flip)
        cairo_scale(cr, -1, 1);
    if (pose.kneel)
        cairo_translate(cr, 0, 16);
    // Legs and shoes (folded under when kneeling).
    if (!pose.kneel) {
        for (double lx : {-7.0, 4.0}) {
            cairo_rectangle(cr, lx, -22, 6, 20);
            FillOutlined(cr, trousers);
            Ellipse(cr, lx + 4, -1.5, 5.5, 2.6);
            FillOutlined(cr, Hex(0x1A1418));
        }
    } else {
        Ellipse(cr, 2, -17, 16, 6);
        FillOutlined(cr, trousers);
    }
    double hx, hy;
    // Back arm first, behind the jacket (unless both hands hold something in front).
    if (!pose.bothArmsFront)
        Arm(cr, -10, -49, 24, -pose.leftArm, 1, Darker(jacket, 0.15), skin, hx, hy);
    // Jacket: wide sleeves' body, trimmed hem and closure.
    cairo_new_path(cr);
    cairo_move_to(cr, -12, -54);
    cairo_line_to(cr, 12, -54);
    cairo_curve_to(cr, 16, -40, 19, -28, 21, -18);
    cairo_line_to(cr, -21, -18);
    cairo_curve_to(cr, -19, -28, -16, -40, -12, -54);
    cairo_close_path(cr);
    FillVertical(cr, -54, -18, Lighter(jacket, 0.1), Darker(jacket, 0.1));
    cairo_move_to(cr, -12, -54);
    cairo_line_to(cr, 12, -54);
    cairo_curve_to(cr, 16, -40, 19, -28, 21, -18);
    cairo_line_to(cr, -21, -18);
    cairo_curve_to(cr, -19, -28, -16, -40, -12, -54);
    cairo_close_path(cr);
    Outline(cr, 1.6);
    cairo_move_to(cr, -20, -21);
    cairo_line_to(cr, 20, -21);
    cairo_move_to(cr, 2, -54);
    cairo_line_to(cr, 2, -21);
    SetColor(cr, trim);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    for (double by : {-46.0, -38.0, -30.0}) { // frog buttons
        cairo_arc(cr, 2, by, 1.6, 0, 2 * M_PI);
        SetColor(cr, trim);
        cairo_fill(cr);
    }
    // Head: face, hair cap with a fringe, the bun with its pin.
    cairo_arc(cr, 0, -92, 8, 0, 2 * M_PI);
    FillOutlined(cr, hair);
    cairo_move_to(cr, -10, -96);
    cairo_line_to(cr, 10, -90);
    SetColor(cr, Hex(0xE04848));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_arc(cr, 10, -90, 2, 0, 2 * M_PI);
    SetColor(cr, trim);
    cairo_fill(cr);
    cairo_arc(cr, 0, -70, 17, 0, 2 * M_PI);
    FillOutlined(cr, skin);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -70, 17.8, M_PI * 0.92, M_PI * 2.08);
    cairo_curve_to(cr, 14, -74, 8, -78, 4, -73);   // fringe, right lock
    cairo_curve_to(cr, 0, -78, -6, -78, -9, -73);  // fringe middle
    cairo_curve_to(cr, -12, -76, -16, -74, -17.6, -66);
    cairo_close_path(cr);
    FillOutlined(cr, hair, 1.4);
    DrawFace(cr, 2, -66, 11, 2.6, pose.face);
    // Front arm over the jacket.
    if (pose.bothArmsFront)
        Arm(cr, -10, -49, 24, -pose.leftArm, 1, jacket, skin, hx, hy);
    Arm(cr, 10, -49, 24, pose.rightArm, 1, jacket, skin, hx, hy);
    cairo_restore(cr);
}

void Pim(cairo_t* cr, double x, double y, double height, const PimPose& pose) {
    const Rgb fur = Hex(0xF7E6CC), patch = Hex(0xE89A4A), beret = Hex(0x3A6EC8), scarf = Hex(0xD8404A);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, height / 100.0, height / 100.0);
    if (pose.flip)
        cairo_scale(cr, -1, 1);
    if (pose.asleep) {
        // Curled up: one round loaf with the tail wrapped round and the head resting on it.
        cairo_new_path(cr);
        cairo_move_to(cr, 30, -4);
        cairo_curve_to(cr, 44, -8, 40, -30, 20, -26);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        SetColor(cr, patch);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        Ellipse(cr, 0, -18, 34, 18);
        FillOutlined(cr, fur);
        Ellipse(cr, 14, -24, 12, 8);
        SetColor(cr, patch);
        cairo_fill(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, -24 + side * 9, -34);
            cairo_line_to(cr, -24 + side * 12, -50);
            cairo_line_to(cr, -24 + side * 2, -40);
            cairo_close_path(cr);
            FillOutlined(cr, side < 0 ? patch : fur);
        }
        cairo_arc(cr, -24, -28, 15, 0, 2 * M_PI);
        FillOutlined(cr, fur);
        DrawFace(cr, -24, -29, 12, 2.0, Face::kClosed);
        Ellipse(cr, -20, -46, 12, 4.5); // the beret slipped over an ear
        FillOutlined(cr, beret);
        cairo_restore(cr);
        return;
    }
    // Tail behind the body.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, -6);
    cairo_curve_to(cr, 36, -4, 40, -24, 30, -36);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    SetColor(cr, patch);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    Ellipse(cr, 0, -24, 20, 24);
    FillOutlined(cr, fur);
    Ellipse(cr, 9, -28, 8, 10);
    SetColor(cr, patch);
    cairo_fill(cr);
    Ellipse(cr, -8, -3, 7, 4);
    FillOutlined(cr, fur);
    Ellipse(cr, 8, -3, 7, 4);
    FillOutlined(cr, fur);
    // Ears, head, face.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 21, -70);
        cairo_line_to(cr, side * 17, -96);
        cairo_line_to(cr, side * 3, -84);
        cairo_close_path(cr);
        FillOutlined(cr, side < 0 ? fur : patch);
        cairo_move_to(cr, side * 17, -76);
        cairo_line_to(cr, side * 16, -90);
        cairo_line_to(cr, side * 8, -83);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xF2A8A8));
        cairo_fill(cr);
    }
    Ellipse(cr, 0, -66, 23, 20);
    FillOutlined(cr, fur);
    Ellipse(cr, 12, -72, 9, 7); // a ginger patch over one eye
    SetColor(cr, patch, 0.9);
    cairo_fill(cr);
    DrawFace(cr, 0, -67, 16, 3.0, pose.face);
    cairo_move_to(cr, -2.5, -61); // nose
    cairo_line_to(cr, 2.5, -61);
    cairo_line_to(cr, 0, -58.5);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE0707A));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2)
        for (int w = 0; w < 2; ++w) {
            cairo_move_to(cr, side * 12, -59 + w * 3);
            cairo_line_to(cr, side * 30, -62 + w * 7);
        }
    SetColor(cr, kInk, 0.7);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Beret and scarf.
    cairo_save(cr);
    cairo_translate(cr, -4, -84);
    cairo_rotate(cr, -0.25);
    Ellipse(cr, 0, 0, 17, 6.5);
    FillOutlined(cr, beret);
    cairo_move_to(cr, 0, -6);
    cairo_line_to(cr, 1.5, -11);
    Outline(cr, 2.2);
    cairo_restore(cr);
    RoundedRect(cr, -17, -49, 34, 7, 3.5);
    FillOutlined(cr, scarf);
    cairo_move_to(cr, 8, -43);
    cairo_line_to(cr, 14, -30);
    cairo_line_to(cr, 6, -31);
    cairo_close_path(cr);
    FillOutlined(cr, scarf);
    if (pose.brush >= 0) {
        double hx, hy;
        Arm(cr, 12, -36, 18, 180 - pose.brush, 1, fur, fur, hx, hy);
        const double a = (90 - pose.brush) * kDeg;
        const double tx = hx + std::cos(a) * 18, ty = hy - std::sin(a) * 18;
        cairo_new_path(cr);
        cairo_move_to(cr, hx - std::cos(a) * 6, hy + std::sin(a) * 6);
        cairo_line_to(cr, tx, ty);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 3.6);
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0xC8964A));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, tx, ty, 3, 0, 2 * M_PI);
        FillOutlined(cr, Hex(0xE84A6A), 1.0);
    }
    cairo_restore(cr);
}

void Tile(cairo_t* cr, double cx, double cy, double width, double angleDegrees, int face) {
    const double h = width * 1.3;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDegrees * kDeg);
    RoundedRect(cr, -width / 2 + width * 0.08, -h / 2 + width * 0.08, width, h, width * 0.14);
    SetColor(cr, Hex(0x1E7A58));
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, width * 0.04);
    cairo_stroke(cr);
    RoundedRect(cr, -width / 2, -h / 2, width, h, width * 0.14);
    FillVertical(cr, -h / 2, h / 2, Hex(0xFFF8E8), Hex(0xE8DCC0));
    RoundedRect(cr, -width / 2, -h / 2, width, h, width * 0.14);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, width * 0.04);
    cairo_stroke(cr);
    const double u = width / 10;
    switch (face % 4) {
    case 0: // one big dot
        cairo_arc(cr, 0, 0, u * 3, 0, 2 * M_PI);
        SetColor(cr, Hex(0xC8323A));
        cairo_set_line_width(cr, u * 1.1);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, u * 1.2, 0, 2 * M_PI);
        SetColor(cr, Hex(0x1E7A58));
        cairo_fill(cr);
        break;
    case 1: // bamboo
        for (int i = -1; i <= 1; i += 2) {
            cairo_move_to(cr, i * u * 1.8, -u * 4);
            cairo_line_to(cr, i * u * 1.8, u * 4);
        }
        SetColor(cr, Hex(0x2E9A5E));
        cairo_set_line_width(cr, u * 1.4);
        cairo_stroke(cr);
        break;
    case 2: // red dragon bar
        cairo_rectangle(cr, -u * 0.7, -u * 4, u * 1.4, u * 8);
        cairo_rectangle(cr, -u * 3, -u * 1, u * 6, u * 1.2);
        SetColor(cr, Hex(0xC8323A));
        cairo_fill(cr);
        break;
    default: // plum blossom
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            cairo_arc(cr, std::cos(a) * u * 2, std::sin(a) * u * 2, u * 1.5, 0, 2 * M_PI);
            SetColor(cr, Hex(0xE8708A));
            cairo_fill(cr);
        }
        cairo_arc(cr, 0, 0, u, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF2C24E));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void HangingLantern(cairo_t* cr, double x, double top, double cord, double size, bool lit) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, top + cord);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.5, size * 0.05));
    cairo_stroke(cr);
    const double cy = top + cord + size * 0.55;
    if (lit) {
        const int w = cairo_image_surface_get_width(cairo_get_target(cr));
        const int h = cairo_image_surface_get_height(cairo_get_target(cr));
        Glow(
            cr, w, h, [&](cairo_t* g) { cairo_arc(g, x, cy, size * 0.45, 0, 2 * M_PI); }, size * 0.5,
            static_cast<int>(size * 0.5), Hex(0xFFB040), 0.7);
    }
    Ellipse(cr, x, cy, size * 0.5, size * 0.55);
    cairo_new_path(cr);
    Ellipse(cr, x, cy, size * 0.5, size * 0.55);
    if (lit)
        FillRadial(cr, x - size * 0.1, cy - size * 0.1, size * 0.7, Hex(0xFFE0A0), Hex(0xD83020));
    else
        FillRadial(cr, x - size * 0.1, cy - size * 0.1, size * 0.7, Hex(0xC85040), Hex(0x701818));
    Ellipse(cr, x, cy, size * 0.5, size * 0.55);
    Outline(cr, std::max(1.2, size * 0.04));
    for (double r : {0.22, 0.42}) {
        Ellipse(cr, x, cy, size * r, size * 0.55);
        SetColor(cr, Hex(0x701818), 0.5);
        cairo_set_line_width(cr, std::max(1.0, size * 0.03));
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, x - size * 0.22, cy - size * 0.62, size * 0.44, size * 0.12);
    cairo_rectangle(cr, x - size * 0.22, cy + size * 0.5, size * 0.44, size * 0.12);
    SetColor(cr, Hex(0x2A1A0A));
    cairo_fill(cr);
    cairo_move_to(cr, x, cy + size * 0.62);
    cairo_line_to(cr, x, cy + size * 0.9);
    SetColor(cr, Hex(0xF2C24E));
    cairo_set_line_width(cr, std::max(1.5, size * 0.06));
    cairo_stroke(cr);
}

void TeaHouse(cairo_t* cr, double cx, double groundY, double width, bool lit, int lanterns) {
    const double u = width / 100;
    const Rgb wall = Hex(0xE8D8B8), wood = Hex(0x6A3422), roof = Hex(0x2E5A4A), roofLight = Hex(0x4A8A70);
    // Stone plinth and steps on the ground.
    cairo_rectangle(cr, cx - 46 * u, groundY - 6 * u, 92 * u, 6 * u);
    FillOutlined(cr, Hex(0x8A8478), 1.5);
    cairo_rectangle(cr, cx - 10 * u, groundY - 3 * u, 20 * u, 3 * u);
    FillOutlined(cr, Hex(0xA8A294), 1.2);
    // Walls with posts, a round window and a door.
    const double wallTop = groundY - 40 * u;
    cairo_rectangle(cr, cx - 38 * u, wallTop, 76 * u, 34 * u);
    FillOutlined(cr, wall, 1.5);
    for (double px : {-38.0, -13.0, 13.0, 38.0 - 3.5}) {
        cairo_rectangle(cr, cx + px * u, wallTop, 3.5 * u, 34 * u);
        FillOutlined(cr, wood, 1.2);
    }
    const Rgb glass = lit ? Hex(0xFFD070) : Hex(0x5A4A3A);
    cairo_arc(cr, cx - 25 * u, wallTop + 15 * u, 7 * u, 0, 2 * M_PI);
    FillOutlined(cr, glass, 1.5);
    cairo_move_to(cr, cx - 32 * u, wallTop + 15 * u);
    cairo_line_to(cr, cx - 18 * u, wallTop + 15 * u);
    cairo_move_to(cr, cx - 25 * u, wallTop + 8 * u);
    cairo_line_to(cr, cx - 25 * u, wallTop + 22 * u);
    SetColor(cr, wood);
    cairo_set_line_width(cr, 1.2 * u);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 7 * u, wallTop + 8 * u, 14 * u, 26 * u);
    FillOutlined(cr, lit ? Hex(0xF2B850) : Hex(0x4A2A1A), 1.5);
    cairo_rectangle(cr, cx + 18 * u, wallTop + 8 * u, 14 * u, 14 * u);
    FillOutlined(cr, glass, 1.5);
    // Two roofs with upturned eaves, the upper one resting on a short wall of its own.
    auto roofShape = [&](double y, double half, double rise) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - half * u, y - 4 * u);
        cairo_curve_to(cr, cx - (half - 8) * u, y + 1 * u, cx - (half - 14) * u, y, cx - (half - 18) * u, y);
        cairo_line_to(cr, cx + (half - 18) * u, y);
        cairo_curve_to(cr, cx + (half - 14) * u, y, cx + (half - 8) * u, y + 1 * u, cx + half * u, y - 4 * u);
        cairo_curve_to(cr, cx + (half - 12) * u, y - 6 * u, cx + (half - 26) * u, y - rise * u * 0.7,
                       cx + (half - 34) * u, y - rise * u);
        cairo_line_to(cr, cx - (half - 34) * u, y - rise * u);
        cairo_curve_to(cr, cx - (half - 26) * u, y - rise * u * 0.7, cx - (half - 12) * u, y - 6 * u,
                       cx - half * u, y - 4 * u);
        cairo_close_path(cr);
        FillVertical(cr, y - rise * u, y, roofLight, roof);
        cairo_new_path(cr);
    };
    roofShape(wallTop + 1 * u, 54, 16);
    const double upperWall = wallTop - 16 * u;
    cairo_rectangle(cr, cx - 18 * u, upperWall - 10 * u, 36 * u, 11 * u);
    FillOutlined(cr, wall, 1.3);
    cairo_rectangle(cr, cx - 8 * u, upperWall - 7 * u, 16 * u, 6 * u);
    FillOutlined(cr, glass, 1.2);
    roofShape(upperWall - 9 * u, 34, 12);
    cairo_arc(cr, cx, upperWall - 23 * u, 2.4 * u, 0, 2 * M_PI); // finial sits on the ridge
    FillOutlined(cr, Hex(0xF2C24E), 1.2);
    for (int i = 0; i < lanterns; ++i) {
        const double lx = cx + (-44 + 88.0 * (i + 0.5) / lanterns) * u;
        HangingLantern(cr, lx, wallTop - 1 * u, 3 * u, 9 * u, lit);
    }
}

void Firework(cairo_t* cr, double cx, double cy, double radius, Rgb color) {
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int r = 0; r < 18; ++r) {
        const double a = r * M_PI / 9;
        cairo_move_to(cr, cx + std::cos(a) * radius * 0.3, cy + std::sin(a) * radius * 0.3);
        cairo_line_to(cr, cx + std::cos(a) * radius, cy + std::sin(a) * radius);
    }
    SetColor(cr, color, 0.9);
    cairo_set_line_width(cr, radius * 0.06);
    cairo_stroke(cr);
    for (int r = 0; r < 18; ++r) {
        const double a = (r + 0.5) * M_PI / 9;
        cairo_arc(cr, cx + std::cos(a) * radius * 1.1, cy + std::sin(a) * radius * 1.1, radius * 0.04, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void GridPicture(cairo_t* cr, double x, double y, double cell, const char* const* rows, int rowCount,
                 const Rgb* palette, GridMode mode, int filled) {
    const int cols = static_cast<int>(std::strlen(rows[0]));
    cairo_rectangle(cr, x, y, cols * cell, rowCount * cell);
    SetColor(cr, Hex(0xFFFDF6));
    cairo_fill(cr);
    int painted = 0;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < cols; ++c) {
            const char ch = rows[r][c];
            if (ch == '.')
                continue;
            const bool show = mode == GridMode::kColour || (mode == GridMode::kPartial && painted++ < filled);
            if (!show)
                continue;
            cairo_rectangle(cr, x + c * cell + 0.5, y + r * cell + 0.5, cell - 1, cell - 1);
            SetColor(cr, palette[ch - '0']);
            cairo_fill(cr);
        }
    for (int i = 0; i <= cols; ++i) {
        cairo_move_to(cr, x + i * cell, y);
        cairo_line_to(cr, x + i * cell, y + rowCount * cell);
    }
    for (int i = 0; i <= rowCount; ++i) {
        cairo_move_to(cr, x, y + i * cell);
        cairo_line_to(cr, x + cols * cell, y + i * cell);
    }
    SetColor(cr, Hex(0x8A7A68), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (mode == GridMode::kColour)
        return;
    // Clue numbers: runs of one colour along each row (left) and column (top).
    const double size = cell * 0.55;
    for (int r = 0; r < rowCount; ++r) {
        std::string clue;
        for (int c = 0; c < cols;) {
            if (rows[r][c] == '.') {
                ++c;
                continue;
            }
            int run = 0;
            const char colour = rows[r][c];
            while (c < cols && rows[r][c] == colour)
                ++run, ++c;
            if (!clue.empty())
                clue += ' ';
            clue += std::to_string(run);
        }
        TextCentered(cr, clue, x - cell * 0.3 - clue.size() * size * 0.3, y + (r + 0.5) * cell, size, "DejaVu Sans",
                     true, Hex(0x4A3A2A));
    }
    for (int c = 0; c < cols; ++c) {
        int line = 0;
        for (int r = rowCount - 1; r >= 0;) {
            if (rows[r][c] == '.') {
                --r;
                continue;
            }
            int run = 0;
            const char colour = rows[r][c];
            while (r >= 0 && rows[r][c] == colour)
                ++run, --r;
            TextCentered(cr, std::to_string(run), x + (c + 0.5) * cell, y - (line + 0.6) * cell * 0.8, size,
                         "DejaVu Sans", true, Hex(0x4A3A2A));
            ++line;
        }
    }
}

} // namespace art::comic
