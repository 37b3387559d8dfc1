#pragma once

#include <cstdint>

// What the BMP and DDS decoders share: little-endian reads, and pixels packed under channel
// masks turned into BGRA.
namespace ORX::images {

inline std::uint32_t ReadU32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
inline std::uint16_t ReadU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// One channel's mask, with its shift and range worked out once per image instead of per pixel.
class CChannelMask {
public:
    explicit CChannelMask(std::uint32_t mask) : m_mask(mask) {
        if (mask == 0)
            return;
        while (!((mask >> m_shift) & 1u))
            ++m_shift;
        m_max = mask >> m_shift;
    }
    bool IsEmpty() const { return m_mask == 0; }
    // The masked bits scaled to 0..255; 0 for an empty mask.
    std::uint8_t Of(std::uint32_t pixel) const {
        return m_mask == 0 ? 0 : std::uint8_t(((pixel & m_mask) >> m_shift) * 255u / m_max);
    }

private:
    std::uint32_t m_mask = 0;
    int m_shift = 0;
    std::uint32_t m_max = 1;
};

struct SPixelMasks {
    CChannelMask red, green, blue, alpha;

    // BGRA; without an alpha mask the pixel is opaque.
    void Write(std::uint8_t* out, std::uint32_t pixel) const {
        out[0] = blue.Of(pixel);
        out[1] = green.Of(pixel);
        out[2] = red.Of(pixel);
        out[3] = alpha.IsEmpty() ? 255 : alpha.Of(pixel);
    }
};

} // namespace ORX::images
