#pragma once

#include "Dsp.h"

#include <string>
#include <vector>

namespace synth {

struct Track {
    std::string name; // the sound's name, also its file name
    Stereo audio;     // one whole loop: its end runs straight into its start
};

std::vector<std::string> TrackNames();
Track RenderTrack(const std::string& name);

} // namespace synth
