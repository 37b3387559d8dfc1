#include "nonograms/NonogramColors.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdint>

namespace {

constexpr ORX::Color kOpaqueWhite = 0xFFFFFFFFu;

std::optional<ORX::Color> ParseHex(std::string_view digits) {
    if (digits.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<ORX::Color> ParseDecimal(std::string_view text) {
    ORX::Color packed = 0;
    int parts = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t space = text.find(' ', start);
        std::string_view part = text.substr(start, space == std::string_view::npos ? text.size() - start : space - start);
        unsigned value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value > 255 || ++parts > 4)
            return std::nullopt;
        packed = (packed << 8) | value;
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    if (parts != 4)
        return std::nullopt;
    return packed;
}

} // namespace

std::optional<ORX::Color> ParseColorString(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        return ParseHex(text.substr(1));
    return ParseDecimal(text);
}

std::vector<ORX::Color> ReadColorTable(const pugi::xml_document& document) {
    std::vector<ORX::Color> table;
    for (pugi::xml_node entry : document.document_element().children("color"))
        table.push_back(ParseColorString(entry.attribute("color").value()).value_or(kOpaqueWhite));
    return table;
}
