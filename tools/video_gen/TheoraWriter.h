#pragma once

#include "video/YCbCr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Encodes RGB pictures into an Ogg Theora stream held in memory.
class CTheoraWriter {
public:
    struct Settings {
        int width = 256; // any size; the coded frame is padded to multiples of 16
        int height = 128;
        int fps = 25;
        int quality = 48; // 0..63
        ORX::ChromaFormat chroma = ORX::CHROMA_420;
        int audioChannels = 0; // 0: no sound track; otherwise a Vorbis stream of 1 or 2 channels
        int audioRate = 44100;
    };

    CTheoraWriter();
    ~CTheoraWriter();
    CTheoraWriter(const CTheoraWriter&) = delete;
    CTheoraWriter& operator=(const CTheoraWriter&) = delete;

    bool Begin(const Settings& settings);
    // rgb: width * height pixels, 3 bytes each, rows top to bottom.
    bool AddFrame(const std::uint8_t* rgb);
    // Interleaved samples in [-1, 1] for the sound track; give each frame's share after it.
    bool AddAudio(const float* samples, int frames);
    // Ends the stream and hands out the whole file.
    bool Finish(std::vector<std::uint8_t>& out);
    const std::string& Error() const { return m_error; }

private:
    struct State;
    bool EncodePending(bool last);
    void TakePages(bool flush);
    void EncodeAudioBlocks();

    std::unique_ptr<State> m_state;
    Settings m_settings;
    std::vector<std::uint8_t> m_file;
    std::vector<std::uint8_t> m_pending; // the last frame, held back to be marked as the last
    std::string m_error;
};
