#include "resources/Image.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Texel as 0xAARRGGBB.
std::uint32_t Texel(const ORX::CImage& image, int x, int y) {
    const std::uint8_t* p = image.Row(y) + x * 4;
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

std::optional<ORX::CImage> Decode(const Bytes& bytes, std::string* error = nullptr) {
    std::string message;
    auto image = ORX::DecodeImage(bytes.data(), bytes.size(), message);
    if (error)
        *error = message;
    return image;
}

Bytes ReadFile(const std::string& path) {
    const std::string text = TempFolder::Read(path);
    return Bytes(text.begin(), text.end());
}

void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

// A BMP with a 40-byte header (or 56 with masks); rows as given, bottom-up unless height < 0.
Bytes Bmp(int width, int height, int bits, const Bytes& palette, const Bytes& pixels, std::uint32_t compression = 0,
          const std::vector<std::uint32_t>& masks = {}) {
    const std::uint32_t header = masks.empty() ? 40 : 56;
    const std::uint32_t offset = 14 + header + std::uint32_t(palette.size());
    Bytes b(offset, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, offset + std::uint32_t(pixels.size()));
    Put32(b, 10, offset);
    Put32(b, 14, header);
    Put32(b, 18, std::uint32_t(width));
    Put32(b, 22, std::uint32_t(height));
    Put16(b, 26, 1);
    Put16(b, 28, std::uint32_t(bits));
    Put32(b, 30, compression);
    Put32(b, 46, std::uint32_t(palette.size() / 4));
    for (std::size_t i = 0; i < masks.size(); ++i)
        Put32(b, 54 + i * 4, masks[i]);
    std::copy(palette.begin(), palette.end(), b.begin() + 14 + header);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// A DDS header for width x height, then the data.
Bytes Dds(std::uint32_t width, std::uint32_t height, const char* fourCC, std::uint32_t bits,
          const std::array<std::uint32_t, 4>& masks, const Bytes& data) {
    Bytes b(128 + data.size(), 0);
    std::copy(data.begin(), data.end(), b.begin() + 128);
    std::memcpy(b.data(), "DDS ", 4);
    Put32(b, 4, 124);
    Put32(b, 12, height);
    Put32(b, 16, width);
    Put32(b, 76, 32);
    if (fourCC) {
        Put32(b, 80, 0x4);
        std::memcpy(b.data() + 84, fourCC, 4);
    } else {
        Put32(b, 80, 0x40 | (masks[3] ? 0x1 : 0));
        Put32(b, 88, bits);
        for (int i = 0; i < 4; ++i)
            Put32(b, 92 + std::size_t(i) * 4, masks[std::size_t(i)]);
    }
    return b;
}

Bytes PalettePng(bool withTransparency) {
    TempFolder folder;
    const std::string path = folder.Str() + "/palette.png";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 2);
    png_byte alpha[1] = {0};
    if (withTransparency)
        png_set_tRNS(png, info, alpha, 1, nullptr);
    png_write_info(png, info);
    png_byte row[2] = {0, 1};
    png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return ReadFile(path);
}

// A blank (transparent black) picture as the game's own PNG writer stores it.
Bytes BlankPng(int width, int height) {
    TempFolder folder;
    ORX::CImage image;
    image.Allocate(width, height);
    std::string error;
    const std::string path = folder.Str() + "/blank.png";
    EXPECT_TRUE(ORX::WritePng(path, image, error)) << error;
    return ReadFile(path);
}

Bytes Jpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[std::size_t(x) * 3] = r;
        row[std::size_t(x) * 3 + 1] = g;
        row[std::size_t(x) * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

TEST(ImageDecoders, PngRoundTripKeepsColoursAndAlpha) {
    ORX::CImage image;
    image.Allocate(3, 2);
    const std::uint32_t texels[] = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF123456, 0x01FFFFFF, 0xFF000000};
    for (int i = 0; i < 6; ++i)
        std::memcpy(image.pixels.data() + i * 4, &texels[i], 4);
    TempFolder folder;
    const std::string path = folder.Str() + "/shot.png";
    std::string error;
    ASSERT_TRUE(ORX::WritePng(path, image, error)) << error;
    auto decoded = Decode(ReadFile(path));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, image.pixels);
    EXPECT_TRUE(decoded->hasAlpha);
}

TEST(ImageDecoders, PalettePngWithAndWithoutTransparency) {
    auto transparent = Decode(PalettePng(true));
    ASSERT_TRUE(transparent);
    EXPECT_TRUE(transparent->hasAlpha);
    EXPECT_EQ(Texel(*transparent, 0, 0), 0x00FF0000u) << "the tRNS entry becomes alpha";
    EXPECT_EQ(Texel(*transparent, 1, 0), 0xFF0000FFu);
    auto opaque = Decode(PalettePng(false));
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->hasAlpha);
    EXPECT_EQ(Texel(*opaque, 0, 0), 0xFFFF0000u);
}

TEST(ImageDecoders, JpegDecodesToOpaqueRgb) {
    auto image = Decode(Jpeg(16, 8, 200, 40, 10));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    const std::uint32_t texel = Texel(*image, 5, 5);
    EXPECT_EQ(texel >> 24, 255u);
    EXPECT_NEAR(int((texel >> 16) & 255), 200, 6);
    EXPECT_NEAR(int((texel >> 8) & 255), 40, 6);
    EXPECT_NEAR(int(texel & 255), 10, 6);
}

