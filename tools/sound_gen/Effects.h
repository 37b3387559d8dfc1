#pragma once

#include "Dsp.h"

#include <string>
#include <vector>

namespace synth {

struct Effect {
    std::string name; // the sound's name, also its file name
    Mono audio;
};

// Every interface and game effect, each normalised to the same short-term loudness.
std::vector<std::string> EffectNames();
Effect RenderEffect(const std::string& name);

} // namespace synth
