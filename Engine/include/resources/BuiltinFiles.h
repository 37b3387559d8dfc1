#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ORX {

// Files compiled into the engine, for what must show when the resource folder cannot: their
// names start with "builtin/", which no resource folder or pack is asked for.
inline constexpr const char* kBuiltinFontTexture = "builtin/fallback_font.png";
inline constexpr const char* kBuiltinFontDescription = "builtin/fallback_font.xml";

bool IsBuiltinFileName(const std::string& name);
// The bytes of a built-in file, or null (size 0) for a name that is none.
const std::uint8_t* BuiltinFile(const std::string& name, std::size_t& size);

} // namespace ORX
