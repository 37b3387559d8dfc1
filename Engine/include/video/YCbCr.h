#pragma once

#include <cstdint>

namespace ORX {

enum ChromaFormat { CHROMA_420 = 0, CHROMA_422 = 1, CHROMA_444 = 2 };

// One plane of a decoded picture, as the codec hands it out.
struct SPlane {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Converts the picture region (picX, picY, width x height) of studio-range BT.601 Y'CbCr
// planes (Y, Cb, Cr) to packed RGB, 3 bytes per pixel, width * 3 bytes per row.
void ConvertYCbCrToRgb(const SPlane planes[3], ChromaFormat format, int picX, int picY, int width, int height,
                       std::uint8_t* rgb);

// The inverse, for encoders and tests: full-resolution studio-range Y'CbCr of one RGB pixel.
void RgbToYCbCr(int r, int g, int b, std::uint8_t& y, std::uint8_t& cb, std::uint8_t& cr);

} // namespace ORX
