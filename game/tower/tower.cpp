/*
 * Holds the tower's health and mana, with limits and rates read from the player's upgrades and
 * scaled by the running skills. Construct must come first, since the limits need the player
 * record. Damage and healing pass through replaceable strategies that write back with SetHealth,
 * and Update feeds regeneration through the same Heal path. Death goes through Fall, guarded by
 * _isDead so it happens once.
 */
#include "game/tower/tower.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/virtual_camera.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/combat/arrow.h"
#include "game/combat/bow.h"
#include "game/tower/damage_text.h"
#include "game/tower/tower_animator.h"
#include "game/tower/tower_target_selector.h"

namespace Tower {

namespace {
// Upgrades are read afresh at every use, so purchases take effect at once.
float UpgradeValue(SaveSystem::PlayerData& data, std::string_view type) {
  return data.GetUpgrade(type).Value();
}
}  // namespace

Tower::Tower() = default;
Tower::~Tower() = default;

void Tower::Configure(const Setup& setup) {
  _bow = setup.bow;
  _arrowTemplate = setup.arrowTemplate;
  _damageTextTemplate = setup.damageTextTemplate;
  _coinsTemplate = setup.coinsTemplate;
}

void Tower::Construct(SaveSystem::PlayerData& playerData, engine::VirtualCamera& camera) {
  // Set before the rest because MaxHealth reads it.
  _playerData = &playerData;
  _camera = camera;
  _health = MaxHealth();
  _mana = UpgradeValue(playerData, "MaxMana");
  _impulseSource = camera.GetComponent<engine::CameraImpulseSource>();
  damageStrategy = std::make_unique<Strategies::Damage::DefaultDamageStrategy>();
  healStrategy = std::make_unique<Strategies::Heal::DefaultHealStrategy>();
  attackStrategy = std::make_unique<Strategies::Attack::DefaultAttackStrategy>();
  _towerAnimator = GetComponent<TowerAnimator>();
  _towerTargetSelector = GetComponent<TowerTargetSelector>();
  // Lets the next OnEnable start the shooting task; the flag is cleared there, so enabling again
  // does not start a second one.
  _shootingTimerPending = true;
}

void Tower::OnEnable() {
  if (!_shootingTimerPending) return;
  _shootingTimerPending = false;
  StartTask(ShootingTimer());
}

// Fills health again from the maximum as it stands now, which may differ from the one read in
// Construct.
void Tower::Start() { SetHealth(MaxHealth()); }

void Tower::Update() {
  if (_isDead || !_playerData) return;
  const float dt = GetWorld().GetTime().DeltaTime();
  // Rates are per second: 2 at a frame time of 0.02 heals 0.04. OnHeal is therefore raised on each
  // such update, even at full health.
  Heal(UpgradeValue(*_playerData, "Regeneration") * dt * RegenerationMultiplier());
  // The check keeps OnManaChanged quiet while mana is full; SetMana cuts off any overshoot.
  if (_mana < UpgradeValue(*_playerData, "MaxMana"))
    SetMana(_mana + UpgradeValue(*_playerData, "ManaRegeneration") * dt);
}

void Tower::TakeDamage(float damage) {
  if (_isDead) return;
  // Raised before health changes, so handlers still see the old value.
  OnTakeDamage.Raise();
  const float k = TakeDamageMultiplier();
  const float r = UpgradeValue(*_playerData, "DamageReduction");
  // The reduction is a fraction of the scaled damage: damage 10, factor 0.5 and reduction 0.2 give
  // 5 - 1 = 4.
  const float effective = k * damage - k * damage * r;
  damageStrategy->TakeDamage(*this, effective);
  // The exact comparison works because SetHealth clamps to exactly 0. The flag is checked again in
  // case a handler or strategy already caused the fall.
  if (_health == 0.f && !_isDead) Fall();
}

void Tower::Heal(float heal) {
  if (_isDead) return;
  OnHeal.Raise();
  healStrategy->Heal(*this, heal);
}

void Tower::Die() {
  if (!_isDead) Fall();
}

// What the fall saves (the play's coins, the best wave) is committed as one write.
void Tower::Fall() {
  // Set before OnDie, so a handler that calls Die or TakeDamage cannot start a second fall.
  _isDead = true;
  // Must outlive the Raise below, so that the handlers' writes fall inside the transaction.
  engine::StoreTransaction saving(engine::Prefs(GetWorld()));
  OnDie.Raise();
}

void Tower::Attack(IDamagable& /*target*/) {}

void Tower::ShakeCamera(float force) {
  if (engine::CameraImpulseSource* source = _impulseSource.Get()) source->GenerateImpulse(force);
}

void Tower::SetHealth(float value) { _health = std::clamp(value, 0.f, MaxHealth()); }

float Tower::MaxHealth() const { return UpgradeValue(*_playerData, "Health"); }

void Tower::SetMana(float value) {
  _mana = std::clamp(value, 0.f, MaxMana());
  OnManaChanged.Raise();
}

float Tower::MaxMana() const { return UpgradeValue(*_playerData, "MaxMana"); }

float Tower::AttackSpeedMultiplier() const {
  // Returns the inverse of the skill's factor: 2 gives 0.5. The factor must not be zero. Without
  // skills the result is 1.
  return 1.f / (_towerSkills ? _towerSkills->attackSpeedMultiplier : 1.f);
}

float Tower::RegenerationMultiplier() const {
  return _towerSkills ? _towerSkills->regenerationMultiplier : 1.f;
}

float Tower::LuckinessMultiplier() const {
  return _towerSkills ? _towerSkills->luckinessMultiplier : 1.f;
}

float Tower::TakeDamageMultiplier() const {
  return _towerSkills ? _towerSkills->takeDamageMultiplier : 1.f;
}

}  // namespace Tower
