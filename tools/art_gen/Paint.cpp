#include "Paint.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace art {

Rgb Hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Lighter(Rgb c, double amount) { return Mix(c, {1, 1, 1}, amount); }
Rgb Darker(Rgb c, double amount) { return Mix(c, {0, 0, 0}, amount); }
double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::SavePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art_gen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool Canvas::SaveJpeg(const std::string& path, int quality) const {
    cairo_surface_flush(surface_);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "art_gen: cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> row(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            row[x * 3 + 0] = (src[x] >> 16) & 255;
            row[x * 3 + 1] = (src[x] >> 8) & 255;
            row[x * 3 + 2] = src[x] & 255;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return true;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx - s * 0.55, cy + s * 0.02, cx - s * 0.55, cy - s * 0.45, cx - s * 0.25, cy - s * 0.45);
    cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.45, cx, cy - s * 0.35, cx, cy - s * 0.22);
    cairo_curve_to(cr, cx, cy - s * 0.35, cx + s * 0.1, cy - s * 0.45, cx + s * 0.25, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.55, cy - s * 0.45, cx + s * 0.55, cy + s * 0.02, cx, cy + s * 0.42);
    cairo_close_path(cr);
}

namespace {

// One horizontal and one vertical box pass over every channel of premultiplied pixels.
void BoxPass(std::vector<float>& buf, int w, int h, int radius) {
    std::vector<float> tmp(buf.size());
    const float norm = 1.0f / (2 * radius + 1);
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += buf[(y * w + std::clamp(i, 0, w - 1)) * 4 + c];
            for (int x = 0; x < w; ++x) {
                tmp[(y * w + x) * 4 + c] = sum * norm;
                const int add = std::min(x + radius + 1, w - 1), sub = std::max(x - radius, 0);
                sum += buf[(y * w + add) * 4 + c] - buf[(y * w + sub) * 4 + c];
            }
        }
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += tmp[(std::clamp(i, 0, h - 1) * w + x) * 4 + c];
            for (int y = 0; y < h; ++y) {
                buf[(y * w + x) * 4 + c] = sum * norm;
                const int add = std::min(y + radius + 1, h - 1), sub = std::max(y - radius, 0);
                sum += tmp[(add * w + x) * 4 + c] - tmp[(sub * w + x) * 4 + c];
            }
        }
}

} // namespace

void Blur(cairo_surface_t* surface, int radius) {
    if (radius <= 0)
        return;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<float> buf(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                buf[(y * w + x) * 4 + c] = data[y * stride + x * 4 + c];
    const int pass = std::max(1, radius / 2);
    for (int i = 0; i < 3; ++i)
        BoxPass(buf, w, h, pass);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                data[y * stride + x * 4 + c] =
                    static_cast<unsigned char>(std::clamp(buf[(y * w + x) * 4 + c], 0.0f, 255.0f));
    cairo_surface_mark_dirty(surface);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
}

void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgb inner, Rgb outer, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
}

void TextPathCentered(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, const char* family,
                      bool bold) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, utf8.c_str());
}

void TextCentered(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, const char* family,
                  bool bold, Rgb color, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    TextPathCentered(cr, utf8, cx, cy, size, family, bold);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

double Noise(int x, int y, int seed) {
    uint32_t n = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0;
}

double SmoothNoise(double x, double y, int seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Noise(ix, iy, seed), b = Noise(ix + 1, iy, seed);
    const double c = Noise(ix, iy + 1, seed), d = Noise(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec;
}

} // namespace art
