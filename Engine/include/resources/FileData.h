#pragma once

#include <cstdint>
#include <memory>

namespace ORX {

// The result of every file read: a buffer owned by the receiver and its size.
struct FileData {
    std::unique_ptr<std::uint8_t[]> data;
    std::uint32_t size = 0;
    bool failed = true;

    static FileData Allocate(std::uint32_t bytes) {
        FileData result;
        // One spare zero byte so text parsers may treat the buffer as a C string.
        result.data = std::make_unique<std::uint8_t[]>(std::size_t(bytes) + 1);
        result.size = bytes;
        result.failed = false;
        return result;
    }
};

} // namespace ORX
