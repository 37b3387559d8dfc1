#pragma once

#include "TheoraWriter.h"
#include "video/TheoraMemoryDataSource.h"
#include "video/YCbCr.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Small clips whose every frame shows four flat quadrants, so the colours survive chroma
// subsampling and can be checked exactly within the codec's tolerance.
namespace video_test {

constexpr int kFps = 25;
constexpr int kQuadrant = 32;

using Rgb = std::array<std::uint8_t, 3>;

inline const std::vector<Rgb>& Palette() {
    static const std::vector<Rgb> colours = {{220, 40, 40},   {40, 200, 60}, {40, 60, 220},  {230, 200, 50},
                                             {250, 250, 250}, {10, 10, 10},  {128, 40, 160}, {240, 120, 20}};
    return colours;
}

// Quadrant q (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) of frame f; frames up to
// the eighth tell apart by their top quadrants.
inline Rgb QuadrantColour(int frame, int quadrant) {
    return Palette()[std::size_t(frame + quadrant * 2) % Palette().size()];
}

// The alpha half's grey level of a quadrant (the alpha clip only).
inline std::uint8_t QuadrantAlpha(int frame, int quadrant) {
    static const std::uint8_t levels[] = {0, 255, 128, 64, 192};
    return levels[std::size_t(frame + quadrant) % 5];
}

// Colour picture of 2 x 2 quadrants; with alphaHalf the alpha picture follows on the right.
inline std::vector<std::uint8_t> Picture(int frame, bool alphaHalf) {
    const int half = 2 * kQuadrant, width = alphaHalf ? 2 * half : half;
    std::vector<std::uint8_t> rgb(std::size_t(width) * half * 3);
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < width; ++x) {
            const int q = (y / kQuadrant) * 2 + (x % half) / kQuadrant;
            std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
            if (x < half) {
                const Rgb c = QuadrantColour(frame, q);
                std::memcpy(p, c.data(), 3);
            } else {
                p[0] = p[1] = p[2] = QuadrantAlpha(frame, q);
            }
        }
    return rgb;
}

inline std::vector<std::uint8_t> Encode(int frames, bool alphaHalf, ORX::ChromaFormat chroma = ORX::CHROMA_420) {
    CTheoraWriter writer;
    CTheoraWriter::Settings settings;
    settings.width = (alphaHalf ? 4 : 2) * kQuadrant;
    settings.height = 2 * kQuadrant;
    settings.fps = kFps;
    settings.quality = 60;
    settings.chroma = chroma;
    std::vector<std::uint8_t> file;
    if (!writer.Begin(settings))
        return file;
    for (int f = 0; f < frames; ++f)
        writer.AddFrame(Picture(f, alphaHalf).data());
    writer.Finish(file);
    return file;
}

constexpr int kAudioRate = 22050;
constexpr float kToneAmplitude = 0.5f;

// The quadrant clip with a stereo 440 Hz tone as its sound track.
inline std::vector<std::uint8_t> EncodeWithSound(int frames) {
    CTheoraWriter writer;
    CTheoraWriter::Settings settings;
    settings.width = settings.height = 2 * kQuadrant;
    settings.fps = kFps;
    settings.quality = 60;
    settings.audioChannels = 2;
    settings.audioRate = kAudioRate;
    std::vector<std::uint8_t> file;
    if (!writer.Begin(settings))
        return file;
    const int perFrame = kAudioRate / kFps;
    std::vector<float> samples(std::size_t(perFrame) * 2);
    for (int f = 0; f < frames; ++f) {
        writer.AddFrame(Picture(f, false).data());
        for (int i = 0; i < perFrame; ++i)
            samples[std::size_t(i) * 2] = samples[std::size_t(i) * 2 + 1] =
                kToneAmplitude * float(std::sin(2.0 * 3.141592653589793 * 440.0 * (f * perFrame + i) / kAudioRate));
        writer.AddAudio(samples.data(), perFrame);
    }
    writer.Finish(file);
    return file;
}

inline std::unique_ptr<ORX::vesper::ui::TheoraMemoryDataSource> Source(const std::vector<std::uint8_t>& bytes) {
    auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::memcpy(data.get(), bytes.data(), bytes.size());
    return std::make_unique<ORX::vesper::ui::TheoraMemoryDataSource>(std::move(data), int(bytes.size()));
}

} // namespace video_test
