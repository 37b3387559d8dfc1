#pragma once

#include "video/VideoDataSource.h"
#include "video/VideoFrame.h"
#include "video/YCbCr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ORX {

// Reads an Ogg file with one Theora stream and an optional Vorbis stream, frame by frame.
// Not thread-safe: a clip drives it from one thread at a time.
class CTheoraDecoder {
public:
    CTheoraDecoder();
    ~CTheoraDecoder();
    CTheoraDecoder(const CTheoraDecoder&) = delete;
    CTheoraDecoder& operator=(const CTheoraDecoder&) = delete;

    // Reads the headers and measures the duration; false (with error set) when the data holds
    // no usable Theora stream. The source must outlive the decoder.
    bool Open(IVideoDataSource* source);
    // Back to the first frame.
    bool Rewind();
    // Decodes the next picture into frame (time is the frame's own start time); false at the end.
    bool DecodeFrame(SVideoFrame& frame);
    bool AtEnd() const { return m_atEnd; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    double FrameDuration() const { return m_frameDuration; }
    double Duration() const { return m_duration; }
    int FrameCount() const { return m_frameCount; }
    ChromaFormat Chroma() const { return m_chroma; }
    const std::string& Error() const { return m_error; }

    bool HasAudio() const { return m_hasAudio; }
    int AudioChannels() const { return m_audioChannels; }
    int AudioRate() const { return m_audioRate; }
    // Moves the interleaved 16-bit samples decoded so far into out (appended).
    void TakeAudio(std::vector<std::int16_t>& out);

private:
    struct State;
    bool ReadHeaders();
    bool FeedPage();
    void DecodeAudioPackets();
    bool MeasureDuration();

    IVideoDataSource* m_source = nullptr;
    std::unique_ptr<State> m_state;
    int m_width = 0;
    int m_height = 0;
    int m_picX = 0;
    int m_picY = 0;
    double m_frameDuration = 0.04;
    double m_duration = 0.0;
    int m_frameCount = 0;
    int m_decoded = 0; // frames handed out since the last rewind
    ChromaFormat m_chroma = CHROMA_420;
    bool m_atEnd = false;
    bool m_hasAudio = false;
    int m_audioChannels = 0;
    int m_audioRate = 0;
    std::vector<std::int16_t> m_audio;
    std::string m_error;
};

} // namespace ORX
