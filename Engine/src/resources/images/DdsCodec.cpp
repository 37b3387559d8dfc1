#include "resources/Image.h"

#include "PackedPixels.h"

#include <cstring>

namespace ORX {
namespace {

constexpr std::uint32_t kHeaderSize = 124;
constexpr std::uint32_t kFourCCFlag = 0x4;
constexpr std::uint32_t kRgbFlag = 0x40;
constexpr std::uint32_t kAlphaPixelsFlag = 0x1;

using images::ReadU16;
using images::ReadU32;

constexpr std::uint32_t FourCC(char a, char b, char c, char d) {
    return std::uint32_t(std::uint8_t(a)) | (std::uint32_t(std::uint8_t(b)) << 8) |
           (std::uint32_t(std::uint8_t(c)) << 16) | (std::uint32_t(std::uint8_t(d)) << 24);
}

struct Rgb {
    int r, g, b;
};

Rgb Expand565(std::uint16_t c) {
    return {((c >> 11) & 31) * 255 / 31, ((c >> 5) & 63) * 255 / 63, (c & 31) * 255 / 31};
}

// The colour half of a DXT block; DXT1 blocks with c0 <= c1 have three colours and transparent black.
void DecodeColourBlock(const std::uint8_t* block, bool dxt1, std::uint8_t out[16][4]) {
    const std::uint16_t c0 = ReadU16(block), c1 = ReadU16(block + 2);
    const Rgb a = Expand565(c0), b = Expand565(c1);
    int palette[4][4] = {{a.b, a.g, a.r, 255}, {b.b, b.g, b.r, 255}, {}, {}};
    if (!dxt1 || c0 > c1) {
        for (int i = 0; i < 3; ++i) {
            palette[2][i] = (2 * palette[0][i] + palette[1][i]) / 3;
            palette[3][i] = (palette[0][i] + 2 * palette[1][i]) / 3;
        }
        palette[2][3] = palette[3][3] = 255;
    } else {
        for (int i = 0; i < 3; ++i)
            palette[2][i] = (palette[0][i] + palette[1][i]) / 2;
        palette[2][3] = 255;
        palette[3][0] = palette[3][1] = palette[3][2] = palette[3][3] = 0;
    }
    const std::uint32_t bits = ReadU32(block + 4);
    for (int i = 0; i < 16; ++i) {
        const int index = (bits >> (2 * i)) & 3;
        for (int c = 0; c < 4; ++c)
            out[i][c] = std::uint8_t(palette[index][c]);
    }
}

void DecodeExplicitAlpha(const std::uint8_t* block, std::uint8_t out[16][4]) {
    for (int i = 0; i < 16; ++i) {
        const int nibble = (block[i / 2] >> ((i % 2) * 4)) & 15;
        out[i][3] = std::uint8_t(nibble * 17);
    }
}

void DecodeInterpolatedAlpha(const std::uint8_t* block, std::uint8_t out[16][4]) {
    const int a0 = block[0], a1 = block[1];
    int alphas[8] = {a0, a1};
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i)
            alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (int i = 1; i < 5; ++i)
            alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= std::uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        out[i][3] = std::uint8_t(alphas[(bits >> (3 * i)) & 7]);
}

} // namespace

// DirectDraw surfaces: the first level of uncompressed (channel masks) or DXT1/3/5 images,
// DXT decoded on the CPU.
std::optional<CImage> DecodeDds(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (size < 4 + kHeaderSize || std::memcmp(bytes, "DDS ", 4) != 0) {
        error = "DDS: not a DDS file";
        return std::nullopt;
    }
    const std::uint8_t* header = bytes + 4;
    if (ReadU32(header) != kHeaderSize) {
        error = "DDS: damaged header";
        return std::nullopt;
    }
    const std::uint32_t height = ReadU32(header + 8), width = ReadU32(header + 12);
    if (width == 0 || height == 0 || width > std::uint32_t(kMaxImageSide) || height > std::uint32_t(kMaxImageSide)) {
        error = "DDS: image size out of range";
        return std::nullopt;
    }
    const std::uint8_t* format = header + 72;
    const std::uint32_t flags = ReadU32(format + 4), fourCC = ReadU32(format + 8), bitCount = ReadU32(format + 12);
    const std::uint8_t* data = bytes + 4 + kHeaderSize;
    const std::size_t available = size - 4 - kHeaderSize;

    CImage image;
    if (flags & kFourCCFlag) {
        int kind = 0;
        if (fourCC == FourCC('D', 'X', 'T', '1'))
            kind = 1;
        else if (fourCC == FourCC('D', 'X', 'T', '3'))
            kind = 3;
        else if (fourCC == FourCC('D', 'X', 'T', '5'))
            kind = 5;
        if (kind == 0) {
            error = "DDS: this compressed format is not supported";
            return std::nullopt;
        }
        const std::size_t blockBytes = kind == 1 ? 8 : 16;
        const std::size_t blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
        if (blocksX * blocksY * blockBytes > available) {
            error = "DDS: the file ends early";
            return std::nullopt;
        }
        image.Allocate(int(width), int(height));
        image.hasAlpha = true; // DXT1 may carry one-bit transparency
        std::uint8_t texels[16][4];
        for (std::size_t by = 0; by < blocksY; ++by) {
            for (std::size_t bx = 0; bx < blocksX; ++bx) {
                const std::uint8_t* block = data + (by * blocksX + bx) * blockBytes;
                DecodeColourBlock(kind == 1 ? block : block + 8, kind == 1, texels);
                if (kind == 3)
                    DecodeExplicitAlpha(block, texels);
                else if (kind == 5)
                    DecodeInterpolatedAlpha(block, texels);
                for (int i = 0; i < 16; ++i) {
                    const std::size_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                    if (x < width && y < height)
                        std::memcpy(image.Row(int(y)) + x * 4, texels[i], 4);
                }
            }
        }
        return image;
    }

    if (!(flags & kRgbFlag) || (bitCount != 16 && bitCount != 24 && bitCount != 32)) {
        error = "DDS: this pixel format is not supported";
        return std::nullopt;
    }
    const std::uint32_t red = ReadU32(format + 16), green = ReadU32(format + 20), blue = ReadU32(format + 24);
    const std::uint32_t alpha = (flags & kAlphaPixelsFlag) ? ReadU32(format + 28) : 0;
    const std::size_t pixelBytes = bitCount / 8;
    const std::size_t pitch = std::size_t(width) * pixelBytes;
    if (pitch * height > available) {
        error = "DDS: the file ends early";
        return std::nullopt;
    }
    const images::SPixelMasks pixelMasks{images::CChannelMask(red), images::CChannelMask(green),
                                         images::CChannelMask(blue), images::CChannelMask(alpha)};
    image.Allocate(int(width), int(height));
    image.hasAlpha = alpha != 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = data + pitch * y;
        std::uint8_t* out = image.Row(int(y));
        for (std::uint32_t x = 0; x < width; ++x, out += 4) {
            const std::uint8_t* p = row + x * pixelBytes;
            std::uint32_t pixel = p[0];
            for (std::size_t i = 1; i < pixelBytes; ++i)
                pixel |= std::uint32_t(p[i]) << (8 * i);
            pixelMasks.Write(out, pixel);
        }
    }
    return image;
}

} // namespace ORX
