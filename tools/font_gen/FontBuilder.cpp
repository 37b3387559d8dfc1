#include "FontBuilder.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "FaceKerning.h"

namespace fontgen {
namespace {

constexpr int kMaxTexture = 2048;
constexpr int kGap = 2;

// Glyph picture in straight (non-premultiplied) colour: white fill over a dark effect.
struct Glyph {
    char32_t code = 0;
    int w = 0, h = 0;
    int yoffset = 0, advance = 0;
    int x = 0, y = 0;                // place in the texture
    std::vector<float> alpha, light; // coverage, and how much of it is the white fill
};

// Latin and Cyrillic letters never stand side by side in a word, so pairs across the two
// alphabets are left out: they were over a third of a display font's pairs, all read at start-up.
enum class Alphabet { Latin, Cyrillic, Other };
Alphabet AlphabetOf(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
        (c >= 0x1E00 && c <= 0x1EFF))
        return Alphabet::Latin;
    if (c >= 0x400 && c <= 0x52F)
        return Alphabet::Cyrillic;
    return Alphabet::Other;
}
bool AcrossAlphabets(char32_t a, char32_t b) {
    const Alphabet x = AlphabetOf(a), y = AlphabetOf(b);
    return x != Alphabet::Other && y != Alphabet::Other && x != y;
}

struct Faces {
    FT_Library lib = nullptr;
    std::vector<FT_Face> faces;
    ~Faces() {
        for (FT_Face f : faces)
            FT_Done_Face(f);
        if (lib)
            FT_Done_FreeType(lib);
    }
};

std::vector<float> Dilate(const std::vector<float>& a, int w, int h, int r) {
    std::vector<float> out(a.size(), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (d > r + 0.5f)
                        continue;
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                        continue;
                    // Soft edge on the rim of the disc keeps the outline anti-aliased.
                    const float weight = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
                    m = std::max(m, a[sy * w + sx] * weight);
                }
            out[y * w + x] = m;
        }
    return out;
}

std::vector<float> BoxBlur(const std::vector<float>& a, int w, int h) {
    std::vector<float> out(a.size(), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
                    sum += a[sy * w + sx];
                }
            out[y * w + x] = sum / 9.0f;
        }
    return out;
}

bool RenderGlyph(FT_Face face, char32_t code, int ascender, Effect effect, int pixelSize, Glyph& g) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int r = effect == Effect::kOutline ? std::max(2, pixelSize / 14) : 0;
    const int d = effect == Effect::kShadow ? std::max(1, pixelSize / 14) : 0;
    g.code = code;
    g.advance = static_cast<int>(slot->advance.x >> 6) + (effect == Effect::kOutline ? r / 2 : 0);
    // Column 0 of the picture is the pen position minus the outline width, for every glyph, so
    // text looks the same whether a renderer adds the x offset (always 0 here) or not.
    const int left = slot->bitmap_left + r; // where the bitmap starts inside the picture
    const int srcSkip = left < 0 ? -left : 0;
    const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    if (bw == 0 || bh == 0) {
        g.w = g.h = 0;
        g.yoffset = 0;
        return true;
    }
    g.w = std::max(1, std::max(left, 0) + bw - srcSkip + r + d + 1);
    g.h = bh + 2 * r + d + 1;
    g.yoffset = ascender - slot->bitmap_top - r;
    std::vector<float> fill(static_cast<size_t>(g.w) * g.h, 0.0f);
    for (int y = 0; y < bh; ++y)
        for (int x = srcSkip; x < bw; ++x) {
            const int tx = std::max(left, 0) + x - srcSkip, ty = y + r;
            fill[ty * g.w + tx] = bm.buffer[y * bm.pitch + x] / 255.0f;
        }
    std::vector<float> fx(fill.size(), 0.0f);
    if (effect == Effect::kOutline) {
        fx = Dilate(fill, g.w, g.h, r);
    } else if (effect == Effect::kShadow) {
        for (int y = 0; y + d < g.h; ++y)
            for (int x = 0; x + d < g.w; ++x)
                fx[(y + d) * g.w + x + d] = fill[y * g.w + x] * 0.65f;
        fx = BoxBlur(fx, g.w, g.h);
    }
    g.alpha.resize(fill.size());
    g.light.resize(fill.size());
    for (size_t i = 0; i < fill.size(); ++i) {
        const float a = fill[i] + fx[i] * (1 - fill[i]);
        g.alpha[i] = a;
        g.light[i] = a > 0 ? fill[i] / a : 1.0f;
    }
    return true;
}

