#include "game/ui/boss_health.h"

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "game/enemies/mob.h"

void BossHealth::Configure(const Setup& setup) {
  _canvasTransform = setup.canvas;
  _constantRotation = setup.constantRotation;
  _mob = setup.mob;
  _healthBar = setup.healthBar;
}

void BossHealth::OnEnable() {
  if (_mob) _mob->OnHealthChanged.Add([this] { OnHealthChanged(); }, this);
}

void BossHealth::OnDisable() {
  if (_mob) _mob->OnHealthChanged.RemoveOwner(this);
}

// The killing hit raises no health change: the bar goes with the boss's death, not seconds later
// with its body.
void BossHealth::Update() {
  engine::GameObject* canvas = _canvasTransform.Get();
  if (!canvas) return;
  if (_mob && _mob->IsDead()) {
    canvas->SetActive(false);
    return;
  }
  canvas->GetTransform().SetRotation(engine::EulerDegrees(_constantRotation));
}

void BossHealth::OnHealthChanged() {
  ::Mob::Mob* mob = _mob.Get();
  engine::Slider* bar = _healthBar.Get();
  if (!mob || !bar) return;
  bar->SetValue(mob->IsAlive() ? mob->Health() / mob->MaxHealth() : 0.f);
}
