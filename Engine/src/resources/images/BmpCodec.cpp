#include "resources/Image.h"

#include "PackedPixels.h"

#include <cstring>

namespace ORX {

using images::ReadU16;
using images::ReadU32;

// Uncompressed Windows bitmaps: 1, 4, 8 bit with a palette, 16, 24 and 32 bit, bottom-up
// or top-down, with or without channel masks.
std::optional<CImage> DecodeBmp(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (size < 26 || bytes[0] != 'B' || bytes[1] != 'M') {
        error = "BMP: not a BMP file";
        return std::nullopt;
    }
    const std::uint32_t dataOffset = ReadU32(bytes + 10);
    const std::uint32_t headerSize = ReadU32(bytes + 14);
    if (headerSize < 12 || 14 + std::size_t(headerSize) > size) {
        error = "BMP: damaged header";
        return std::nullopt;
    }
    const std::uint8_t* header = bytes + 14;
    std::int64_t width, height;
    int bits;
    std::uint32_t compression = 0, colours = 0;
    if (headerSize == 12) {
        width = ReadU16(header + 4);
        height = std::int16_t(ReadU16(header + 6));
        bits = ReadU16(header + 10);
    } else {
        if (headerSize < 40) {
            error = "BMP: damaged header";
            return std::nullopt;
        }
        width = std::int32_t(ReadU32(header + 4));
        height = std::int32_t(ReadU32(header + 8));
        bits = ReadU16(header + 14);
        compression = ReadU32(header + 16);
        colours = ReadU32(header + 32);
    }
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        error = "BMP: image size out of range";
        return std::nullopt;
    }

    // Channel masks: given by BI_BITFIELDS (3) or BI_ALPHABITFIELDS (6), else the defaults.
    std::uint32_t red = 0x00FF0000, green = 0x0000FF00, blue = 0x000000FF, alpha = 0;
    if (bits == 16) {
        red = 0x7C00;
        green = 0x03E0;
        blue = 0x001F;
    }
    if (compression == 3 || compression == 6) {
        const std::uint8_t* masks = headerSize >= 52 ? header + 40 : header + headerSize;
        if (masks + 12 > bytes + size) {
            error = "BMP: damaged channel masks";
            return std::nullopt;
        }
        red = ReadU32(masks);
        green = ReadU32(masks + 4);
        blue = ReadU32(masks + 8);
        if ((headerSize >= 56 || compression == 6) && masks + 16 <= bytes + size)
            alpha = ReadU32(masks + 12);
    } else if (compression != 0) {
        error = "BMP: compressed bitmaps are not supported";
        return std::nullopt;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        error = "BMP: " + std::to_string(bits) + " bits per pixel is not supported";
        return std::nullopt;
    }

    const std::uint8_t* palette = header + headerSize;
    const int paletteEntry = headerSize == 12 ? 3 : 4;
    std::uint32_t paletteSize = bits <= 8 ? (colours ? colours : (1u << bits)) : 0;
    if (bits <= 8 && (colours > (1u << bits) || palette + std::size_t(paletteSize) * paletteEntry > bytes + size)) {
        error = "BMP: damaged palette";
        return std::nullopt;
    }

    const std::size_t stride = ((std::size_t(width) * bits + 31) / 32) * 4;
    if (dataOffset > size || stride * std::size_t(height) > size - dataOffset) {
        error = "BMP: the file ends early";
        return std::nullopt;
    }

    const images::SPixelMasks pixelMasks{images::CChannelMask(red), images::CChannelMask(green),
                                         images::CChannelMask(blue), images::CChannelMask(alpha)};
    CImage image;
    image.Allocate(int(width), int(height));
    image.hasAlpha = alpha != 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bytes + dataOffset + stride * std::size_t(topDown ? y : height - 1 - y);
        std::uint8_t* out = image.Row(y);
        for (int x = 0; x < width; ++x, out += 4) {
            if (bits <= 8) {
                const int perByte = 8 / bits;
                const int shift = 8 - bits * (x % perByte + 1);
                const std::uint32_t index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
                if (index >= paletteSize) {
                    out[0] = out[1] = out[2] = 0;
                } else {
                    const std::uint8_t* entry = palette + index * paletteEntry;
                    out[0] = entry[0];
                    out[1] = entry[1];
                    out[2] = entry[2];
                }
                out[3] = 255;
                continue;
            }
            std::uint32_t pixel = 0;
            if (bits == 16)
                pixel = ReadU16(row + x * 2);
            else if (bits == 24)
                pixel = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
            else
                pixel = ReadU32(row + x * 4);
            pixelMasks.Write(out, pixel);
        }
    }
    return image;
}

} // namespace ORX
