/*
 * Builds the world's audio from a bank that is checked first, so a missing name stops the start
 * instead of a later play. StartSound loads the bank, hands its sounds to the audio, applies the
 * settings and ties the mix to the world's frames. SceneMusic then finds that same audio through
 * the world.
 */
#include "game/scenes/game_sounds.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/common/sound_names.h"
#include "game/progression/kinds.h"
#include "game/ui/sound_settings.h"

namespace Scenes {

engine::SoundBank LoadGameSounds(const std::string& path, const SaveSystem::SkillCatalogue& skills) {
  engine::SoundBank bank = engine::LoadSoundBank(path);
  std::vector<std::string> played(Sounds::kAll.begin(), Sounds::kAll.end());
  for (const SaveSystem::SkillDefinition& skill : skills.Rows()) played.push_back(skill.sound);
  for (const std::string& name : played) {
    bool found = false;
    for (const engine::SoundDef& def : bank.sounds) found = found || def.name == name;
    if (!found)
      throw engine::JsonError(std::string(kSoundsFile) + ": sounds." + name + ": missing (the game plays it)");
  }
  return bank;
}

engine::Audio& StartSound(engine::World& world, const std::string& gameDataDir, bool mute) {
  const engine::SoundBank bank =
      LoadGameSounds((std::filesystem::path(gameDataDir) / kSoundsFile).string(), SaveSystem::LoadKinds(gameDataDir)->skills);
  engine::Audio& audio = world.Provide(std::make_unique<engine::Audio>(engine::Audio::kSampleRate, bank.voices));
  audio.Load(bank.sounds);
  if (mute) audio.GetMixer().SetMasterVolume(0.f);
  // Apply is handed the world, not the audio, so it comes after Provide.
  SoundSettings::Apply(world);
  audio.FollowFrames(world);
  return audio;
}

void SceneMusic::OnEnable() { engine::Audio::PlayIn(GetWorld(), _name); }

void SceneMusic::OnDisable() {
  // The world may hold no audio by now; Get is reached only when Has finds one.
  if (GetWorld().Has<engine::Audio>()) GetWorld().Get<engine::Audio>().Stop(_name);
}

}  // namespace Scenes
