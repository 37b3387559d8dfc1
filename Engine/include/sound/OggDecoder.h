#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct OggVorbis_File;

namespace ORX {

// Decodes Ogg Vorbis held in memory into signed 16-bit little-endian PCM. The bytes are not
// copied: they must outlive the decoder.
class COggDecoder {
public:
    COggDecoder();
    ~COggDecoder();
    COggDecoder(const COggDecoder&) = delete;
    COggDecoder& operator=(const COggDecoder&) = delete;

    bool Open(const std::uint8_t* data, std::size_t size);
    bool IsOpen() const { return m_open; }
    int Channels() const { return m_channels; }
    int Rate() const { return m_rate; }
    // Length of the whole stream in sample frames, or -1 when unknown.
    std::int64_t TotalFrames() const;

    // Appends up to `bytes` bytes of PCM to `out` and returns how many were added. A looped
    // read wraps to the start at the end of the stream, so one call may span the loop point;
    // otherwise `ended` is set once the stream is exhausted.
    std::size_t Read(std::vector<char>& out, std::size_t bytes, bool loop, bool& ended);
    // The whole stream from the current position to its end.
    std::vector<char> ReadAll();
    bool Rewind();

private:
    static std::size_t ReadBytes(void* target, std::size_t size, std::size_t count, void* self);
    static int SeekBytes(void* self, std::int64_t offset, int whence);
    static long TellBytes(void* self);

    std::unique_ptr<OggVorbis_File> m_file;
    bool m_open = false;
    int m_channels = 0;
    int m_rate = 0;
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_cursor = 0;
};

} // namespace ORX
