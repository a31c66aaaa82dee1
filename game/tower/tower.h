#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tasks/task.h"
#include "game/tower/attack_data.h"
#include "game/tower/attack_strategy.h"
#include "game/tower/damage_strategy.h"
#include "game/tower/heal_strategy.h"
#include "game/tower/skill_multipliers.h"
#include "game/combat/i_attacker.h"
#include "game/combat/i_damagable.h"
#include "game/combat/ricochet_marks.h"

namespace engine {
class CameraImpulseSource;
class GameObject;
class VirtualCamera;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}
namespace Mob {
class Mob;
}
class Arrow;
class Bow;
class DamageText;

namespace Tower {

class TowerAnimator;
class TowerTargetSelector;

// The player's side of the fight: health and mana with regeneration, damage intake, healing,
// death, and the shooting machinery. Lives on the tower object next to TowerAnimator,
// TowerTargetSelector, TowerSkills and the range trigger.
class Tower : public engine::Component, public IDamagable, public IAttacker {
 public:
  // Scene data, set by the scene builder before the scene finishes loading.
  struct Setup {
    Bow* bow = nullptr;
    Arrow* arrowTemplate = nullptr;
    DamageText* damageTextTemplate = nullptr;
    engine::GameObject* coinsTemplate = nullptr;
  };

  Tower();
  ~Tower() override;

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData, engine::VirtualCamera& camera);

  // IDamagable
  void TakeDamage(float damage) override;
  void Die() override;
  void Heal(float heal) override;
  engine::Transform& Transform() const override { return GetTransform(); }
  bool IsAlive() const override { return !_isDead; }
  float Health() const override { return _health; }
  const engine::Life& LifeOf() const override { return Component::LifeOf(); }

  // IAttacker: the tower attacks only mobs, through Attack(Mob*).
  void Attack(IDamagable& target) override;
  // Decides one shot at `target`; nothing happens for a dead tower or a null target.
  void Attack(::Mob::Mob* target);
  // The living mob the archer is turning to or drawing at; null between shots.
  ::Mob::Mob* AimedAt() const;

  void ShakeCamera(float force);
  // The skills on the tower's object hand over the factors they set; without them every factor is 1.
  void ReadSkillMultipliers(engine::Ref<const SkillMultipliers> multipliers) { _towerSkills = multipliers; }
  const SkillMultipliers* SkillFactors() const { return _towerSkills.Get(); }

  // Clamped to [0, MaxHealth]; raises nothing.
  void SetHealth(float value);
  float MaxHealth() const;
  float Mana() const { return _mana; }
  // Clamped to [0, MaxMana]; always raises OnManaChanged.
  void SetMana(float value);
  float MaxMana() const;

  SaveSystem::PlayerData& PlayerData() const { return *_playerData; }

  std::unique_ptr<Strategies::Damage::DamageStrategy> damageStrategy;
  std::unique_ptr<Strategies::Heal::HealStrategy> healStrategy;
  std::unique_ptr<Strategies::Attack::AttackStrategy> attackStrategy;
  std::int32_t mobsKilled = 0;

  engine::Callback<> OnTakeDamage;
  engine::Callback<> OnDie;
  engine::Callback<> OnHeal;
  engine::Callback<> OnManaChanged;
  // Declared for attack listeners; nothing raises it.
  engine::Callback<AttackData> OnAttack;

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Fall();
  float AttackSpeedMultiplier() const;
  float RegenerationMultiplier() const;
  float LuckinessMultiplier() const;
  float TakeDamageMultiplier() const;
  // Attack interval of the tower, in seconds.
  float AttackInterval() const;
  engine::Task ShootingTimer();
  engine::Task ShotSequence(engine::Ref<::Mob::Mob> target, bool isGoingToBeDead, AttackData attackData);

  // What a released shot carries to its hit.
  struct Shot {
    engine::Ref<::Mob::Mob> target;
    bool isGoingToBeDead;
    AttackData attackData;
    float ingotsReward;
    float coinsReward;
    bool isRicochet;
  };
  void OnShotHit(const Shot& shot, float flightHeading);
  void PayKill(float ingots, float coins);
  void SpawnCoins(engine::Vec3 position, float heading);
  void AttachKillCounter(::Mob::Mob& target);
  // The mobs one ricochet chain has struck, marked with the chain's slot; the marks go as the
  // chain ends, however it ends. The slots are shared: a chain's frame may outlive the tower.
  class StruckTargets {
   public:
    explicit StruckTargets(std::shared_ptr<RicochetSlots> slots);
    ~StruckTargets();
    StruckTargets(const StruckTargets&) = delete;
    StruckTargets& operator=(const StruckTargets&) = delete;
    void Add(::Mob::Mob* mob);
    bool Contains(const ::Mob::Mob& mob) const;

   private:
    std::vector<engine::Ref<::Mob::Mob>> _mobs;
    std::shared_ptr<RicochetSlots> _slots;
    std::uint32_t _slot;
  };
  engine::Task RicochetSequence(engine::Ref<::Mob::Mob> firstTarget);
  ::Mob::Mob* NextRicochetTarget(const StruckTargets& struckTargets) const;
  // The mobs within ricochet range, nearest to the tower first, as the frame's first bounce
  // found them: chains bouncing in the same frame share one query while no collider changes.
  struct RicochetCandidates {
    std::uint64_t frame = 0;
    std::uint64_t colliders = 0;
    engine::Vec3 center{0.f};
    float range = -1.f;
    std::vector<engine::Ref<::Mob::Mob>> mobs;
  };
  const std::vector<engine::Ref<::Mob::Mob>>& RicochetCandidatesNow(engine::Vec3 center, float range) const;
  mutable RicochetCandidates _ricochetCandidates;
  std::shared_ptr<RicochetSlots> _ricochetSlots = std::make_shared<RicochetSlots>();

  engine::Ref<::Mob::Mob> _aimedAt;
  engine::Ref<Bow> _bow;
  engine::Ref<Arrow> _arrowTemplate;
  engine::Ref<DamageText> _damageTextTemplate;
  engine::Ref<engine::GameObject> _coinsTemplate;
  float _mana = 0.f;
  float _health = 0.f;
  bool _isDead = false;
  SaveSystem::PlayerData* _playerData = nullptr;
  engine::Ref<engine::VirtualCamera> _camera;
  engine::Ref<engine::CameraImpulseSource> _impulseSource;
  engine::Ref<TowerAnimator> _towerAnimator;
  engine::Ref<TowerTargetSelector> _towerTargetSelector;
  engine::Ref<const SkillMultipliers> _towerSkills;
  // Mobs that already carry the kill-count handler, keyed by their life token; holding the
  // token keeps its address from being reused by a later mob.
  std::unordered_map<const engine::LifeToken*, engine::Life> _killCounted;
  // Construct runs before the scene enables anything, so the timer starts at the first enable.
  bool _shootingTimerPending = false;
};

}  // namespace Tower
