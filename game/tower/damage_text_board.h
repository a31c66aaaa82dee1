#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class GameObject;
}

class DamageText;

// Keeps a crowded fight readable: hits on one mob within a short window add up in one number,
// at most a few numbers float at once (the oldest gives way), and finished numbers wait to be
// shown again instead of being built anew.
class DamageTextBoard : public engine::Component {
 public:
  // The archer on top of the tower, as the view sees it. Numbers are drawn over the 3D scene, so
  // one rising from a mob behind the tower would cover him: it starts beside him instead, at its
  // mob's depth, just clear of his side.
  struct ClearArea {
    float halfWidth = 2.f;  // from the tower's axis, across the view
    float bottom = 6.f;     // heights above the tower's foot
    float top = 10.f;
    engine::Vec2 numberHalfSize{3.f, 1.2f};  // room a number of a few digits takes
  };

  // Scene data.
  struct Setup {
    DamageText* damageTextTemplate = nullptr;  // its copies' numbers go through the board
    float mergeWindow = 0.45f;                 // game seconds from a number's first hit
    std::size_t maxFloating = 18;
    const engine::GameObject* tower = nullptr;  // none: numbers start where they land
    ClearArea clear{};
  };
  void Configure(const Setup& setup);
  // Where a number for a hit at `at` starts, seen through a view turned by `view`.
  engine::Vec3 ClearOfArcher(engine::Vec3 at, engine::Quat view) const;

  DamageText& Show(const engine::GameObject* target, engine::Vec3 at, float damage, bool isCritical,
                   float ironIngots, bool showIngots);
  std::size_t Floating() const { return _floating.size(); }
  std::size_t Idle() const { return _idle.size(); }

 private:
  friend class DamageText;
  struct Entry {
    engine::Ref<DamageText> text;
    engine::Ref<const engine::GameObject> target;
    double shownAt = 0.0;
  };
  DamageText* FindMerge(const engine::GameObject* target, bool isCritical, double now);
  DamageText& Take(engine::Vec3 at);
  void Release(DamageText& text);
  double Now() const;

  engine::Ref<DamageText> _template;
  float _mergeWindow = 0.45f;
  std::size_t _maxFloating = 18;
  engine::Ref<const engine::GameObject> _tower;
  ClearArea _clear;
  std::vector<Entry> _floating;  // oldest first
  std::vector<engine::Ref<DamageText>> _idle;
};
