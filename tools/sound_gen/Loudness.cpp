#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Direct form I biquad with arbitrary coefficients (the shared Biquad only knows its shapes).
struct Filter {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

Filter Shelf() { // +4 dB above about 1.5 kHz
    const double gain = 4.0, hz = 1500.0, q = 0.7071;
    const double a = std::pow(10.0, gain / 40.0), w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w), s = 2 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * c + s;
    return {a * ((a + 1) + (a - 1) * c + s) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - s) / a0, 2 * ((a - 1) - (a + 1) * c) / a0, ((a + 1) - (a - 1) * c - s) / a0};
}

Filter HighPass() { // the "RLB" curve: bass under 38 Hz barely counts
    const double hz = 38.14, q = 0.5003;
    const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

double ToLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -120.0; }

} // namespace

Loudness Measure(const std::vector<const Mono*>& channels) {
    const std::size_t frames = channels.empty() ? 0 : channels.front()->size();
    std::vector<double> weighted(frames, 0.0); // sum over channels of the K-weighted square
    double plain = 0;
    for (const Mono* channel : channels) {
        Filter shelf = Shelf(), high = HighPass();
        for (std::size_t i = 0; i < frames; ++i) {
            const double x = (*channel)[i];
            const double k = high.Process(shelf.Process(x));
            weighted[i] += k * k;
            plain += x * x;
        }
    }
    Loudness result{-120.0, -120.0, -120.0};
    if (frames == 0)
        return result;
    result.rmsDb = 10 * std::log10(std::max(1e-12, plain / double(frames * channels.size())));
    // 400 ms blocks, 75 % overlap; a file shorter than a block is one block padded with silence.
    const std::size_t block = Frames(0.4), step = block / 4;
    std::vector<double> blocks;
    for (std::size_t start = 0; start == 0 || start + block <= frames; start += step) {
        double sum = 0;
        for (std::size_t i = start; i < std::min(frames, start + block); ++i)
            sum += weighted[i];
        blocks.push_back(sum / double(block));
    }
    auto gated = [&](double threshold) {
        double sum = 0;
        int count = 0;
        for (double b : blocks)
            if (ToLufs(b) > threshold)
                sum += b, ++count;
        return count ? sum / count : 0.0;
    };
    result.maxMomentary = ToLufs(*std::max_element(blocks.begin(), blocks.end()));
    const double ungated = ToLufs(gated(-70.0));
    result.integrated = ToLufs(gated(ungated - 10.0));
    return result;
}

} // namespace synth