int NextPow2(int v) {
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

// Shelf packing; returns the texture size or {0, 0} when the glyphs do not fit.
std::pair<int, int> Pack(std::vector<Glyph>& glyphs) {
    long area = 0;
    for (auto& g : glyphs)
        area += static_cast<long>(g.w + kGap) * (g.h + kGap);
    for (int width = std::clamp(NextPow2(static_cast<int>(std::sqrt(area * 1.15))), 256, kMaxTexture);
         width <= kMaxTexture; width *= 2) {
        std::vector<size_t> order(glyphs.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return glyphs[a].h > glyphs[b].h; });
        int x = kGap, y = kGap, shelf = 0;
        for (size_t i : order) {
            Glyph& g = glyphs[i];
            if (x + g.w + kGap > width) {
                x = kGap;
                y += shelf + kGap;
                shelf = 0;
            }
            g.x = x;
            g.y = y;
            x += g.w + kGap;
            shelf = std::max(shelf, g.h);
        }
        const int height = NextPow2(y + shelf + kGap);
        if (height <= kMaxTexture)
            return {width, height};
    }
    return {0, 0};
}

bool WriteTexture(const std::string& path, const std::vector<Glyph>& glyphs, int w, int h, Effect effect) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The effect colour: dark warm brown, so outlines suit both wood and paper screens.
    const float er = 0x2A / 255.0f, eg = 0x16 / 255.0f, eb = 0x0C / 255.0f;
    for (const Glyph& g : glyphs)
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                const float a = g.alpha[y * g.w + x], l = g.light[y * g.w + x];
                const float r = effect == Effect::kNone ? 1.0f : l + (1 - l) * er;
                const float gg = effect == Effect::kNone ? 1.0f : l + (1 - l) * eg;
                const float b = effect == Effect::kNone ? 1.0f : l + (1 - l) * eb;
                auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
                reinterpret_cast<uint32_t*>(data + (g.y + y) * stride)[g.x + x] =
                    (q(a) << 24) | (q(r * a) << 16) | (q(gg * a) << 8) | q(b * a);
            }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

} // namespace

