/*
 * Keeps the sound and music switches in the key-value store and carries them to the mixer's bus
 * volumes. While the component is enabled, a toggle's change is written to the store and Apply
 * then reads both switches back, so the store is the one place that holds their state.
 */
#include "game/ui/sound_settings.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/toggle.h"

void SoundSettings::Configure(const Setup& setup) {
  _soundToggle = setup.soundToggle;
  _musicToggle = setup.musicToggle;
}

// A key not yet written reads as 1, and anything but 0 counts as on.
bool SoundSettings::IsSoundOn(engine::World& world) { return engine::Prefs(world).GetInt(kSoundKey, 1) != 0; }
bool SoundSettings::IsMusicOn(engine::World& world) { return engine::Prefs(world).GetInt(kMusicKey, 1) != 0; }

void SoundSettings::Apply(engine::World& world) {
  if (!world.Has<engine::Audio>()) return;
  engine::Mixer& mixer = world.Get<engine::Audio>().GetMixer();
  // One switch drives both the effects and interface buses. Sound on with music off mutes the
  // music bus alone; sound off mutes all three, whatever the music switch says.
  const float sound = IsSoundOn(world) ? 1.f : 0.f;
  mixer.SetBusVolume(engine::SoundBus::Effects, sound);
  mixer.SetBusVolume(engine::SoundBus::Interface, sound);
  // Sound off means silence, the bed too.
  mixer.SetBusVolume(engine::SoundBus::Music, IsSoundOn(world) && IsMusicOn(world) ? 1.f : 0.f);
}

// Shown without raising the change, so that showing them writes nothing.
void SoundSettings::OnEnable() {
  if (engine::Toggle* t = _soundToggle.Get()) {
    t->SetIsOnWithoutNotify(IsSoundOn(GetWorld()));
    t->OnValueChanged.Add([this](bool on) { OnSoundChange(on); }, this);
  }
  if (engine::Toggle* t = _musicToggle.Get()) {
    t->SetIsOnWithoutNotify(IsMusicOn(GetWorld()));
    t->OnValueChanged.Add([this](bool on) { OnMusicChange(on); }, this);
  }
}

void SoundSettings::OnDisable() {
  if (engine::Toggle* t = _soundToggle.Get()) t->OnValueChanged.RemoveOwner(this);
  if (engine::Toggle* t = _musicToggle.Get()) t->OnValueChanged.RemoveOwner(this);
}

void SoundSettings::OnSoundChange(bool on) {
  // Written first because Apply takes its values from the store; the other way round it would set
  // the old volume again.
  engine::Prefs(GetWorld()).SetInt(kSoundKey, on ? 1 : 0);
  Apply(GetWorld());
}

void SoundSettings::OnMusicChange(bool on) {
  engine::Prefs(GetWorld()).SetInt(kMusicKey, on ? 1 : 0);
  Apply(GetWorld());
}
