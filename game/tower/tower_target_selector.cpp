/*
 * Keeps the list of mobs that the shooting timer draws on and fits the trigger, ring and camera to
 * the Range upgrade. Entering the trigger lists a mob; its death or IgnoreTarget takes a listing
 * off, while walking out of range does not. Construct has to come before the delayed Subscribe
 * resumes, or the radius is left as it was.
 */
#include "game/tower/tower_target_selector.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/services/virtual_camera.h"
#include "engine/tween/tween_functions.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"

namespace Tower {

namespace {
constexpr float kSubscribeDelay = 0.1f;
constexpr float kResizeSeconds = 0.5f;
}  // namespace

void TowerTargetSelector::Configure(const Setup& setup) {
  _radiusCircle = setup.radiusCircle;
  _minCamOrtho = setup.minCamOrtho;
  _maxCamOrtho = setup.maxCamOrtho;
}

void TowerTargetSelector::Construct(SaveSystem::PlayerData& playerData, engine::VirtualCamera& vcam) {
  _playerData = &playerData;
  _virtualCamera = vcam;
}

void TowerTargetSelector::OnEnable() {
  StartTask(Subscribe());
  // Made anew at each enable, so a strategy assigned earlier is replaced.
  chooseTargetStrategy = std::make_unique<Strategies::Choosing::ChooseClosestStrategy>();
}

void TowerTargetSelector::OnDisable() { Unsubscribe(); }

engine::Task TowerTargetSelector::Subscribe() {
  // Waits for the record's load, which replaces the Range object subscribed to below.
  co_await engine::WaitSeconds(kSubscribeDelay);
  _collider = GetComponent<engine::Collider>();
  if (!_collider || !_playerData) co_return;
  UpdateRadius();
  _collider->SetIsTrigger(true);
  // The second argument marks the handler's owner, by which Unsubscribe finds it.
  _playerData->GetUpgrade("Range")
      .OnUpgrade.Add([this] { UpdateRadius(); }, this);
}

// Looked up afresh: a load may have replaced the Range object subscribed to.
void TowerTargetSelector::Unsubscribe() {
  if (_playerData)
    _playerData->GetUpgrade("Range").OnUpgrade.RemoveOwner(this);
}

void TowerTargetSelector::UpdateRadius() {
  if (!_collider || !_playerData) return;
  const auto& range = _playerData->GetUpgrade("Range");
  _collider->SetRadius(range.Value());
  const float r = _collider->Radius();
  if (engine::GameObject* circle = _radiusCircle.Get())
    engine::TweenScale(circle->GetTransform(), engine::Vec3(r), kResizeSeconds);
  // Share of the way from the lowest to the highest range: with StartValue 10, MaxValue 20 and
  // Value 15 it is 0.5, giving a camera size of 30 between 25 and 35.
  const float t = std::clamp((range.Value() - range.StartValue) / (range.MaxValue - range.StartValue), 0.f, 1.f);
  const float size = _minCamOrtho + (_maxCamOrtho - _minCamOrtho) * t;
  if (engine::VirtualCamera* cam = _virtualCamera.Get())
    engine::TweenFloat(
        *cam, [cam] { return cam->OrthographicSize(); },
        [cam](float v) { cam->SetOrthographicSize(v); }, size, kResizeSeconds);
}

Mob::Mob* TowerTargetSelector::ChooseTarget() {
  if (_targets.empty() || !chooseTargetStrategy) return nullptr;
  return chooseTargetStrategy->ChooseTarget(*this, _targets);
}

void TowerTargetSelector::IgnoreTarget(Mob::Mob* target) { RemoveFirst(target); }

// Takes out one listing and keeps the order of the rest; a mob that is not listed changes nothing.
void TowerTargetSelector::RemoveFirst(Mob::Mob* mob) {
  auto it = std::find_if(_targets.begin(), _targets.end(),
                         [mob](const engine::Ref<Mob::Mob>& t) { return t.Get() == mob; });
  if (it != _targets.end()) _targets.erase(it);
}

void TowerTargetSelector::OnTriggerEnter(engine::Collider& other) {
  Mob::Mob* mob = other.GetGameObject().GetComponent<Mob::Mob>();
  if (!mob) return;
  _targets.emplace_back(mob);
  // One handler per listing: a mob listed twice is removed twice when it dies.
  auto id = std::make_shared<engine::CallbackId>(0);
  // The id is known only after Add returns, so the handler shares it through a pointer that is
  // filled in afterwards.
  engine::Ref<TowerTargetSelector> self(this);
  engine::Ref<Mob::Mob> listed(mob);
  *id = mob->OnDie.Add([self, listed, id] {
    if (!listed) return;
    // Removed by its own id, so that other handlers on the same mob stay.
    listed->OnDie.Remove(*id);
    if (self) self->OnTargetDie(listed.Get());
  });
}

void TowerTargetSelector::OnTargetDie(Mob::Mob* mob) { RemoveFirst(mob); }

}  // namespace Tower
