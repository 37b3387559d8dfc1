#include "FontSample.h"

#include <cairo.h>
#include <pugixml.hpp>

#include <map>
#include <set>
#include <vector>

#include "Charset.h"

namespace fontgen {

bool WriteSample(const std::string& root, const std::string& fontName, const std::string& text,
                 const std::string& outPng) {
    pugi::xml_document desc;
    if (!desc.load_file((root + "/fonts/" + fontName + ".xml").c_str()))
        return false;
    cairo_surface_t* tex = cairo_image_surface_create_from_png((root + "/fonts/" + fontName + ".png").c_str());
    if (cairo_surface_status(tex) != CAIRO_STATUS_SUCCESS)
        return false;
    struct G {
        int x, y, w, h, yo, adv, xo;
    };
    std::map<unsigned, G> glyphs;
    for (auto c : desc.first_child().child("chars").children("char"))
        glyphs[c.attribute("id").as_uint()] = {c.attribute("x").as_int(),       c.attribute("y").as_int(),
                                               c.attribute("width").as_int(),   c.attribute("height").as_int(),
                                               c.attribute("yoffset").as_int(), c.attribute("xadvance").as_int(),
                                               c.attribute("xoffset").as_int()};
    std::map<std::pair<unsigned, unsigned>, int> kern;
    for (auto k : desc.first_child().child("kernings").children("kerning"))
        kern.emplace(std::make_pair(k.attribute("first").as_uint(), k.attribute("second").as_uint()),
                     k.attribute("amount").as_int());
    const int lineHeight = desc.first_child().child("common").attribute("lineHeight").as_int();
    // Decode the text in order (the charset helper works on sets).
    std::vector<unsigned> codes;
    for (size_t i = 0; i < text.size();) {
        std::set<char32_t> one;
        size_t len = 1;
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b >= 0xF0)
            len = 4;
        else if (b >= 0xE0)
            len = 3;
        else if (b >= 0xC0)
            len = 2;
        AddUtf8(text.substr(i, len), one);
        if (!one.empty())
            codes.push_back(*one.begin());
        i += len;
    }
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1400, lineHeight + 40);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.35, 0.22, 0.14);
    cairo_paint(cr);
    double pen = 20;
    unsigned prev = 0;
    for (unsigned c : codes) {
        auto it = glyphs.find(c);
        if (it == glyphs.end())
            continue;
        const G& g = it->second;
        const auto k = kern.find({prev, c});
        const int amount = (prev && k != kern.end()) ? k->second : 0;
        cairo_save(cr);
        cairo_rectangle(cr, pen + amount, 20 + g.yo, g.w, g.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, tex, pen + amount - g.x, 20 + g.yo - g.y);
        cairo_paint(cr);
        cairo_restore(cr);
        pen += g.xo + g.adv + amount;
        prev = c;
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(out, outPng.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    cairo_surface_destroy(tex);
    return ok;
}

} // namespace fontgen
