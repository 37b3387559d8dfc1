#include "core/XmlValues.h"

#include "core/Console.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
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
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    int base = 10; // a leading zero is not octal: "010" is ten in every file we read
    if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    long long value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = std::min<long long>(value * base + digit, 1LL + INT_MAX); // saturate rather than wrap
    }
    return int(negative ? std::max<long long>(-value, INT_MIN) : std::min<long long>(value, INT_MAX));
}

float ParseFloat(std::string_view text) { return float(std::atof(std::string(text).c_str())); }

namespace {

std::optional<Color> ParseHexColor(std::string_view digits) {
    if (digits.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<Color> ParseDecimalColor(std::string_view text) {
    Color packed = 0;
    int parts = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::string_view part =
            text.substr(start, space == std::string_view::npos ? text.size() - start : space - start);
        unsigned value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value > 255 || ++parts > 4)
            return std::nullopt;
        packed = (packed << 8) | value;
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    return parts == 4 ? std::optional<Color>(packed) : std::nullopt;
}

} // namespace

std::optional<Color> TryParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        return ParseHexColor(text.substr(1));
    return ParseDecimalColor(text);
}

Color ParseColor(std::string_view text) {
    if (auto color = TryParseColor(text))
        return *color;
    ConsoleError("Error: color must contain 4 elements! - " + std::string(text));
    return 0xFFFFFFFF;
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
