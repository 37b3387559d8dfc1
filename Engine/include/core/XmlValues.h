#pragma once

#include "core/Types.h"

#include <optional>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace ORX::vesper::ui {

// The value syntax of layout attributes.
bool ParseBool(std::string_view text); // true when it starts with 1, t, T, y or Y
// The one integer rule of every file the game reads: leading blanks, an optional sign, "0x"
// hexadecimal or decimal (a leading zero is not octal), digits up to the first other
// character; nothing readable gives 0 and absurd values saturate instead of wrapping.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text); // decimal; malformed gives what atof gives
// "#AARRGGBB" or "A R G B" in decimal (each 0..255); nothing for any other form.
std::optional<Color> TryParseColor(std::string_view text);
// As TryParseColor, but anything else reports itself and gives opaque white.
Color ParseColor(std::string_view text);
// "HS_UL" ... "HS_DR" give 0..8; empty or unknown text gives 4 (the middle).
int ParseHotSpot(std::string_view text);

// Attribute helpers over pugixml: an absent attribute gives the fallback.
bool AttrBool(const pugi::xml_node& node, const char* name, bool fallback = false);
int AttrInt(const pugi::xml_node& node, const char* name, int fallback = 0);
float AttrFloat(const pugi::xml_node& node, const char* name, float fallback = 0.0f);
bool HasAttr(const pugi::xml_node& node, const char* name);

} // namespace ORX::vesper::ui