TEST(ImageDecoders, BmpLayouts) {
    // 24 bit, bottom-up, rows padded to 4 bytes: the first stored row is the bottom one.
    auto bgr = Decode(Bmp(1, 2, 24, {}, {0, 0, 255, 0, 255, 0, 0, 0}));
    ASSERT_TRUE(bgr);
    EXPECT_EQ(Texel(*bgr, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(Texel(*bgr, 0, 1), 0xFFFF0000u);

    // 8 bit palette, top-down.
    auto indexed = Decode(Bmp(2, -1, 8, {0, 255, 0, 0, 255, 255, 255, 0}, {1, 0, 0, 0}));
    ASSERT_TRUE(indexed);
    EXPECT_EQ(Texel(*indexed, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Texel(*indexed, 1, 0), 0xFF00FF00u);

    // 32 bit with channel masks including alpha.
    auto masked =
        Decode(Bmp(1, 1, 32, {}, {0x11, 0x22, 0x33, 0x80}, 3, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}));
    ASSERT_TRUE(masked);
    EXPECT_EQ(Texel(*masked, 0, 0), 0x80332211u);
    EXPECT_TRUE(masked->hasAlpha);
}

TEST(ImageDecoders, DdsUncompressedAndDxt) {
    auto argb =
        Decode(Dds(1, 1, nullptr, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {0x44, 0x33, 0x22, 0x11}));
    ASSERT_TRUE(argb);
    EXPECT_EQ(Texel(*argb, 0, 0), 0x11223344u);

    // DXT1: colour 0 pure red (565 0xF800), colour 1 pure blue, every texel index 0 except the
    // last, which is 1.
    Bytes dxt1 = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x40};
    auto one = Decode(Dds(4, 4, "DXT1", 0, {}, dxt1));
    ASSERT_TRUE(one);
    EXPECT_EQ(Texel(*one, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Texel(*one, 3, 3), 0xFF0000FFu);

    // DXT5 on a 2 x 2 image (one partial block): alpha endpoints 255 and 0, index 1 everywhere.
    Bytes dxt5 = {255, 0, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24, 0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0};
    auto five = Decode(Dds(2, 2, "DXT5", 0, {}, dxt5));
    ASSERT_TRUE(five);
    EXPECT_EQ(five->width, 2);
    EXPECT_EQ(Texel(*five, 1, 1), 0x00FF0000u);

    // DXT3: explicit 4-bit alpha, 0x8 on the first texel.
    Bytes dxt3 = {0x08, 0, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0};
    auto three = Decode(Dds(4, 4, "DXT3", 0, {}, dxt3));
    ASSERT_TRUE(three);
    EXPECT_EQ(Texel(*three, 0, 0) >> 24, 0x88u);
}

struct Damaged {
    const char* name;
    Bytes bytes;
};

TEST(ImageDecoders, DamagedImagesAreRefusedWithAReason) {
    const Bytes png = BlankPng(64, 64);
    const Bytes jpeg = Jpeg(64, 64, 1, 2, 3);
    Bytes hugeBmp = Bmp(1, 1, 24, {}, {0, 0, 0, 0});
    Put32(hugeBmp, 18, 1000000);
    Bytes shortPalette = Bmp(2, 1, 8, {0, 0, 0, 0}, {0, 1, 0, 0});
    Put32(shortPalette, 46, 200); // claims 200 colours, holds one

    const Damaged cases[] = {
        {"empty", {}},
        {"garbage", Bytes(300, 0x5A)},
        {"png_cut_in_half", Bytes(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2))},
        {"png_signature_only", Bytes(png.begin(), png.begin() + 8)},
        {"jpeg_header_only", Bytes(jpeg.begin(), jpeg.begin() + 20)},
        {"bmp_cut", Bytes(hugeBmp.begin(), hugeBmp.begin() + 20)},
        {"bmp_huge", hugeBmp},
        {"bmp_short_palette", shortPalette},
        {"dds_cut", Dds(64, 64, "DXT5", 0, {}, Bytes(100, 0))},
        {"dds_unknown_format", Dds(4, 4, "ATI2", 0, {}, Bytes(16, 0))},
        {"dds_huge", Dds(1u << 30, 4, "DXT1", 0, {}, Bytes(8, 0))},
    };
    for (const Damaged& c : cases) {
        std::string reason;
        EXPECT_FALSE(Decode(c.bytes, &reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
}

TEST(ImageDecoders, HeadersTellTheSizeWithoutDecoding) {
    const Bytes png = BlankPng(70, 30);
    const Bytes jpeg = Jpeg(33, 65, 1, 2, 3);
    struct Case {
        const char* name;
        Bytes bytes;
        bool known;
        int width, height;
    };
    const Case cases[] = {
        {"png", png, true, 70, 30},
        {"jpeg", jpeg, true, 33, 65},
        {"png_signature_only", Bytes(png.begin(), png.begin() + 8), false, 0, 0},
        // Cut short: decoded at once, so its damage is known when it is loaded.
        {"png_cut_before_its_end", Bytes(png.begin(), png.end() - 12), false, 0, 0},
        {"jpeg_header_only", Bytes(jpeg.begin(), jpeg.begin() + 20), false, 0, 0},
        {"bmp", Bmp(1, 1, 24, {}, {0, 0, 0, 0}), false, 0, 0},
        {"garbage", Bytes(300, 0x5A), false, 0, 0},
        {"empty", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        EXPECT_EQ(ORX::ReadImageSize(c.bytes.data(), c.bytes.size(), width, height), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(width, c.width) << c.name;
            EXPECT_EQ(height, c.height) << c.name;
        }
    }
}

} // namespace
