#include "mahjong/import/LayoutFormats.h"

#include "mahjong/Suits.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

namespace {

// A coordinate: a whole number of cells, within a range no layout needs to leave.
bool Coordinate(pugi::xml_node node, const char* name, long fallback, long& value, std::string& reason) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        value = fallback;
        if (fallback >= 0)
            return true;
        reason = std::string("has a <") + node.name() + "> without \"" + name + "\"";
        return false;
    }
    char* end = nullptr;
    const double number = std::strtod(attribute.value(), &end);
    if (end == attribute.value() || *end != '\0' || !std::isfinite(number) || std::fabs(number) > 1e6 ||
        number != std::floor(number)) {
        reason = std::string("has a coordinate that is not a whole number (") + name + "=\"" + attribute.value() +
                 "\")";
        return false;
    }
    value = long(number);
    return true;
}

class CMapReader {
public:
    CMapReader(SImportedLayout& layout, std::string& reason) : m_layout(layout), m_reason(reason) {}

    bool Group(pugi::xml_node group, long z) {
        for (pugi::xml_node node : group.children()) {
            const std::string name = node.name();
            long floor = z;
            if (name != "layer" && !Coordinate(node, "z", z, floor, m_reason))
                return false;
            bool ok = true;
            if (name == "layer") {
                long layerZ = 0;
                ok = Coordinate(node, "z", std::max(z, 0L), layerZ, m_reason) && Group(node, layerZ);
            } else if (name == "tile") {
                long x = 0, y = 0;
                ok = Coordinate(node, "x", -1, x, m_reason) && Coordinate(node, "y", -1, y, m_reason) &&
                     Span(x, x, y, y, floor);
            } else if (name == "row") {
                long left = 0, right = 0, y = 0;
                ok = Coordinate(node, "left", -1, left, m_reason) && Coordinate(node, "right", -1, right, m_reason) &&
                     Coordinate(node, "y", -1, y, m_reason) && Span(left, right, y, y, floor);
            } else if (name == "column") {
                long x = 0, top = 0, bottom = 0;
                ok = Coordinate(node, "x", -1, x, m_reason) && Coordinate(node, "top", -1, top, m_reason) &&
                     Coordinate(node, "bottom", -1, bottom, m_reason) && Span(x, x, top, bottom, floor);
            } else if (name == "block") {
                long left = 0, right = 0, top = 0, bottom = 0;
                ok = Coordinate(node, "left", -1, left, m_reason) && Coordinate(node, "right", -1, right, m_reason) &&
                     Coordinate(node, "top", -1, top, m_reason) && Coordinate(node, "bottom", -1, bottom, m_reason) &&
                     Span(left, right, top, bottom, floor);
            }
            if (!ok)
                return false;
        }
        return true;
    }

private:
    // Tiles two cells apart from (left, top) to (right, bottom) inclusive.
    bool Span(long left, long right, long top, long bottom, long floor) {
        if (right < left || bottom < top) {
            m_reason = "has a row, column or block that ends before it starts";
            return false;
        }
        const double count = double((right - left) / 2 + 1) * double((bottom - top) / 2 + 1);
        if (count + double(m_layout.tiles.size()) > double(kLayoutReadLimit)) {
            m_reason = "has more than " + std::to_string(kLayoutReadLimit) + " tiles";
            return false;
        }
        for (long y = top; y <= bottom; y += 2)
            for (long x = left; x <= right; x += 2)
                m_layout.tiles.push_back({int(x), int(y), int(floor), kTypeOrdinary, 0});
        return true;
    }

    SImportedLayout& m_layout;
    std::string& m_reason;
};

} // namespace

bool ReadGnomeMap(const std::string& text, SImportedLayout& layout, std::string& reason) {
    layout = {};
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) {
        reason = "is not an XML document";
        return false;
    }
    pugi::xml_node map = document.child("mahjongg").child("map");
    if (!map)
        map = document.child("map");
    if (!map) {
        reason = "holds no GNOME Mahjongg <map>";
        return false;
    }
    layout.title = map.attribute("name").value();
    layout.author = map.attribute("author").value();
    return CMapReader(layout, reason).Group(map, 0);
}
