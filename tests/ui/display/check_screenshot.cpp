// check_screenshot PNG WIDTH HEIGHT [X Y RRGGBB TOLERANCE]...
// Succeeds when the picture has the size, is not one flat colour, and every listed pixel is
// within the tolerance of its colour. Used by the display tests of rendered layouts.

#include "resources/Image.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 4) % 4 != 0) {
        std::fprintf(stderr, "usage: check_screenshot PNG WIDTH HEIGHT [X Y RRGGBB TOLERANCE]...\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    auto image = ORX::DecodePng(bytes.data(), bytes.size(), error);
    if (!image) {
        std::fprintf(stderr, "check_screenshot: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (image->width != std::atoi(argv[2]) || image->height != std::atoi(argv[3])) {
        std::fprintf(stderr, "check_screenshot: size %dx%d\n", image->width, image->height);
        return 1;
    }
    std::size_t distinct = 0;
    for (std::size_t i = 4; i < image->pixels.size() && distinct == 0; i += 4)
        distinct += image->pixels[i] != image->pixels[0] || image->pixels[i + 1] != image->pixels[1] ||
                    image->pixels[i + 2] != image->pixels[2];
    if (distinct == 0) {
        std::fprintf(stderr, "check_screenshot: the picture is one flat colour\n");
        return 1;
    }
    for (int a = 4; a + 3 < argc; a += 4) {
        const int x = std::atoi(argv[a]), y = std::atoi(argv[a + 1]);
        const unsigned long want = std::strtoul(argv[a + 2], nullptr, 16);
        const int tolerance = std::atoi(argv[a + 3]);
        const std::uint8_t* p = &image->pixels[(std::size_t(y) * image->width + x) * 4]; // blue, green, red
        const int got[3] = {p[2], p[1], p[0]};
        const int expected[3] = {int(want >> 16 & 0xFF), int(want >> 8 & 0xFF), int(want & 0xFF)};
        for (int c = 0; c < 3; ++c)
            if (std::abs(got[c] - expected[c]) > tolerance) {
                std::fprintf(stderr, "check_screenshot: pixel (%d, %d) is %02x%02x%02x, expected %06lx\n", x, y, got[0],
                             got[1], got[2], want);
                return 1;
            }
    }
    return 0;
}
