#pragma once

#include "ui/ParticleSystem.h"

#include <string>

namespace pugi {
class xml_node;
}

namespace ORX::vesper::particles {

// What an effect file says besides the particle ranges.
struct SEffectFile {
    std::string texture;
    int count = 0;
    bool additive = false;
    float preRunSeconds = 0.0f;
};

// Reads an effect's document element into `params`. A missing parameter element is reported on
// the error console and leaves that property as it was; `file` takes the texture, pool size,
// additive flag and pre-run time.
// The pre-run is simulated while the layout loads, in steps of a frame for every particle, so
// it is kept within [0, kMaxPreRunSeconds]; a time beyond is reported naming source (the file).
constexpr float kMaxPreRunSeconds = 5.0f;
void ReadParticleEffect(const pugi::xml_node& root, SEffectParams& params, SEffectFile& file,
                        const std::string& source = {});

} // namespace ORX::vesper::particles
