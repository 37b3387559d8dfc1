/*
 * Decodes an Ogg Vorbis stream held in memory into interleaved signed 16-bit little-endian PCM.
 * Open gives libvorbisfile static callbacks that read, seek and tell over the caller's bytes
 * through one cursor; the bytes are not copied, so they must outlive their use here. Read appends
 * decoded audio to a buffer, and ReadAll repeats it until the stream ends. The flag m_open guards
 * the library calls, so Open must succeed first.
 */
#include "sound/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ORX {

namespace {

constexpr int kMaxConsecutiveErrors = 64; // a damaged stream must not spin forever
constexpr std::size_t kReadChunk = 4096;

} // namespace

COggDecoder::COggDecoder() : m_file(std::make_unique<OggVorbis_File>()) {}

COggDecoder::~COggDecoder() {
    if (m_open)
        ov_clear(m_file.get());
}

bool COggDecoder::Open(const std::uint8_t* data, std::size_t size) {
    if (m_open) {
        ov_clear(m_file.get());
        m_open = false;
    }
    m_data = data;
    m_size = size;
    m_cursor = 0;
    if (!data || size == 0)
        return false;
    ov_callbacks callbacks{};
    callbacks.read_func = &COggDecoder::ReadBytes;
    callbacks.seek_func = &COggDecoder::SeekBytes;
    callbacks.close_func = nullptr; // the bytes belong to the caller
    callbacks.tell_func = &COggDecoder::TellBytes;
    // The library keeps `this` for its callbacks, so the decoder must stay at the same address
    // while open. After a failed open it cleans up its own state, so ov_clear is not needed.
    if (ov_open_callbacks(this, m_file.get(), nullptr, 0, callbacks) != 0)
        return false;
    m_open = true;
    const vorbis_info* info = ov_info(m_file.get(), -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        ov_clear(m_file.get());
        m_open = false;
        return false;
    }
    m_channels = info->channels;
    m_rate = int(info->rate);
    return true;
}

std::int64_t COggDecoder::TotalFrames() const {
    if (!m_open)
        return -1;
    const ogg_int64_t total = ov_pcm_total(m_file.get(), -1);
    // Unknown length and a closed decoder both give -1.
    return total < 0 ? -1 : std::int64_t(total);
}

std::size_t COggDecoder::Read(std::vector<char>& out, std::size_t bytes, bool loop, bool& ended) {
    ended = false;
    if (!m_open)
        return 0;
    const std::size_t start = out.size();
    out.resize(start + bytes);
    std::size_t filled = 0;
    int errors = 0;
    bool wrappedEmpty = false; // a wrap that produced nothing: the stream holds no audio
    while (filled < bytes) {
        int section = 0;
        const int want = int(std::min(bytes - filled, kReadChunk));
        // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples. The call may
        // return fewer bytes than wanted, hence the loop.
        const long got = ov_read(m_file.get(), out.data() + start + filled, want, 0, 2, 1, &section);
        if (got > 0) {
            filled += std::size_t(got);
            errors = 0;
            wrappedEmpty = false;
        } else if (got == 0) {
            // At the end of the stream a looping read seeks back to the start. A second end with
            // no audio in between stops it, or an empty stream would loop forever.
            if (!loop || wrappedEmpty || ov_pcm_seek(m_file.get(), 0) != 0) {
                ended = true;
                break;
            }
            wrappedEmpty = true;
        } else if (++errors > kMaxConsecutiveErrors) {
            ended = true;
            break;
        }
    }
    // Cuts off the part that was not filled, so the buffer holds only decoded bytes.
    out.resize(start + filled);
    return filled;
}

std::vector<char> COggDecoder::ReadAll() {
    std::vector<char> pcm;
    if (!m_open)
        return pcm;
    const std::int64_t frames = TotalFrames();
    // Two bytes per sample: 44100 stereo frames reserve 176400 bytes.
    if (frames > 0)
        pcm.reserve(std::size_t(frames) * std::size_t(m_channels) * 2);
    bool ended = false;
    while (!ended)
        Read(pcm, 1 << 16, false, ended);
    return pcm;
}

bool COggDecoder::Rewind() { return m_open && ov_pcm_seek(m_file.get(), 0) == 0; }

std::size_t COggDecoder::ReadBytes(void* target, std::size_t size, std::size_t count, void* self) {
    auto* decoder = static_cast<COggDecoder*>(self);
    if (size == 0)
        return 0;
    // The cursor never passes m_size, so this subtraction cannot wrap.
    const std::size_t left = decoder->m_size - decoder->m_cursor;
    const std::size_t n = std::min(size * count, left);
    std::memcpy(target, decoder->m_data + decoder->m_cursor, n);
    decoder->m_cursor += n;
    return n / size;
}

int COggDecoder::SeekBytes(void* self, std::int64_t offset, int whence) {
    auto* decoder = static_cast<COggDecoder*>(self);
    std::int64_t base = 0;
    if (whence == SEEK_CUR)
        base = std::int64_t(decoder->m_cursor);
    else if (whence == SEEK_END)
        base = std::int64_t(decoder->m_size);
    const std::int64_t target = base + offset;
    // A target outside the data fails, but the cursor is still moved to the nearest end, which
    // keeps it in range.
    if (target < 0) {
        decoder->m_cursor = 0;
        return -1;
    }
    if (target > std::int64_t(decoder->m_size)) {
        decoder->m_cursor = decoder->m_size;
        return -1;
    }
    decoder->m_cursor = std::size_t(target);
    return 0;
}

long COggDecoder::TellBytes(void* self) { return long(static_cast<COggDecoder*>(self)->m_cursor); }

} // namespace ORX
