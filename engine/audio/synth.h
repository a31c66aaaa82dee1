#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/sound.h"

namespace engine {

// Renders the layers of a sound into mono samples at `sampleRate`. The noise is seeded by
// `seed`, so the same data gives the same samples on every run. A sum louder than full scale
// is scaled down to it.
std::vector<float> Synthesize(const std::vector<SoundLayer>& layers, int sampleRate, std::uint32_t seed = 1);

}  // namespace engine
