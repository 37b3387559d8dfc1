#pragma once

#include <cstdint>
#include <string>

namespace ORX {

// Where a clip's Ogg bytes come from. The decoder reads sequentially and seeks back to the
// start when a clip restarts.
class IVideoDataSource {
public:
    virtual ~IVideoDataSource() = default;
    // Copies up to bytes into destination; returns the count, 0 at the end.
    virtual int Read(void* destination, int bytes) = 0;
    virtual std::string Description() = 0;
    virtual void Seek(std::uint64_t offset) = 0;
    virtual std::uint64_t Size() = 0;
    virtual std::uint64_t Position() = 0;
};

} // namespace ORX
