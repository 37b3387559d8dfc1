#include "resources/BuiltinFiles.h"

#include "builtin/FallbackFontData.h"

#include <string_view>

namespace ORX {

bool IsBuiltinFileName(const std::string& name) { return std::string_view(name).starts_with("builtin/"); }

const std::uint8_t* BuiltinFile(const std::string& name, std::size_t& size) {
    struct SEntry {
        const char* name;
        const unsigned char* bytes;
        std::size_t size;
    };
    static constexpr SEntry kFiles[] = {
        {kBuiltinFontTexture, builtin_font::kTexture, sizeof(builtin_font::kTexture)},
        {kBuiltinFontDescription, builtin_font::kDescription, sizeof(builtin_font::kDescription)},
    };
    for (const SEntry& file : kFiles)
        if (name == file.name) {
            size = file.size;
            return file.bytes;
        }
    size = 0;
    return nullptr;
}

} // namespace ORX
