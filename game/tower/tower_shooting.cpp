// The tower's shooting cycle: the timer that decides shots, the shot sequence that turns, draws
// and releases, the hit that applies damage, healing, rewards, freeze and knock-back, and the
// ricochet chain.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/services/log.h"
#include "game/enemies/mob.h"
#include "game/progression/number_format.h"
#include "game/progression/player_data.h"
#include "game/common/random_extensions.h"
#include "game/combat/arrow.h"
#include "game/combat/arrow_quiver.h"
#include "game/combat/bow.h"
#include "game/tower/damage_text.h"
#include "game/tower/tower.h"
#include "game/tower/tower_animator.h"
#include "game/tower/tower_target_selector.h"

namespace Tower {

namespace {
float Value(SaveSystem::PlayerData& data, std::string_view type) { return data.GetUpgrade(type).Value(); }
// The turn and draw shares add up to 1, so together they fill one attack interval.
constexpr float kTurnShare = 0.4f;
constexpr float kDrawShare = 0.6f;
constexpr float kAttackClipSeconds = 0.5f;
}  // namespace

float Tower::AttackInterval() const {
  // The multiplier stretches the interval, so a smaller one means faster shooting: at AttackSpeed
  // 2 and multiplier 0.5 the result is 0.5 * 0.5 = 0.25 seconds.
  return (1.f / Value(*_playerData, "AttackSpeed")) * AttackSpeedMultiplier();
}

// Runs as one endless loop: while the tower is dead or nothing is listed it stays parked in the
// first wait. The shot itself runs as a separate task, so the interval is counted from the
// decision and not from the release.
engine::Task Tower::ShootingTimer() {
  while (true) {
    co_await engine::WaitUntil([this] {
      return !_isDead && _towerTargetSelector && _towerTargetSelector->IsAnyTargetInRange();
    });
    Attack(_towerTargetSelector->ChooseTarget());
    co_await engine::WaitSeconds(AttackInterval());
  }
}

void Tower::Attack(::Mob::Mob* target) {
  if (_isDead || !target || !_playerData) return;
  AttackData attackData =
      attackStrategy->CalculateAttackData(*this, *_playerData, target, LuckinessMultiplier());
  // A forecast only: 30 health against 30 damage counts as a kill. It decides whether the target
  // leaves the list and whether the ingots are shown; OnShotHit decides the payment from the
  // health at impact.
  const bool isGoingToBeDead = target->Health() - attackData.Damage <= 0.f;
  StartTask(ShotSequence(target, isGoingToBeDead, attackData));
}

// Takes the shot from decision to release. After each stage the target is checked again, since it
// may have died or vanished while the archer turned or drew. Once the arrow is out, the rest
// happens in OnShotHit.
engine::Task Tower::ShotSequence(engine::Ref<::Mob::Mob> target, bool isGoingToBeDead,
                                 AttackData attackData) {
  // At AttackSpeed 2 with multiplier 1 the interval is 0.5 seconds: 0.2 to turn and 0.3 to draw,
  // with the half-second clip played at about 1.67 times its speed.
  const float a = Value(*_playerData, "AttackSpeed");
  const float animationDuration = (1.f / a) * kDrawShare * AttackSpeedMultiplier();
  const float animationSpeed = kAttackClipSeconds / animationDuration;
  const float turnDuration = (1.f / a) * kTurnShare * AttackSpeedMultiplier();
  const float yaw = engine::HeadingDegrees(target->Transform().Position() - Transform().Position());
  AttachKillCounter(*target);
  _aimedAt = target;
  // Drops a listing of the doomed target before its arrow flies, so the next shots can go to mobs
  // that still need them.
  if (isGoingToBeDead && _towerTargetSelector) _towerTargetSelector->IgnoreTarget(target.Get());
  if (target->IsDead()) co_return;

  if (_towerAnimator) _towerAnimator->RotateTo(engine::Vec3(0.f, yaw, 0.f), turnDuration);
  co_await engine::WaitSeconds(turnDuration);
  if (!target || target->IsDead()) co_return;

  engine::TaskHandle attack;
  if (_towerAnimator) attack = _towerAnimator->PlayAttackAnimation(animationSpeed);
  float t = 0.f;
  while (t < animationDuration) {
    t += GetWorld().GetTime().DeltaTime();
    if (_bow) _bow->SetTension(std::clamp(t / animationDuration, 0.f, 1.f));
    co_await engine::NextFrame();
  }
  if (_bow) _bow->SetTension(0.f);
  if (!target || target->IsDead() || _isDead || !_towerAnimator) {
    // Its attack would otherwise wait for an arrow that never comes.
    if (attack.Running() && _towerAnimator) _towerAnimator->AbandonAttackAnimation();
    co_return;
  }

  // Damage and rewards are fixed by release, so an upgrade bought while the arrow flies does not
  // change them for this shot.
  Shot shot{target,
            isGoingToBeDead,
            attackData,
            target->IngotReward() * Value(*_playerData, "IronIngotsForKill"),
            target->CoinReward() * Value(*_playerData, "CoinsForKill"),
            false};
  Arrow& arrow = _towerAnimator->SpawnArrow(target->Transform(), attackData, shot.ingotsReward,
                                            isGoingToBeDead);
  engine::Random& random = GetWorld().Get<engine::Random>();
  shot.isRicochet = RandomExtensions::CheckChance(random, Value(*_playerData, "RicochetChance"));
  // The arrow can outlast the tower, so the handler holds checked references instead of raw
  // pointers.
  engine::Ref<Tower> self(this);
  engine::Ref<Arrow> flying(arrow);
  arrow.OnHit.Add([self, flying, shot] {
    const float heading = flying ? engine::HeadingDegrees(flying->GetTransform().Forward()) : 0.f;
    if (self) self->OnShotHit(shot, heading);
  });
}

::Mob::Mob* Tower::AimedAt() const {
  ::Mob::Mob* mob = _aimedAt.Get();
  return mob && !mob->IsDead() ? mob : nullptr;
}

void Tower::OnShotHit(const Shot& shot, float flightHeading) {
  // Started ahead of the death check, so the arrow can still bounce when its target died in
  // flight.
  if (shot.isRicochet) StartTask(RicochetSequence(shot.target));
  ::Mob::Mob* target = shot.target.Get();
  if (!target || target->IsDead()) return;
  // The killing blow pays, decided as a kill or not: a mob that takes two arrows is worth as
  // much as one that takes one.
  const bool kills = target->Health() - shot.attackData.Damage <= 0.f;
  // The kill is decided above, while the health is still what the blow meets.
  target->TakeDamage(shot.attackData.Damage);
  const float vampirism = Value(*_playerData, "Vampirism");
  // Heals by the full damage figure, not by the health the mob had left: damage 40 at Vampirism
  // 0.1 asks for 4.
  if (vampirism > 0.f) Heal(shot.attackData.Damage * vampirism);
  if (kills) {
    PayKill(shot.ingotsReward, shot.coinsReward);
    SpawnCoins(target->Transform().Position(), flightHeading);
  }
  // Both rolls are drawn, in this order, even when the hit killed.
  engine::Random& random = GetWorld().Get<engine::Random>();
  if (RandomExtensions::CheckChance(random, Value(*_playerData, "FreezeChance")))
    target->Freeze(Value(*_playerData, "FreezeDuration"));
  if (RandomExtensions::CheckChance(random, Value(*_playerData, "ThrowbackChance")))
    target->Knockback(Value(*_playerData, "ThrowbackRange"));
}

void Tower::PayKill(float ingots, float coins) {
  _playerData->SetIngots(_playerData->Ingots() + ingots);
  _playerData->SetMoney(_playerData->Money() + coins);
}

void Tower::SpawnCoins(engine::Vec3 position, float heading) {
  if (engine::GameObject* coins = _coinsTemplate.Get())
    GetScene().Instantiate(*coins, position, engine::HeadingRotation(heading));
}

// Adds the kill handler once per mob, however many shots aim at it; with one per shot, a mob aimed
// at three times would count as three kills. The handler does not ask who dealt the last blow.
void Tower::AttachKillCounter(::Mob::Mob& target) {
  const engine::Life& life = target.LifeOf();
  if (_killCounted.contains(life.get())) return;
  // Dead entries are purged only when a new mob is added, which keeps the map from growing through
  // a long fight.
  std::erase_if(_killCounted, [](const auto& entry) { return !entry.second->alive; });
  _killCounted.emplace(life.get(), life);
  engine::Ref<Tower> self(this);
  target.OnDie.Add([self] {
    if (self) ++self->mobsKilled;
  });
}

// --- ricochet ---------------------------------------------------------------------------------

namespace {
// Shared with the bounce arrow's hit handler, which may outlive the chain.
struct Bounce {
  engine::Vec3 lastTargetPosition{0.f};
  bool hitted = false;
  engine::Ref<Arrow> arrow;
  // An arrow gone without landing (its scene unloading) ends the chain instead of leaving it
  // waiting.
  bool Settled() const { return hitted || !arrow; }
};
}  // namespace

// Strikes the first target with a separately calculated blow, then sends one arrow at a time from
// mob to mob. Each round picks a mob, launches, waits for the landing and applies the damage; the
// chain ends when no unmarked living mob is in range, the arrow template is gone or an arrow
// vanishes unlanded.
engine::Task Tower::RicochetSequence(engine::Ref<::Mob::Mob> firstTarget) {
  HittedTargets hittedTargets(_ricochetSlots);
  auto bounce = std::make_shared<Bounce>();
  if (::Mob::Mob* target = firstTarget.Get()) {
    hittedTargets.Add(target);
    AttackData attackData =
        attackStrategy->CalculateAttackData(*this, *_playerData, target, LuckinessMultiplier());
    const float ingotsReward = target->IngotReward() * Value(*_playerData, "IronIngotsForKill");
    const float coinsReward = target->CoinReward() * Value(*_playerData, "CoinsForKill");
    // A target that died in flight was paid for by whatever killed it.
    const bool kills = target->IsAlive() && target->Health() - attackData.Damage <= 0.f;
    engine::Log::Debug("Ricochet!");
    target->TakeDamage(attackData.Damage);
    if (kills) PayKill(ingotsReward, coinsReward);
    bounce->lastTargetPosition = target->Transform().Position();
  }
  while (true) {
    ::Mob::Mob* next = NextRicochetTarget(hittedTargets);
    engine::Log::Debug(NumberFormat::Format("target: {0}", {next ? next->GetGameObject().Name() : std::string()}));
    if (!next || !_arrowTemplate) co_return;
    engine::Ref<::Mob::Mob> target(next);
    AttackData attackData =
        attackStrategy->CalculateAttackData(*this, *_playerData, next, LuckinessMultiplier());
    const float ingotsReward = next->IngotReward() * Value(*_playerData, "IronIngotsForKill");
    const float coinsReward = next->CoinReward() * Value(*_playerData, "CoinsForKill");
    // Used for the damage number alone; the payment is decided again after the landing.
    const bool isGoingToBeDead = next->Health() - attackData.Damage <= 0.f;

    Arrow& arrow = TakeArrow(*_arrowTemplate, bounce->lastTargetPosition);
    arrow.SetTarget(next->Transform());
    const float heading = engine::HeadingDegrees(arrow.GetTransform().Forward());
    // Both are set before the wait: a flag still raised from the last bounce would make Settled
    // true at once.
    bounce->hitted = false;
    bounce->arrow = arrow;
    engine::Ref<DamageText> textTemplate = _damageTextTemplate;
    arrow.OnHit.Add([bounce, target, textTemplate, attackData, ingotsReward, isGoingToBeDead] {
      if (target) bounce->lastTargetPosition = target->Transform().Position();
      bounce->hitted = true;
      if (!textTemplate || !target) return;
      ShowDamageText(*textTemplate, &target->GetGameObject(), bounce->lastTargetPosition, attackData.Damage,
                     attackData.IsCritical, ingotsReward, isGoingToBeDead);
    });
    // A plain pointer: GCC 12 may destroy the captures of a lambda made inside a co_await
    // twice, which would release the shared record early.
    co_await engine::WaitUntil([landed = bounce.get()] { return landed->Settled(); });
    if (!bounce->hitted) co_return;

    // Paid by the blow that kills, so a mob that died meanwhile is not paid for twice.
    const bool kills = target && target->IsAlive() && target->Health() - attackData.Damage <= 0.f;
    if (target) target->TakeDamage(attackData.Damage);
    const float vampirism = Value(*_playerData, "Vampirism");
    if (vampirism > 0.f) Heal(attackData.Damage * vampirism);
    if (kills) {
      PayKill(ingotsReward, coinsReward);
      SpawnCoins(target ? target->Transform().Position() : bounce->lastTargetPosition, heading);
    }
    // Marked even if it survived, so the chain does not strike one mob twice; a vanished target is
    // null and adds nothing.
    hittedTargets.Add(target.Get());
  }
}

// The slot is taken through the member, since the parameter has already been moved from by then.
Tower::HittedTargets::HittedTargets(std::shared_ptr<RicochetSlots> slots)
    : _slots(std::move(slots)), _slot(_slots->Take()) {}

Tower::HittedTargets::~HittedTargets() {
  // Marks are cleared before the slot goes back; otherwise the next chain to take it would see
  // these mobs as already struck.
  for (const engine::Ref<::Mob::Mob>& mob : _mobs)
    if (::Mob::Mob* m = mob.Get()) m->ricochetMarks.Clear(_slot);
  _slots->Give(_slot);
}

void Tower::HittedTargets::Add(::Mob::Mob* mob) {
  if (!mob || Contains(*mob)) return;
  _mobs.emplace_back(mob);
  mob->ricochetMarks.Set(_slot);
}

bool Tower::HittedTargets::Contains(const ::Mob::Mob& mob) const { return mob.ricochetMarks.Has(_slot); }

// The nearest candidate to the tower; among equals the first the query gave, as a stable sort
// by distance would put first.
::Mob::Mob* Tower::NextRicochetTarget(const HittedTargets& hittedTargets) const {
  const float r = Value(*_playerData, "RicochetRange");
  // The range is centred on the tower, not on the last mob struck, so a chain cannot wander off
  // with its targets.
  for (const engine::Ref<::Mob::Mob>& candidate : RicochetCandidatesNow(Transform().Position(), r)) {
    ::Mob::Mob* mob = candidate.Get();
    if (mob && mob->IsAlive() && !hittedTargets.Contains(*mob)) return mob;
  }
  return nullptr;
}

// Places hold within a frame once the mobs have moved; life, death and what each chain struck
// are read afresh by every bounce.
const std::vector<engine::Ref<::Mob::Mob>>& Tower::RicochetCandidatesNow(engine::Vec3 center, float range) const {
  const auto& physics = GetScene().Get<engine::Physics>();
  RicochetCandidates& c = _ricochetCandidates;
  const std::uint64_t frame = GetWorld().GetTime().FrameCount();
  // Exact float comparison is enough here, as an unmoved tower with the same range gives the same
  // numbers; a mismatch costs only a new query.
  if (c.frame == frame && c.colliders == physics.Generation() && c.center == center && c.range == range) return c.mobs;
  c = {frame, physics.Generation(), center, range, {}};
  std::vector<std::pair<float, ::Mob::Mob*>> found;
  for (engine::Collider* collider : physics.OverlapSphere(center, range, GetWorld().Get<engine::Layers>().Mask("Mobs")))
    if (::Mob::Mob* mob = collider->GetGameObject().GetComponent<::Mob::Mob>())
      found.emplace_back(engine::Distance(mob->Transform().Position(), center), mob);
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  c.mobs.reserve(found.size());
  // Stored as references that can be checked, because a mob may be gone by a later bounce in the
  // same frame.
  for (const auto& [distance, mob] : found) c.mobs.emplace_back(mob);
  return c.mobs;
}

}  // namespace Tower
