#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <cstdio>

#include <jpeglib.h>

#include "Paint.h"

namespace art {
namespace {

cairo_surface_t* LoadJpeg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, info.output_width, info.output_height);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(info.output_width * 3);
    while (info.output_scanline < info.output_height) {
        const int y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        uint32_t* out = reinterpret_cast<uint32_t*>(d + y * stride);
        for (unsigned x = 0; x < info.output_width; ++x)
            out[x] = 0xFF000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* Load(const std::string& path) {
    if (path.size() > 4 && path.substr(path.size() - 4) == ".jpg")
        return LoadJpeg(path);
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

void Paste(cairo_t* cr, const std::string& path, double x, double y, double alpha = 1.0) {
    if (cairo_surface_t* s = Load(path)) {
        cairo_set_source_surface(cr, s, x, y);
        cairo_paint_with_alpha(cr, alpha);
        cairo_surface_destroy(s);
    }
}

void ToGrey(cairo_surface_t* s) {
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
            unsigned char* p = d + y * stride + x * 4;
            const unsigned char l = static_cast<unsigned char>(0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2]);
            p[0] = p[1] = p[2] = l;
        }
    cairo_surface_mark_dirty(s);
}

void WoodBackground(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Hex(0x4A2C1A), Hex(0x2A160C));
}

} // namespace

bool WriteTileSheet(const std::string& setFolder, const std::string& outPng, bool greyscale) {
    const int cols = 11, cellW = 100, cellH = 124;
    const int rows = 6;
    Canvas sheet(cols * cellW + 20, rows * cellH + 20);
    cairo_t* cr = sheet.cr();
    WoodBackground(cr, sheet.width(), sheet.height());
    const std::string d = setFolder + "/";
    auto at = [&](int i) { return std::pair<double, double>(10 + (i % cols) * cellW, 10 + (i / cols) * cellH); };
    int i = 0;
    for (int suit = 1; suit <= 43; ++suit, ++i) {
        auto [x, y] = at(i);
        Paste(cr, d + (suit % 7 == 0 ? "bone_gold.png" : "bone_silver.png"), x, y);
        Paste(cr, d + std::to_string(suit) + ".png", x, y);
    }
    for (int m = 1; m <= 6; ++m, ++i) {
        auto [x, y] = at(i);
        Paste(cr, d + "bone_normal.png", x, y);
        Paste(cr, d + "mark_" + std::to_string(m) + ".png", x, y);
    }
    // Overlays: blocked, selected, hinted, hovered.
    const char* overlays[] = {"shadow.png", "active_light.png", "hint.png", "bone_normal.png"};
    for (int k = 0; k < 4; ++k, ++i) {
        auto [x, y] = at(i);
        Paste(cr, d + "bone_silver.png", x, y);
        Paste(cr, d + std::to_string(5 + k * 9) + ".png", x, y);
        Paste(cr, d + overlays[k], x, y, k == 3 ? 50 / 255.0 : 1.0);
    }
    // A small stack to judge the depth and floor offset.
    {
        auto [x, y] = at(i);
        for (int f = 0; f < 3; ++f) {
            Paste(cr, d + "bone_silver.png", x + 40 - f * 7 / 0.75, y + 10 - f * 7 / 0.75);
            Paste(cr, d + std::to_string(28 + f) + ".png", x + 40 - f * 7 / 0.75, y + 10 - f * 7 / 0.75);
        }
    }
    if (greyscale)
        ToGrey(sheet.surface());
    return sheet.SavePng(outPng);
}

