#include "resources/Image.h"

#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>

namespace ORX {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, const std::uint8_t* bytes, std::size_t size,
            CImage& image, std::vector<std::uint8_t>& row, std::string& error) {
    if (setjmp(errors.jump)) {
        error = std::string("JPEG: ") + errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(bytes), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > JDIMENSION(kMaxImageSide) ||
        info.image_height > JDIMENSION(kMaxImageSide)) {
        error = "JPEG: image size out of range";
        return false;
    }
    info.out_color_space = JCS_RGB; // grey images come out as RGB too
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        error = "JPEG: unsupported colour layout";
        return false;
    }
    image.Allocate(int(info.output_width), int(info.output_height));
    row.resize(std::size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        std::uint8_t* out = image.Row(y);
        for (JDIMENSION x = 0; x < info.output_width; ++x, out += 4) {
            out[0] = row[x * 3 + 2];
            out[1] = row[x * 3 + 1];
            out[2] = row[x * 3 + 0];
            out[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::optional<CImage> DecodeJpeg(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (size < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        error = "JPEG: not a JPEG file";
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = IgnoreMessage;
    CImage image;
    std::vector<std::uint8_t> row;
    const bool ok = Decode(info, errors, bytes, size, image, row, error);
    jpeg_destroy_decompress(&info);
    if (!ok)
        return std::nullopt;
    return image;
}

} // namespace ORX
