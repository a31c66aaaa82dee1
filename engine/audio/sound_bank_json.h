#pragma once
// Sounds as JSON (the format is described in data/README.md, under sounds.json). Every field
// is checked: a bad one throws JsonError naming the file, the sound and the field.
#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/storage/json.h"

namespace engine {

struct SoundBank {
  int voices = 24;
  std::vector<SoundDef> sounds;
};

SoundBank ReadSoundBank(const Json& json, const std::string& source);
SoundBank LoadSoundBank(const std::string& path);

}  // namespace engine
