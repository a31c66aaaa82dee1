#include "game/combat/arrow.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/combat/arrow_quiver.h"

namespace {
constexpr float kAimHeight = 2.f;
constexpr float kArrivalSquared = 1e-10f;
}  // namespace

void Arrow::Configure(const Setup& setup) {
  _speed = setup.speed;
  _hitParticles = setup.hitParticles;
}

void Arrow::SetTarget(engine::Transform& target) {
  const engine::Vec3 origin = target.Position();
  _target = origin + engine::Vec3(0.f, kAimHeight, 0.f);
  GetTransform().LookAt(origin);
  StartTask(Flight());
}

// The first step waits for the next frame: launchers attach their hit handlers after SetTarget
// returns, and a landing raised inside it (one step reaching the aim point) would reach none.
engine::Task Arrow::Flight() {
  while (true) {
    co_await engine::NextFrame();
    engine::Transform& t = GetTransform();
    const float step = _speed * GetWorld().GetTime().DeltaTime();
    t.SetPosition(engine::MoveTowards(t.Position(), _target, step));
    const engine::Vec3 left = _target - t.Position();
    if (glm::dot(left, left) < kArrivalSquared) {
      Land();
      co_return;
    }
  }
}

void Arrow::Land() {
  OnHit.Raise();
  engine::Transform& t = GetTransform();
  if (engine::GameObject* particles = _hitParticles.Get())
    GetScene().Instantiate(*particles, t.Position(), t.Rotation());
  if (ArrowQuiver* quiver = _owner.Get())
    quiver->Release(*this);
  else
    GetScene().Destroy(GetGameObject());
}
