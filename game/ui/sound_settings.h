#pragma once
// The sound and music switches of the main menu's settings and of the pause menu. They live in
// the key-value store under their own keys, outside the player record (whose stored form stays
// as it is), and are on for a fresh install.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Toggle;
class World;
}  // namespace engine

class SoundSettings : public engine::Component {
 public:
  static constexpr const char* kSoundKey = "soundOn";
  static constexpr const char* kMusicKey = "musicOn";

  // Scene data.
  struct Setup {
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* musicToggle = nullptr;
  };

  void Configure(const Setup& setup);

  void OnEnable() override;
  void OnDisable() override;

  static bool IsSoundOn(engine::World& world);
  static bool IsMusicOn(engine::World& world);
  // The stored switches onto the world's mixer (when the world makes sound).
  static void Apply(engine::World& world);

 private:
  void OnSoundChange(bool on);
  void OnMusicChange(bool on);

  engine::Ref<engine::Toggle> _soundToggle;
  engine::Ref<engine::Toggle> _musicToggle;
};
