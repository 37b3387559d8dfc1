#pragma once

#include "core/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ORX {

// Each decoder returns the image, or nothing with the reason in error.
std::optional<CImage> DecodePng(const std::uint8_t* bytes, std::size_t size, std::string& error);
std::optional<CImage> DecodeJpeg(const std::uint8_t* bytes, std::size_t size, std::string& error);
std::optional<CImage> DecodeBmp(const std::uint8_t* bytes, std::size_t size, std::string& error);
std::optional<CImage> DecodeDds(const std::uint8_t* bytes, std::size_t size, std::string& error);

// Picks the decoder from the bytes' signature, so a file named with the wrong extension
// still loads; bytes no decoder recognises are refused with a reason.
std::optional<CImage> DecodeImage(const std::uint8_t* bytes, std::size_t size, std::string& error);

// The size a PNG or JPEG file declares, read from its header without decoding it. False for
// other kinds, for a header that does not hold a plausible size and for a PNG cut short.
bool ReadImageSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);

// Writes an image as a PNG file (screenshots). Returns false with the reason in error.
bool WritePng(const std::string& path, const CImage& image, std::string& error);

} // namespace ORX
