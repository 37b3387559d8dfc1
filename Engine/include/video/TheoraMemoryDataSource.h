#pragma once

#include "video/VideoDataSource.h"

#include <cstdint>
#include <memory>

namespace ORX::vesper::ui {

// A clip's bytes held in memory; the source owns the buffer.
class TheoraMemoryDataSource : public IVideoDataSource {
public:
    TheoraMemoryDataSource(std::unique_ptr<std::uint8_t[]> data, int size);

    int Read(void* destination, int bytes) override;
    std::string Description() override { return {}; }
    // Offsets past the end are clamped, so a bad seek reads as the end of the data.
    void Seek(std::uint64_t offset) override;
    std::uint64_t Size() override { return std::uint64_t(m_size); }
    std::uint64_t Position() override { return std::uint64_t(m_position); }

private:
    int m_size = 0;
    int m_position = 0;
    std::unique_ptr<std::uint8_t[]> m_data;
};

} // namespace ORX::vesper::ui
