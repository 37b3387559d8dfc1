#include "ui/XmlValues.h"

#include "platform/Console.h"

#include <pugixml.hpp>

#include <array>
#include <cstdlib>
#include <string>

namespace ORX::vesper::ui {

bool ParseBool(std::string_view text) {
    if (text.empty())
        return false;
    char c = text[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

int ParseInt(std::string_view text) {
    std::string s(text);
    const char* p = s.c_str();
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    long value = (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) ? std::strtol(p + 2, nullptr, 16) : std::strtol(p, nullptr, 10);
    return int(negative ? -value : value);
}

float ParseFloat(std::string_view text) { return float(std::atof(std::string(text).c_str())); }

Color ParseColor(std::string_view text) {
    if (!text.empty() && text[0] == '#')
        return Color(std::strtoul(std::string(text.substr(1)).c_str(), nullptr, 16));
    std::array<int, 4> parts{};
    int count = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t space = text.find(' ', start);
        std::string_view part = text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        if (count < 4)
            parts[count] = std::atoi(std::string(part).c_str());
        ++count;
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    if (count != 4) {
        ConsoleError("Error: color must contain 4 elements! - " + std::string(text));
        return 0xFFFFFFFF;
    }
    return MakeColor(std::uint8_t(parts[0]), std::uint8_t(parts[1]), std::uint8_t(parts[2]), std::uint8_t(parts[3]));
}

int ParseHotSpot(std::string_view text) {
    static constexpr std::string_view kNames[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                                  "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (int i = 0; i < 9; ++i)
        if (text == kNames[i])
            return i;
    return 4;
}

bool HasAttr(const pugi::xml_node& node, const char* name) { return bool(node.attribute(name)); }

bool AttrBool(const pugi::xml_node& node, const char* name, bool fallback) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? ParseBool(a.value()) : fallback;
}

int AttrInt(const pugi::xml_node& node, const char* name, int fallback) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? ParseInt(a.value()) : fallback;
}

float AttrFloat(const pugi::xml_node& node, const char* name, float fallback) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? ParseFloat(a.value()) : fallback;
}

} // namespace ORX::vesper::ui
