/*
 * Routes each hit either into a number already rising over the same target or into one obtained by
 * Take. A number moves from the floating list to the idle list through Release, which DamageText
 * calls when its fades end, and Take brings it back. Entries are appended with the current game
 * time, which keeps the floating list ordered by age.
 */
#include "game/tower/damage_text_board.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/services/virtual_camera.h"
#include "game/tower/damage_text.h"

void DamageTextBoard::Configure(const Setup& setup) {
  _template = setup.damageTextTemplate;
  _mergeWindow = setup.mergeWindow;
  _maxFloating = setup.maxFloating;
  _tower = setup.tower;
  _clear = setup.clear;
  // Links the template back to this board, which is how ShowDamageText finds it.
  if (setup.damageTextTemplate) setup.damageTextTemplate->SetBoard(*this);
}

// The view is orthographic: across and up the screen are plain projections on its axes.
engine::Vec3 DamageTextBoard::ClearOfArcher(engine::Vec3 at, engine::Quat view) const {
  const engine::GameObject* tower = _tower.Get();
  if (!tower || !_template) return at;
  const engine::Vec3 right = view * engine::kRight;
  const engine::Vec3 up = view * engine::kUp;
  const engine::Vec3 rel = at - tower->GetTransform().Position();
  const float across = glm::dot(rel, right);
  // With the default sizes the reach is 2 + 3 = 5 to either side of the tower's axis.
  const float reach = _clear.halfWidth + _clear.numberHalfSize.x;
  if (std::abs(across) >= reach) return at;
  const float start = glm::dot(rel, up);
  const float end = start + _template->_flyHeight * up.y;
  const float low = std::min(start, end) - _clear.numberHalfSize.y;
  const float high = std::max(start, end) + _clear.numberHalfSize.y;
  // A vertical height h covers h * up.y on the screen, so the band is scaled like the rise. Only a
  // path that overlaps it at some point is moved.
  if (high <= _clear.bottom * up.y || low >= _clear.top * up.y) return at;
  const float side = across < 0.f ? -1.f : 1.f;
  // Shifts along the screen only: across -1 with reach 5 moves by -4 to -5. A hit exactly on the
  // axis goes right.
  return at + right * (side * reach - across);
}

double DamageTextBoard::Now() const { return GetWorld().GetTime().GameTime(); }

DamageText& DamageTextBoard::Show(const engine::GameObject* target, engine::Vec3 at, float damage,
                                  bool isCritical, float ironIngots, bool showIngots) {
  const double now = Now();
  if (DamageText* merged = FindMerge(target, isCritical, now)) {
    merged->AddDamage(damage, ironIngots, showIngots);
    return *merged;
  }
  if (engine::VirtualCamera* camera = engine::VirtualCamera::Main(GetScene()))
    at = ClearOfArcher(at, camera->GetTransform().Rotation());
  // Take sets the position first, because SetDamage measures the rise from it.
  DamageText& text = Take(at);
  text.SetDamage(damage, isCritical, ironIngots, showIngots);
  _floating.push_back({text, target, now});
  return text;
}

// Only a number still rising takes more: one already fading would flash back to full.
DamageText* DamageTextBoard::FindMerge(const engine::GameObject* target, bool isCritical, double now) {
  if (!target) return nullptr;
  // Searched newest first, so a hit joins the latest suitable number.
  for (auto it = _floating.rbegin(); it != _floating.rend(); ++it) {
    DamageText* text = it->text.Get();
    if (!text || it->target.Get() != target) continue;
    // Critical and plain hits stay apart. The window runs from the first hit and is not extended
    // by merges: with 0.45, a number shown at 10.0 takes a hit at 10.3 but not at 10.6.
    if (text->IsCritical() == isCritical && now - it->shownAt <= _mergeWindow &&
        now - it->shownAt < text->_lifeTime)
      return text;
  }
  return nullptr;
}

DamageText& DamageTextBoard::Take(engine::Vec3 at) {
  // Dead references go first, so the front and back entries used below point to living numbers.
  std::erase_if(_floating, [](const Entry& e) { return !e.text; });
  std::erase_if(_idle, [](const engine::Ref<DamageText>& t) { return !t; });
  DamageText* text = nullptr;
  // A cap of 0 counts as 1, which also keeps front() from being called on an empty list.
  if (_floating.size() >= std::max<std::size_t>(1, _maxFloating)) {
    text = _floating.front().text.Get();
    _floating.erase(_floating.begin());
    // Otherwise the old rise or fade would go on acting on the reused number.
    text->Recycle();
  } else if (!_idle.empty()) {
    text = _idle.back().Get();
    _idle.pop_back();
    text->GetGameObject().SetActive(true);
  } else {
    text = &GetScene().Instantiate(*_template, at, engine::QuatIdentity());
    // Set once per copy and kept through reuse, so Finish returns it here.
    text->_owner = *this;
  }
  text->GetTransform().SetPosition(at);
  return *text;
}

void DamageTextBoard::Release(DamageText& text) {
  text.Recycle();
  std::erase_if(_floating, [&](const Entry& e) { return e.text.Get() == &text; });
  text.GetGameObject().SetActive(false);
  _idle.push_back(text);
}
