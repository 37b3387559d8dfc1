#include "resources/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ORX {
namespace {

struct MemoryReader {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset)
        png_error(png, "the file ends early");
    std::memcpy(out, reader->bytes + reader->offset, length);
    reader->offset += length;
}

void ErrorToText(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = std::string("PNG: ") + message;
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Everything that must survive a longjmp is allocated by the caller before setjmp.
bool Decode(png_structp png, png_infop info, MemoryReader& reader, CImage& image, std::vector<png_bytep>& rows,
            std::string& error) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > png_uint_32(kMaxImageSide) || height > png_uint_32(kMaxImageSide)) {
        error = "PNG: image size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range";
        return false;
    }
    const int colorType = png_get_color_type(png, info);
    image.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);

    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER); // opaque alpha where the file has none
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4) {
        error = "PNG: unexpected row layout";
        return false;
    }
    image.Allocate(int(width), int(height));
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.Row(int(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

std::optional<CImage> DecodePng(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        error = "PNG: not a PNG file";
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, ErrorToText, IgnoreWarning);
    if (!png) {
        error = "PNG: out of memory";
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{bytes, size, 0};
    CImage image;
    std::vector<png_bytep> rows;
    const bool ok = info && Decode(png, info, reader, image, rows, error);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok)
        return std::nullopt;
    return image;
}

namespace {

bool Encode(png_structp png, png_infop info, std::FILE* file, const CImage& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    rows.resize(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(image.Row(y));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool WritePng(const std::string& path, const CImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        error = "empty image";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot create the file";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, ErrorToText, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows;
    const bool ok = png && info && Encode(png, info, file.get(), image, rows);
    if (png)
        png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok && error.empty())
        error = "PNG encoder failed";
    return ok;
}

} // namespace ORX
