/*
 * Packs groups of PNG pictures into texture pages and writes an XML index saying where each one
 * landed. PackAtlas drives the run: Collect loads and optionally trims the pictures, PackRects
 * assigns page and position, then Blit copies the pixels and the index takes its numbers from the
 * same placements. Sprites and placements are matched by index, so neither list may be reordered
 * between those steps. Pictures are laid out on shelves, tallest first, and several page widths
 * are tried before one is chosen.
 */
#include "AtlasPacker.h"

#include <cairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

namespace atlas {
namespace {

namespace fs = std::filesystem;

// Lets unique_ptr give back cairo's reference. Surfaces that cairo returns in an error state go
// through here too, so the skip path in Collect needs no cleanup of its own.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The image stays untrimmed; place.ox and place.oy say where the kept part starts inside it.
struct Sprite {
    Placement place;
    Surface image;
};

// The stride is in bytes, so the row offset is added before the cast to 32-bit pixels. Alpha is in
// the top eight bits of the result.
uint32_t Pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* d = cairo_image_surface_get_data(s);
    return reinterpret_cast<const uint32_t*>(d + y * cairo_image_surface_get_stride(s))[x];
}

// Symmetric trim: the same margin comes off the left and right (and top and bottom), the
// smaller of the two fully transparent margins, so the picture's centre does not move.
void Trim(cairo_surface_t* s, Placement& p) {
    // Needs bw and bh to be filled in already. The margins start at the full size, a value no
    // visible pixel can produce, so left == w afterwards means none was found.
    const int w = p.bw, h = p.bh;
    int left = w, right = w, top = h, bottom = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((Pixel(s, x, y) >> 24) != 0) {
                left = std::min(left, x);
                right = std::min(right, w - 1 - x);
                top = std::min(top, y);
                bottom = std::min(bottom, h - 1 - y);
            }
    if (left == w) { // fully transparent: keep one pixel
        p.ox = p.oy = 0;
        p.w = p.h = 1;
        return;
    }
    // With w = 10 and visible columns 3 to 8, left is 3 and right is 1, so mx is 1 and 8 columns
    // remain from column 1. Since left + right is at most w - 1, the result is at least one pixel
    // wide; the same holds for the height.
    const int mx = std::min(left, right), my = std::min(top, bottom);
    p.ox = mx;
    p.oy = my;
    p.w = w - 2 * mx;
    p.h = h - 2 * my;
}

void Collect(const std::string& root, const Source& src, std::vector<Sprite>& out) {
    const fs::path base = fs::path(root) / src.path;
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(base, ec)) {
        for (auto& e : fs::recursive_directory_iterator(base, ec))
            if (e.is_regular_file() && e.path().extension() == ".png")
                files.push_back(e.path());
    } else if (fs::is_regular_file(base, ec)) {
        files.push_back(base);
    } else {
        // A missing source does not fail the atlas by itself; PackAtlas gives up when no source
        // yields a picture.
        std::fprintf(stderr, "atlas_pack: %s not found, skipped\n", base.string().c_str());
    }
    // Directory iteration has no guaranteed order. Sorting keeps the packing, and so the output,
    // the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        Surface img(cairo_image_surface_create_from_png(f.string().c_str()));
        if (cairo_surface_status(img.get()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "atlas_pack: cannot read %s, skipped\n", f.string().c_str());
            continue;
        }
        Sprite s;
        // The id is the path relative to root with forward slashes on any platform, and it is what
        // the XML index lists.
        s.place.id = fs::relative(f, root).generic_string();
        s.place.bw = cairo_image_surface_get_width(img.get());
        s.place.bh = cairo_image_surface_get_height(img.get());
        s.place.w = s.place.bw;
        s.place.h = s.place.bh;
        if (src.trim)
            Trim(img.get(), s.place);
        s.image = std::move(img);
        out.push_back(std::move(s));
    }
}

// Powers of two stay as they are: 64 gives 64, 65 gives 128. Zero and below give 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

// Copies the sprite into the page and repeats its edge pixels outward so bilinear filtering
// at the sprite border (and the half-texel widening of the loader) only ever sees the sprite.
void Blit(unsigned char* page, int stride, int pageW, int pageH, cairo_surface_t* img, const Placement& p) {
    for (int y = -kExtrude; y < p.h + kExtrude; ++y)
        for (int x = -kExtrude; x < p.w + kExtrude; ++x) {
            const int tx = p.x + x, ty = p.y + y;
            if (tx < 0 || ty < 0 || tx >= pageW || ty >= pageH)
                continue;
            // Clamping is what repeats the edge: with p.w = 10, x = -1 reads column 0 and x = 10
            // reads column 9 of the kept part.
            const int sx = p.ox + std::clamp(x, 0, p.w - 1), sy = p.oy + std::clamp(y, 0, p.h - 1);
            reinterpret_cast<uint32_t*>(page + ty * stride)[tx] = Pixel(img, sx, sy);
        }
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.8g", v);
    return buf;
}

} // namespace

namespace {

// One shelf packing pass at a fixed page width; returns the page sizes used.
std::vector<std::pair<int, int>> Shelves(std::vector<Placement>& items, const std::vector<size_t>& order, int width) {
    // Room added to both dimensions of a sprite: the repeated edge on two sides plus the padding.
    // PackRects must use the same sum for its size check.
    const int cell = kPadding + 2 * kExtrude;
    std::vector<std::pair<int, int>> pages;
    int page = 0, x = 0, y = 0, shelf = 0;
    for (size_t idx : order) {
        Placement& it = items[idx];
        const int w = it.w + cell, h = it.h + cell;
        // The wrap comes before the page check, because starting a new shelf raises y and may push
        // the sprite off the page.
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > kMaxPage) {
            pages.push_back({width, NextPow2(y + shelf)});
            ++page;
            x = y = shelf = 0;
        }
        it.page = page;
        // Position of the sprite's own pixels, past half the padding and the repeated edge, which
        // Blit draws outside this point.
        it.x = x + kExtrude + kPadding / 2;
        it.y = y + kExtrude + kPadding / 2;
        x += w;
        shelf = std::max(shelf, h);
    }
    pages.push_back({width, NextPow2(y + shelf)});
    return pages;
}

} // namespace

