#include "Charset.h"

#include <pugixml.hpp>

namespace fontgen {

std::set<char32_t> BaseCharset() {
    std::set<char32_t> s;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        s.insert(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        s.insert(c);
    // Latin Extended-A: player names in Polish, Czech, Turkish, Hungarian, Baltic... (Œ œ Ÿ among them).
    for (char32_t c = 0x100; c <= 0x17F; ++c)
        s.insert(c);
    s.insert(0x1E9E); // ẞ
    for (char32_t c = 0x400; c <= 0x45F; ++c)
        s.insert(c); // Cyrillic incl. Ё ё
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026,
                       0x2039, 0x203A, 0x20AC, 0x2116, 0x2122, 0x00D7, 0x2190, 0x2192, 0x2605, 0x2606})
        s.insert(c);
    return s;
}

bool AddUtf8(const std::string& text, std::set<char32_t>& out) {
    bool ok = true;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) {
            ok = false;
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += len;
        if (c >= 0x20 && c <= 0xFFFF)
            out.insert(c);
    }
    return ok;
}

namespace {
void Walk(pugi::xml_node node, std::set<char32_t>& out, bool& ok) {
    for (pugi::xml_node n : node.children()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            ok &= AddUtf8(n.value(), out);
        for (pugi::xml_attribute a : n.attributes())
            ok &= AddUtf8(a.value(), out);
        Walk(n, out, ok);
    }
}
} // namespace

bool AddXmlText(const std::string& path, std::set<char32_t>& out) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str()))
        return false;
    bool ok = true;
    Walk(doc, out, ok);
    return ok;
}

} // namespace fontgen
