/*
 * Contact with a living mob becomes damage and, on a kill, rewards and effects. The reward
 * amounts, health and position are all read before the damage is dealt, and the kill is decided
 * from that earlier health. The particle effect plays whether or not the mob dies.
 */
#include "game/abilities/sphere.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/services/particle_effect.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"
#include "game/tower/damage_text.h"

void Sphere::Configure(const Setup& setup) {
  _particle = setup.particle;
  _damageTextTemplate = setup.damageTextTemplate;
  _coinsTemplate = setup.coinsTemplate;
}

void Sphere::Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

void Sphere::OnTriggerEnter(engine::Collider& other) {
  Mob::Mob* mob = other.GetGameObject().GetComponent<Mob::Mob>();
  // Skipping the dead keeps a body that touches another sphere from paying its reward twice.
  if (!mob || mob->IsDead() || !_playerData) return;
  SaveSystem::PlayerData& data = *_playerData;
  const float damage = data.GetUpgrade("Damage").Value();
  const float ingots = mob->IngotReward() * data.GetUpgrade("IronIngotsForKill").Value();
  const float coins = mob->CoinReward() * data.GetUpgrade("CoinsForKill").Value();
  const float health = mob->Health();
  // Taken before the damage, so the text and coins appear where the mob stood when it was hit.
  const engine::Vec3 at = mob->Transform().Position();
  mob->TakeDamage(damage);
  // Health 10 against damage 10 is a kill, against 9.5 it is not.
  if (health - damage <= 0.f) {
    if (DamageText* templ = _damageTextTemplate.Get())
      ShowDamageText(*templ, &mob->GetGameObject(), at, damage, false, ingots, true);
    data.SetIngots(data.Ingots() + ingots);
    data.SetMoney(data.Money() + coins);
    if (engine::GameObject* templ = _coinsTemplate.Get())
      GetScene().Instantiate(*templ, at, engine::HeadingRotation(Heading()));
  }
  if (engine::ParticleEffect* particle = _particle.Get()) particle->Play();
}

// Degrees in [0, 360) about the vertical axis of the way the sphere faces.
float Sphere::Heading() const {
  // fmod keeps the sign of its first argument: 450 becomes 90, while -90 stays and needs the added
  // turn to become 270.
  const float heading = std::fmod(engine::HeadingDegrees(GetTransform().Forward()), 360.f);
  return heading < 0.f ? heading + 360.f : heading;
}
