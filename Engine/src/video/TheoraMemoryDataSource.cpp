/*
 * Serves a video held whole in memory as a byte stream. Reads copy from a cursor and advance it,
 * and both reads and seeks are clamped to the buffer's size; a null buffer counts as zero bytes
 * long.
 */
#include "video/TheoraMemoryDataSource.h"

#include <algorithm>
#include <cstring>

namespace ORX::vesper::ui {

TheoraMemoryDataSource::TheoraMemoryDataSource(std::unique_ptr<std::uint8_t[]> data, int size)
    : m_size(data ? std::max(size, 0) : 0), m_data(std::move(data)) {}

int TheoraMemoryDataSource::Read(void* destination, int bytes) {
    const int count = std::clamp(m_size - m_position, 0, std::max(bytes, 0));
    if (count > 0) {
        std::memcpy(destination, m_data.get() + m_position, std::size_t(count));
        m_position += count;
    }
    return count;
}

void TheoraMemoryDataSource::Seek(std::uint64_t offset) {
    m_position = int(std::min<std::uint64_t>(offset, std::uint64_t(m_size)));
}

} // namespace ORX::vesper::ui
