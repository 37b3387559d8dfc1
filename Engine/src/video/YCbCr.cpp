/*
 * Converts planar YCbCr pictures to packed 8-bit RGB in integer arithmetic, and single RGB colours
 * back in floating point. Each pixel takes the chroma sample that covers it, with no blending
 * between neighbours.
 */
#include "video/YCbCr.h"

#include <algorithm>

namespace ORX {
namespace {

// BT.601 studio range in 16.16 fixed point.
constexpr int kLuma = 76309;   // 255 / 219
constexpr int kCrToR = 104597; // 1.402 * 255 / 224
constexpr int kCbToG = 25675;  // 0.344 * 255 / 224
constexpr int kCrToG = 53279;  // 0.714 * 255 / 224
constexpr int kCbToB = 132201; // 1.772 * 255 / 224

// The clamp comes after the shift because extreme chroma can push a channel below 0 or above 255.
inline std::uint8_t Clamp8(int value) { return std::uint8_t(std::clamp(value >> 16, 0, 255)); }

} // namespace

void ConvertYCbCrToRgb(const SPlane planes[3], ChromaFormat format, int picX, int picY, int width, int height,
                       std::uint8_t* rgb) {
    const int shiftX = format == CHROMA_444 ? 0 : 1;
    const int shiftY = format == CHROMA_420 ? 1 : 0;
    for (int y = 0; y < height; ++y) {
        // The chroma row comes from the row in the full plane, not in the crop: with picY 3 and
        // halved rows, output rows 0, 1 and 2 read chroma rows 1, 2 and 2.
        const int lumaRow = picY + y, chromaRow = lumaRow >> shiftY;
        const std::uint8_t* luma = planes[0].data + std::ptrdiff_t(lumaRow) * planes[0].stride;
        const std::uint8_t* cb = planes[1].data + std::ptrdiff_t(chromaRow) * planes[1].stride;
        const std::uint8_t* cr = planes[2].data + std::ptrdiff_t(chromaRow) * planes[2].stride;
        std::uint8_t* out = rgb + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            const int column = picX + x, chromaColumn = column >> shiftX;
            // The added half makes the later shift round: luma 235 gives 219 * 76309 = 16711671,
            // which would shift down to 254 but becomes 255.
            const int l = (luma[column] - 16) * kLuma + (1 << 15);
            const int u = cb[chromaColumn] - 128, v = cr[chromaColumn] - 128;
            out[0] = Clamp8(l + kCrToR * v);
            out[1] = Clamp8(l - kCbToG * u - kCrToG * v);
            out[2] = Clamp8(l + kCbToB * u);
        }
    }
}

void RgbToYCbCr(int r, int g, int b, std::uint8_t& y, std::uint8_t& cb, std::uint8_t& cr) {
    const auto round = [](double value) { return std::uint8_t(std::clamp(int(value + 0.5), 0, 255)); };
    // White gives 16 + 219 = 235 and black 16; greys have chroma 128 because each chroma row's
    // weights sum to zero.
    y = round(16.0 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0);
    cb = round(128.0 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0);
    cr = round(128.0 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0);
}

} // namespace ORX
