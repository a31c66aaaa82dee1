#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/sound.h"

namespace engine {

// Renders the layers of a sound into mono samples at `sampleRate`. The noise is seeded by
// `seed`, so the same data gives the same samples on every run. A sum louder than full scale
// is scaled down to it. Given a `loopLength` in seconds, the samples are that long and whatever
// the layers hold past the end is added back from the start, so that a note ringing over the
// loop point carries on unbroken when the loop comes round.
std::vector<float> Synthesize(const std::vector<SoundLayer>& layers, int sampleRate, std::uint32_t seed = 1,
                              float loopLength = 0.f);

}  // namespace engine
