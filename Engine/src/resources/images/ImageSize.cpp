#include "resources/Image.h"

#include <cstring>

namespace ORX {
namespace {

int BigEndian(const std::uint8_t* p, int bytes) {
    long long value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value > 0x7FFFFFFF ? 0 : int(value);
}

bool Plausible(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

bool PngSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
    // The signature, then the IHDR chunk: its length, its name, width and height. A file cut
    // short lacks the closing IEND chunk; it is not taken for a whole picture to decode later.
    if (size < 45 || std::memcmp(bytes + 12, "IHDR", 4) != 0 || std::memcmp(bytes + size - 8, "IEND", 4) != 0)
        return false;
    width = BigEndian(bytes + 16, 4);
    height = BigEndian(bytes + 20, 4);
    return Plausible(width, height);
}

bool JpegSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
    // Walks the marker segments up to the first start of frame, which holds the size.
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF)
            return false;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2; // no length
            continue;
        }
        const std::size_t length = std::size_t(BigEndian(bytes + at + 2, 2));
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > size)
                return false;
            height = BigEndian(bytes + at + 5, 2);
            width = BigEndian(bytes + at + 7, 2);
            return Plausible(width, height);
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return false; // image data or the end before any frame header
        at += 2 + length;
    }
    return false;
}

} // namespace

bool ReadImageSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
    if (!bytes)
        return false;
    if (size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0)
        return PngSize(bytes, size, width, height);
    if (size >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return JpegSize(bytes, size, width, height);
    return false;
}

} // namespace ORX