bool WriteFolderSheet(const std::string& folder, const std::string& outPng) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        if (e.path().extension() == ".png" || e.path().extension() == ".jpg")
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    // Shelf layout; full-screen pictures (backgrounds, comic panels) shrink to two a row.
    const int sheetW = 1600, maxSide = 776, pad = 12;
    struct Item {
        std::string path;
        double x, y, scale;
        int w, h;
    };
    std::vector<Item> items;
    double x = pad, y = pad, shelf = 0;
    for (auto& f : files) {
        cairo_surface_t* s = Load(f);
        if (!s)
            continue;
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_surface_destroy(s);
        const double scale = std::min(1.0, static_cast<double>(maxSide) / std::max(w, h));
        const double sw = w * scale, sh = h * scale;
        if (x + sw > sheetW - pad) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        items.push_back({f, x, y, scale, w, h});
        x += sw + pad;
        shelf = std::max(shelf, sh);
    }
    Canvas sheet(sheetW, static_cast<int>(y + shelf + pad));
    cairo_t* cr = sheet.cr();
    for (int cy = 0; cy < sheet.height(); cy += 16)
        for (int cx = 0; cx < sheet.width(); cx += 16) {
            cairo_rectangle(cr, cx, cy, 16, 16);
            SetColor(cr, ((cx + cy) / 16) % 2 ? Hex(0x6A6A72) : Hex(0x5A5A62));
            cairo_fill(cr);
        }
    for (auto& it : items) {
        cairo_surface_t* s = Load(it.path);
        cairo_save(cr);
        cairo_translate(cr, it.x, it.y);
        cairo_scale(cr, it.scale, it.scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    }
    return sheet.SavePng(outPng);
}

} // namespace art

namespace art {

bool WriteMockScreen(const std::string& root, const std::string& outPng) {
    // A Mahjong screen as the game would compose it at 1366 x 768: background, a small layered
    // layout with gold, blocked, selected and hinted tiles, counters and buttons.
    Canvas c(1366, 768);
    cairo_t* cr = c.cr();
    if (cairo_surface_t* bg = Load(root + "/images/game/backgrounds/1.jpg")) {
        cairo_save(cr);
        cairo_scale(cr, 1366.0 / cairo_image_surface_get_width(bg), 768.0 / cairo_image_surface_get_height(bg));
        cairo_set_source_surface(cr, bg, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(bg);
    }
    const std::string t = root + "/images/game/tiles/1/";
    auto tileAt = [&](double x, double y, int suit, const char* body, const char* overlay) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.75, 0.75);
        Paste(cr, t + body, 0, 0);
        Paste(cr, t + std::to_string(suit) + ".png", 0, 0);
        if (overlay)
            Paste(cr, t + overlay, 0, 0);
        cairo_restore(cr);
    };
    int k = 0;
    for (int floor = 0; floor < 3; ++floor)
        for (int row = floor; row < 6 - floor; ++row)
            for (int col = floor; col < 12 - floor; ++col, ++k) {
                const int suit = 1 + (k * 7 + floor * 5) % 42;
                const bool top = floor == 2;
                const bool gold = k % 11 == 3;
                tileAt(250 + col * 54 - floor * 7, 170 + row * 72 - floor * 7, suit,
                       gold ? "bone_gold.png" : "bone_silver.png",
                       top ? (col == 3 && row == 2   ? "active_light.png"
                              : col == 7 && row == 3 ? "hint.png"
                                                     : nullptr)
                           : (floor == 1 && row > 1 && row < 4 ? "shadow.png" : nullptr));
            }
    Paste(cr, root + "/images/ui/counter.png", 40, 20);
    Paste(cr, root + "/images/ui/counter.png", 1146, 20);
    const char* buttons[] = {"hint", "shuffle", "undo", "options"};
    for (int i = 0; i < 4; ++i)
        Paste(cr, root + "/images/ui/buttons/" + buttons[i] + "/normal.png", 470 + i * 110, 670);
    for (int i = 0; i < 3; ++i)
        Paste(cr, root + (i < 2 ? "/images/ui/star_full.png" : "/images/ui/star_empty.png"), 560 + i * 52, 18);
    Paste(cr, root + "/images/cursor.png", 420, 330);
    return c.SavePng(outPng);
}

} // namespace art
