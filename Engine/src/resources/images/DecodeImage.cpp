#include "resources/Image.h"

#include <cstring>

namespace ORX {

std::optional<CImage> DecodeImage(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (!bytes || size == 0) {
        error = "the file is empty";
        return std::nullopt;
    }
    if (size >= 8 && std::memcmp(bytes, "\x89PNG", 4) == 0)
        return DecodePng(bytes, size, error);
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return DecodeJpeg(bytes, size, error);
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return DecodeBmp(bytes, size, error);
    if (size >= 4 && std::memcmp(bytes, "DDS ", 4) == 0)
        return DecodeDds(bytes, size, error);
    error = "not a PNG, JPEG, BMP or DDS image";
    return std::nullopt;
}

} // namespace ORX