bool PackRects(std::vector<Placement>& items, std::vector<std::pair<int, int>>& pageSizes) {
    const int cell = kPadding + 2 * kExtrude;
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Tallest first keeps sprites of similar height on one shelf, which wastes less space, and the
    // first sprite of a shelf sets its height. Equal sizes keep their input order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return items[a].h != items[b].h ? items[a].h > items[b].h : items[a].w > items[b].w;
    });
    int widest = 0, tallest = 0;
    for (auto& it : items) {
        widest = std::max(widest, it.w + cell);
        tallest = std::max(tallest, it.h + cell);
    }
    if (widest > kMaxPage || tallest > kMaxPage)
        return false;
    // Try every page width and keep the one with the fewest pages, then the least texture memory.
    long bestArea = 0;
    size_t bestPages = 0;
    int bestWidth = 0;
    for (int width = std::max(64, NextPow2(widest)); width <= kMaxPage; width *= 2) {
        const auto pages = Shelves(items, order, width);
        long area = 0;
        for (auto& [w, h] : pages)
            area += static_cast<long>(w) * h;
        // The comparison is strict, so on a tie the narrower width, tried earlier, stays.
        if (bestWidth == 0 || pages.size() < bestPages || (pages.size() == bestPages && area < bestArea)) {
            bestWidth = width;
            bestPages = pages.size();
            bestArea = area;
        }
    }
    // Each trial overwrote the positions in items, so the winning width is laid out once more.
    pageSizes = Shelves(items, order, bestWidth);
    return true;
}

bool PackAtlas(const std::string& root, const AtlasRecipe& recipe) {
    std::vector<Sprite> sprites;
    for (const auto& src : recipe.sources)
        Collect(root, src, sprites);
    if (sprites.empty()) {
        std::fprintf(stderr, "atlas_pack: atlas %s has no pictures\n", recipe.name.c_str());
        return false;
    }
    std::vector<Placement> places;
    for (auto& s : sprites)
        places.push_back(s.place);
    std::vector<std::pair<int, int>> pages;
    if (!PackRects(places, pages)) {
        std::fprintf(stderr, "atlas_pack: a picture of %s is larger than %d pixels\n", recipe.name.c_str(), kMaxPage);
        return false;
    }
    const fs::path outDir = fs::path(root) / "atlases";
    fs::create_directories(outDir);
    pugi::xml_document doc;
    pugi::xml_node top = doc.append_child("ORXTexturePacker");
    bool ok = true;
    for (size_t pg = 0; pg < pages.size(); ++pg) {
        const auto [pw, ph] = pages[pg];
        Surface page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
        // Cairo must be flushed before its pixels are written directly, and told with mark_dirty
        // afterwards, before the page is saved. A new image surface starts out transparent, so
        // gaps between sprites stay empty.
        cairo_surface_flush(page.get());
        unsigned char* data = cairo_image_surface_get_data(page.get());
        const int stride = cairo_image_surface_get_stride(page.get());
        const std::string file = recipe.name + "_" + std::to_string(pg) + ".png";
        pugi::xml_node tex = top.append_child("texture");
        tex.append_attribute("id") = file.c_str();
        tex.append_attribute("width") = pw;
        tex.append_attribute("height") = ph;
        pugi::xml_node images = tex.append_child("images");
        for (size_t i = 0; i < sprites.size(); ++i) {
            const Placement& p = places[i];
            if (p.page != static_cast<int>(pg))
                continue;
            Blit(data, stride, pw, ph, sprites[i].image.get(), p);
            pugi::xml_node im = images.append_child("image");
            im.append_attribute("id") = p.id.c_str();
            im.append_attribute("x") = p.x;
            im.append_attribute("y") = p.y;
            im.append_attribute("width") = p.w;
            im.append_attribute("height") = p.h;
            // Texture coordinates are fractions of the page: x = 64 on a page 256 wide gives 0.25.
            // u2 and v2 mark the edge just past the last pixel.
            im.append_attribute("u1") = Num(static_cast<double>(p.x) / pw).c_str();
            im.append_attribute("v1") = Num(static_cast<double>(p.y) / ph).c_str();
            im.append_attribute("u2") = Num(static_cast<double>(p.x + p.w) / pw).c_str();
            im.append_attribute("v2") = Num(static_cast<double>(p.y + p.h) / ph).c_str();
            // The trim offset and the untrimmed size let a reader of the index put the picture
            // back in its original frame.
            im.append_attribute("ox") = p.ox;
            im.append_attribute("oy") = p.oy;
            im.append_attribute("bwidth") = p.bw;
            im.append_attribute("bheight") = p.bh;
        }
        cairo_surface_mark_dirty(page.get());
        if (cairo_surface_write_to_png(page.get(), (outDir / file).string().c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "atlas_pack: cannot write %s\n", file.c_str());
            // A failed page does not stop the run; the remaining pages and the index are still
            // written, and the caller gets false.
            ok = false;
        }
    }
    const std::string xmlPath = (outDir / (recipe.name + ".xml")).string();
    if (!doc.save_file(xmlPath.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "atlas_pack: cannot write %s\n", xmlPath.c_str());
        ok = false;
    }
    return ok;
}

} // namespace atlas
