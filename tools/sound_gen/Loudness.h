#pragma once
// Loudness after ITU-R BS.1770: K-weighting (a high shelf for the head, a high pass for the
// lowest bass), mean square over 400 ms blocks, in LUFS.
#include "Dsp.h"

#include <vector>

namespace synth {

struct Loudness {
    double integrated; // gated over the whole file (absolute gate -70, relative gate -10 LU)
    double maxMomentary; // loudest 400 ms block: what a short effect sounds like at its peak
    double rmsDb;        // plain RMS of the samples, dBFS
};

// One buffer per channel, all the same length.
Loudness Measure(const std::vector<const Mono*>& channels);

} // namespace synth