bool BuildFont(const std::string& root, const FontStyle& style, const std::set<char32_t>& chars) {
    Faces f;
    if (FT_Init_FreeType(&f.lib) != 0)
        return false;
    for (const std::string& file : style.faces) {
        FT_Face face = nullptr;
        if (FT_New_Face(f.lib, file.c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "font_gen: cannot open %s\n", file.c_str());
            continue;
        }
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize));
        f.faces.push_back(face);
    }
    if (f.faces.empty())
        return false;
    FT_Face primary = f.faces.front();
    const int ascender = static_cast<int>(primary->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(primary->size->metrics.height >> 6);
    std::vector<Glyph> glyphs;
    std::vector<char32_t> missing;
    std::map<char32_t, FT_Face> owner;
    for (char32_t c : chars) {
        FT_Face use = nullptr;
        for (FT_Face face : f.faces)
            if (FT_Get_Char_Index(face, c) != 0) {
                use = face;
                break;
            }
        if (!use) {
            if (c != 0xA0)
                missing.push_back(c);
            continue;
        }
        Glyph g;
        if (RenderGlyph(use, c, ascender, style.effect, style.pixelSize, g)) {
            glyphs.push_back(std::move(g));
            owner[c] = use;
        }
    }
    for (char32_t c : missing)
        std::fprintf(stderr, "font_gen: %s has no glyph for U+%04X\n", style.name.c_str(), static_cast<unsigned>(c));
    const auto [tw, th] = Pack(glyphs);
    if (tw == 0) {
        std::fprintf(stderr, "font_gen: %s does not fit a %d texture\n", style.name.c_str(), kMaxTexture);
        return false;
    }
    const std::filesystem::path dir = std::filesystem::path(root) / "fonts";
    std::filesystem::create_directories(dir);
    bool ok = WriteTexture((dir / (style.name + ".png")).string(), glyphs, tw, th, style.effect);

    pugi::xml_document doc;
    pugi::xml_node font = doc.append_child("font");
    pugi::xml_node info = font.append_child("info"); // first child; `common` must be second
    info.append_attribute("face") = primary->family_name ? primary->family_name : "";
    info.append_attribute("size") = style.pixelSize;
    info.append_attribute("bold") = (primary->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0;
    info.append_attribute("italic") = 0;
    info.append_attribute("charset") = "";
    info.append_attribute("unicode") = 1;
    info.append_attribute("stretchH") = 100;
    info.append_attribute("smooth") = 1;
    info.append_attribute("aa") = 1;
    info.append_attribute("padding") = "0,0,0,0";
    info.append_attribute("spacing") = "2,2";
    info.append_attribute("outline") = style.effect == Effect::kOutline ? std::max(2, style.pixelSize / 14) : 0;
    pugi::xml_node common = font.append_child("common");
    common.append_attribute("lineHeight") = lineHeight;
    common.append_attribute("base") = ascender;
    common.append_attribute("scaleW") = tw;
    common.append_attribute("scaleH") = th;
    common.append_attribute("pages") = 1;
    common.append_attribute("packed") = 0;
    common.append_attribute("letter_spacing") = 0;
    pugi::xml_node page = font.append_child("pages").append_child("page");
    page.append_attribute("id") = 0;
    page.append_attribute("file") = (style.name + ".png").c_str();
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
    pugi::xml_node list = font.append_child("chars");
    list.append_attribute("count") = static_cast<unsigned>(glyphs.size());
    for (const Glyph& g : glyphs) {
        pugi::xml_node c = list.append_child("char");
        c.append_attribute("id") = static_cast<unsigned>(g.code);
        c.append_attribute("x") = g.x;
        c.append_attribute("y") = g.y;
        c.append_attribute("width") = g.w;
        c.append_attribute("height") = g.h;
        c.append_attribute("xoffset") = 0;
        c.append_attribute("yoffset") = g.yoffset;
        c.append_attribute("xadvance") = g.advance;
        c.append_attribute("page") = 0;
        c.append_attribute("chnl") = 15;
    }
    // Kerning only between glyphs of the same face.
    std::vector<KernPair> pairs;
    for (FT_Face face : f.faces) {
        std::vector<char32_t> own;
        for (const Glyph& g : glyphs)
            if (owner[g.code] == face)
                own.push_back(g.code);
        for (const KernPair& pair : FaceKerning(face, own))
            if (!AcrossAlphabets(pair.first, pair.second))
                pairs.push_back(pair);
    }
    pugi::xml_node kern = font.append_child("kernings");
    kern.append_attribute("count") = static_cast<unsigned>(pairs.size());
    for (const KernPair& p : pairs) {
        pugi::xml_node k = kern.append_child("kerning");
        k.append_attribute("first") = static_cast<unsigned>(p.first);
        k.append_attribute("second") = static_cast<unsigned>(p.second);
        k.append_attribute("amount") = p.amount;
    }
    const std::string descPath = (dir / (style.name + ".xml")).string();
    ok &= doc.save_file(descPath.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
    std::printf("font_gen: %s %dpx, %zu glyphs, %zu kerning pairs, %dx%d\n", style.name.c_str(), style.pixelSize,
                glyphs.size(), pairs.size(), tw, th);
    return ok;
}

bool WriteFonts(const std::string& root, const std::vector<FontStyle>& fonts, const std::set<char32_t>& chars) {
    bool ok = true;
    pugi::xml_document list;
    pugi::xml_node top = list.append_child("fonts");
    for (const FontStyle& style : fonts) {
        ok &= BuildFont(root, style, chars);
        pugi::xml_node f = top.append_child("font");
        f.append_attribute("name") = style.name.c_str();
        f.append_attribute("descPath") = ("fonts/" + style.name + ".xml").c_str();
        f.append_attribute("texturePath") = ("fonts/" + style.name + ".png").c_str();
    }
    std::filesystem::create_directories(std::filesystem::path(root) / "xml");
    ok &= list.save_file((root + "/xml/fonts.xml").c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
    return ok;
}

} // namespace fontgen
