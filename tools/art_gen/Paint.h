#pragma once
// Small drawing vocabulary shared by every picture: colours, rounded shapes, soft shadows,
// bevels, text, and writing PNG / JPEG files.
#include <cairo.h>
#include <string>

namespace art {

struct Rgb {
    double r, g, b;
};

// "#RRGGBB" style literal as 0xRRGGBB.
Rgb Hex(unsigned value);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double amount); // towards white
Rgb Darker(Rgb c, double amount);  // towards black
double Luma(Rgb c);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// A surface with its context; both freed on destruction.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool SavePng(const std::string& path) const;
    bool SaveJpeg(const std::string& path, int quality) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void Heart(cairo_t* cr, double cx, double cy, double size);

// Blurs an ARGB32 surface in place (three box passes, close to a Gaussian).
void Blur(cairo_surface_t* surface, int radius);

// Paints the current path of `shape` as a blurred shadow onto cr. The path is taken from a
// callback so the same outline can be drawn twice (shadow, then body).
template <typename PathFn>
void SoftShadow(cairo_t* cr, int width, int height, PathFn path, double dx, double dy, int radius, Rgb color,
                double alpha) {
    Canvas layer(width, height);
    cairo_set_source_rgba(layer.cr(), 0, 0, 0, 1);
    path(layer.cr());
    cairo_fill(layer.cr());
    Blur(layer.surface(), radius);
    cairo_save(cr);
    SetColor(cr, color, alpha);
    cairo_mask_surface(cr, layer.surface(), dx, dy);
    cairo_restore(cr);
}

template <typename PathFn>
void Glow(cairo_t* cr, int width, int height, PathFn path, double lineWidth, int radius, Rgb color, double alpha) {
    Canvas layer(width, height);
    cairo_set_source_rgba(layer.cr(), 0, 0, 0, 1);
    path(layer.cr());
    cairo_set_line_width(layer.cr(), lineWidth);
    cairo_stroke(layer.cr());
    Blur(layer.surface(), radius);
    cairo_save(cr);
    SetColor(cr, color, alpha);
    cairo_mask_surface(cr, layer.surface(), 0, 0);
    cairo_restore(cr);
}

// Vertical linear gradient over the current path.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgb inner, Rgb outer, double alpha = 1.0);

// Text, centred on (cx, cy) by its ink box. Family is a fontconfig name.
void TextCentered(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, const char* family,
                  bool bold, Rgb color, double alpha = 1.0);
// Same text as a path (for outlines and gradients); leaves the path set.
void TextPathCentered(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, const char* family,
                      bool bold);

// Deterministic noise for wood grain and paper texture.
double Noise(int x, int y, int seed);
double SmoothNoise(double x, double y, int seed);

bool EnsureFolder(const std::string& path);

} // namespace art
