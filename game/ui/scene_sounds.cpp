/*
 * Turns what happens in a scene into sounds. OnEnable subscribes to the pointer, the player
 * record, the tower, its skills and the session, and OnDisable removes the same subscriptions.
 * Apart from the pointer these sources are optional, and a missing one just leaves its sounds out.
 * Low health is polled in Update instead, and the last seen balances are kept here to tell a gain
 * from a spend.
 */
#include "game/ui/scene_sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_pointer.h"
#include "game/abilities/tower_skills.h"
#include "game/session/session.h"
#include "game/common/sound_names.h"
#include "game/tower/tower.h"

void SceneSounds::Configure(const Setup& setup) {
  _tower = setup.tower;
  _session = setup.session;
  _skills = setup.tower ? setup.tower->GetComponent<Tower::TowerSkills>() : nullptr;
}

void SceneSounds::OnEnable() {
  _pointer = &GetScene().Get<engine::UiPointer>();
  _pointer->OnWidgetPressed.Add([this](engine::GameObject& widget, bool taken) { OnPressed(widget, taken); }, this);
  if (_playerData) {
    // Read before subscribing, so the first change is measured against the real balance. Starting
    // from 0, spending 30 out of 100 would leave 70, look like a gain and sound like a payment.
    _money = _playerData->Money();
    _ingots = _playerData->Ingots();
    _playerData->OnMoneyChanged.Add([this] { OnCurrency(_playerData->Money(), _money, Sounds::kCoins); }, this);
    _playerData->OnIngotsChanged.Add([this] { OnCurrency(_playerData->Ingots(), _ingots, Sounds::kIngots); }, this);
  }
  if (Tower::Tower* tower = _tower.Get()) {
    tower->OnTakeDamage.Add([this] { Play(Sounds::kTowerStruck); }, this);
    tower->OnDie.Add([this] { Play(Sounds::kGameOver); }, this);
  }
  if (Tower::TowerSkills* skills = _skills.Get())
    skills->OnSkillActivated.Add([this](SaveSystem::PlayerData::SkillType type) { OnSkill(type); }, this);
  if (Session* session = _session.Get()) session->OnWaveChanged.Add([this] { Play(Sounds::kWaveStart); }, this);
}

void SceneSounds::OnDisable() {
  if (_pointer) _pointer->OnWidgetPressed.RemoveOwner(this);
  _pointer = nullptr;
  if (_playerData) {
    _playerData->OnMoneyChanged.RemoveOwner(this);
    _playerData->OnIngotsChanged.RemoveOwner(this);
  }
  if (Tower::Tower* tower = _tower.Get()) {
    tower->OnTakeDamage.RemoveOwner(this);
    tower->OnDie.RemoveOwner(this);
  }
  if (Tower::TowerSkills* skills = _skills.Get()) skills->OnSkillActivated.RemoveOwner(this);
  if (Session* session = _session.Get()) session->OnWaveChanged.RemoveOwner(this);
}

// The tower heals every frame and is struck from anywhere, so its level is watched here
// rather than at each change.
void SceneSounds::Update() {
  const Tower::Tower* tower = _tower.Get();
  // A maximum of zero is turned away as well, since the share below divides by it.
  if (!tower || !tower->IsAlive() || tower->MaxHealth() <= 0.f) return;
  const float share = tower->Health() / tower->MaxHealth();
  // With a maximum of 200, falling to 48 (0.24) sounds once. Healing to 60 (0.30) and dropping
  // again stays silent; the health must pass 70 (0.35) before the warning can sound again.
  if (_lowHealthArmed && share < kLowHealth) {
    _lowHealthArmed = false;
    Play(Sounds::kLowHealth);
  } else if (share > kLowHealthRearm) {
    _lowHealthArmed = true;
  }
}

void SceneSounds::Play(const char* name) const {
  engine::Audio::PlayIn(GetWorld(), name);
}

void SceneSounds::OnPressed(engine::GameObject& widget, bool taken) const {
  // Sliders and scroll bars are dragged, not pressed: they stay quiet.
  if (!widget.GetComponent<engine::Button>() && !widget.GetComponent<engine::Toggle>()) return;
  Play(taken ? Sounds::kPress : Sounds::kRefused);
}

// More is a payment, less a purchase. Once the tower has fallen the play's record is put
// back from the saved one, which is neither.
void SceneSounds::OnCurrency(float now, float& last, const char* gained) {
  const float before = last;
  // `last` is the caller's `_money` or `_ingots`. It is updated before the return below, so a
  // change passed over in silence is not counted into the next one.
  last = now;
  const Tower::Tower* tower = _tower.Get();
  if (tower && !tower->IsAlive()) return;
  if (now > before) Play(gained);
  else if (now < before) Play(Sounds::kPurchase);
}

void SceneSounds::OnSkill(SaveSystem::PlayerData::SkillType type) const {
  if (!_playerData) return;
  const auto& rows = _playerData->Catalogues().skills.Rows();
  // The skill's enum value is its row in the catalogue; a value past the last row plays nothing.
  if (const auto i = static_cast<std::size_t>(type); i < rows.size()) Play(rows[i].sound.c_str());
}
