#pragma once
// The world's sound, made from the game's sounds.json: every sound the game plays must be
// there (JsonError naming the file and the sound when one is missing). The stored sound and
// music switches are applied, and the mix follows the world's frames; outputs are the
// caller's to add.
#include <string>
#include <utility>

#include "engine/audio/sound_bank_json.h"
#include "engine/core/component.h"

namespace engine {
class Audio;
class World;
}  // namespace engine

namespace SaveSystem {
class SkillCatalogue;
}

namespace Scenes {

inline constexpr const char* kSoundsFile = "sounds.json";

engine::SoundBank LoadGameSounds(const std::string& path, const SaveSystem::SkillCatalogue& skills);
// `mute` silences the whole mix for this run without touching the stored switches.
engine::Audio& StartSound(engine::World& world, const std::string& gameDataDir, bool mute);

// A scene's music bed: played while the component is enabled, stopped with it. The music and
// sound switches only set the bus, so the bed keeps its place and comes back where it is.
class SceneMusic : public engine::Component {
 public:
  void Configure(std::string name) { _name = std::move(name); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _name;
};

}  // namespace Scenes
