#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Encodes interleaved float samples in [-1, 1] as Ogg Vorbis (variable bit rate, quality
// -0.1..1). The decoded stream has exactly the frames given, so a track made to loop stays
// seamless. Empty result on failure.
std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int rate, float quality);

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace synth
