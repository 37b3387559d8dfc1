// Tile bodies, overlays and the writer of a whole tile set.
#include <cmath>
#include <string>

#include "Paint.h"
#include "TileArt.h"
#include "TileGeometry.h"

namespace art {
namespace {

using namespace tile;

struct BodyColors {
    Rgb faceTop, faceBottom; // top surface gradient
    Rgb layer;               // thin layer under the face
    Rgb sideTop, sideBottom; // the back colour seen on the sides
    Rgb rim;                 // fine line around the top surface
};

BodyColors ColorsOf(BoneLook look) {
    switch (look) {
    case BoneLook::kGold:
        return {Hex(0xFFF1C2), Hex(0xF2C95C), Hex(0xE9C46A), Hex(0xC9921E), Hex(0x7A4E08), Hex(0x9A6A10)};
    case BoneLook::kNormal:
        return {Hex(0xFDF8EC), Hex(0xEDE1C6), Hex(0xE8DCC0), Hex(0xB3322F), Hex(0x5E1214), Hex(0x8A6F4A)};
    case BoneLook::kSilver:
    default: return {Hex(0xFDF9EF), Hex(0xEEE3C9), Hex(0xE6D9BC), Hex(0x2F8F6C), Hex(0x124A37), Hex(0x8A7A5A)};
    }
}

void FacePath(cairo_t* cr, double x, double y) { RoundedRect(cr, x, y, kFaceW, kFaceH, kRadius); }

// The whole silhouette: top face swept along the depth direction.
void SilhouettePath(cairo_t* cr, double x, double y) {
    for (int i = 0; i <= kDepth; i += 2)
        FacePath(cr, x + i, y + i);
}

} // namespace

void DrawBone(cairo_t* cr, double x, double y, BoneLook look) {
    const BodyColors c = ColorsOf(look);
    // Sides: stacked copies of the face outline, back colour, darker towards the table.
    for (int i = kDepth; i >= 1; --i) {
        const double t = static_cast<double>(i) / kDepth;
        Rgb side = i <= 3 ? Darker(c.layer, 0.08 * i) : Mix(c.sideTop, c.sideBottom, (t - 0.3) / 0.7);
        cairo_new_path(cr);
        FacePath(cr, x + i, y + i);
        SetColor(cr, side);
        cairo_fill(cr);
    }
    // A dark contact line where the body meets the table.
    cairo_new_path(cr);
    FacePath(cr, x + kDepth, y + kDepth);
    SetColor(cr, Darker(c.sideBottom, 0.5), 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    // Top surface with a soft diagonal sheen.
    cairo_new_path(cr);
    FacePath(cr, x, y);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + kFaceW * 0.6, y + kFaceH);
    cairo_pattern_add_color_stop_rgb(p, 0, c.faceTop.r, c.faceTop.g, c.faceTop.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.faceBottom.r, c.faceBottom.g, c.faceBottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);

    if (look == BoneLook::kGold) {
        // Gold leaf: a bright band across the face and a double gilt border, so gold tiles read
        // at a glance even when small.
        cairo_save(cr);
        FacePath(cr, x, y);
        cairo_clip(cr);
        cairo_pattern_t* sheen = cairo_pattern_create_linear(x, y + kFaceH, x + kFaceW, y);
        cairo_pattern_add_color_stop_rgba(sheen, 0.30, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(sheen, 0.45, 1, 1, 0.9, 0.55);
        cairo_pattern_add_color_stop_rgba(sheen, 0.55, 1, 1, 0.9, 0.0);
        cairo_pattern_add_color_stop_rgba(sheen, 0.68, 1, 1, 0.9, 0.35);
        cairo_pattern_add_color_stop_rgba(sheen, 0.74, 1, 1, 1, 0);
        cairo_set_source(cr, sheen);
        cairo_paint(cr);
        cairo_pattern_destroy(sheen);
        cairo_restore(cr);
        cairo_new_path(cr);
        RoundedRect(cr, x + 4.5, y + 4.5, kFaceW - 9, kFaceH - 9, kRadius - 3);
        SetColor(cr, Hex(0xA8740E), 0.9);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        RoundedRect(cr, x + 7.5, y + 7.5, kFaceW - 15, kFaceH - 15, kRadius - 5);
        SetColor(cr, Hex(0xFFF6D0), 0.8);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }

    // Bevel: light on the upper-left inner edge, shade on the lower-right.
    cairo_save(cr);
    cairo_new_path(cr);
    FacePath(cr, x, y);
    cairo_clip(cr);
    cairo_new_path(cr);
    FacePath(cr, x + 1.5, y + 1.5);
    SetColor(cr, Darker(c.faceBottom, 0.35), 0.45);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    FacePath(cr, x - 1.0, y - 1.0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    FacePath(cr, x + 0.5, y + 0.5);
    SetColor(cr, c.rim, 0.85);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

namespace {

bool WriteOverlays(const std::string& dir) {
    bool ok = true;
    for (auto [name, look] :
         {std::pair{"bone_silver.png", BoneLook::kSilver}, std::pair{"bone_gold.png", BoneLook::kGold},
          std::pair{"bone_normal.png", BoneLook::kNormal}}) {
        Canvas c(kCanvasW, kCanvasH);
        DrawBone(c.cr(), kMargin, kMargin, look);
        ok &= c.SavePng(dir + name);
    }
    {
        // Darkening veil over the whole body, a little lighter on the face so faces stay legible.
        Canvas c(kCanvasW, kCanvasH);
        cairo_new_path(c.cr());
        SilhouettePath(c.cr(), kMargin, kMargin);
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
        SetColor(c.cr(), Hex(0x1A0F08), 0.55);
        cairo_fill(c.cr());
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
        FacePath(c.cr(), kMargin, kMargin);
        SetColor(c.cr(), Hex(0x1A0F08), 0.42);
        cairo_fill(c.cr());
        ok &= c.SavePng(dir + "shadow.png");
    }
    {
        // Selection: a bright glowing rim and warm light creeping in from the face's edge. The
        // middle of the face stays clear: a wash over it fades a gilt face into its own gold.
        Canvas c(kCanvasW, kCanvasH);
        cairo_t* cr = c.cr();
        Glow(
            cr, kCanvasW, kCanvasH, [](cairo_t* g) { FacePath(g, kMargin, kMargin); }, 6, 4, Hex(0xFFD24A), 1.0);
        cairo_save(cr);
        cairo_new_path(cr);
        FacePath(cr, kMargin, kMargin);
        cairo_clip(cr);
        Glow(
            cr, kCanvasW, kCanvasH, [](cairo_t* g) { FacePath(g, kMargin, kMargin); }, 8, 5, Hex(0xFFB21E), 0.85);
        cairo_restore(cr);
        cairo_new_path(cr);
        FacePath(cr, kMargin + 1, kMargin + 1);
        SetColor(cr, Hex(0xFFF0A0), 1.0);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        ok &= c.SavePng(dir + "active_light.png");
    }
    {
        // Hint: a cool jade-cyan halo, distinct from the warm selection.
        Canvas c(kCanvasW, kCanvasH);
        cairo_t* cr = c.cr();
        Glow(
            cr, kCanvasW, kCanvasH, [](cairo_t* g) { FacePath(g, kMargin, kMargin); }, 8, 5, Hex(0x3CF0C8), 1.0);
        cairo_new_path(cr);
        FacePath(cr, kMargin + 1, kMargin + 1);
        SetColor(cr, Hex(0xB8FFF0), 0.95);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_new_path(cr);
        FacePath(cr, kMargin, kMargin);
        FillRadial(cr, kFaceCx, kFaceCy, kFaceH * 0.7, Hex(0xB8FFF0), Hex(0x3CF0C8), 0.18);
        ok &= c.SavePng(dir + "hint.png");
    }
    return ok;
}

} // namespace

bool WriteTileSet(int set, const std::string& folder) {
    const std::string dir = folder + "/";
    if (!EnsureFolder(dir))
        return false;
    bool ok = WriteOverlays(dir);
    for (int suit = 1; suit <= 43; ++suit) {
        Canvas c(kCanvasW, kCanvasH);
        if (set == 2)
            DrawContrastFace(c.cr(), suit, kFaceCx, kFaceCy);
        else
            DrawClassicFace(c.cr(), suit, kFaceCx, kFaceCy);
        ok &= c.SavePng(dir + std::to_string(suit) + ".png");
    }
    for (int mark = 1; mark <= 6; ++mark) {
        Canvas c(kCanvasW, kCanvasH);
        DrawMark(c.cr(), mark, set == 2, kFaceCx, kFaceCy);
        ok &= c.SavePng(dir + "mark_" + std::to_string(mark) + ".png");
    }
    return ok;
}

} // namespace art
