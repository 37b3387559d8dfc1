#pragma once
#include <string>

namespace fontgen {

// The engine's fallback font, drawn from the base character set and written as a C++ header
// holding its texture (PNG) and its description (BMFont XML, without kerning) as byte arrays,
// so the engine can show text when the resource folder's fonts cannot be read.
bool WriteBuiltinFont(const std::string& headerPath);

} // namespace fontgen
