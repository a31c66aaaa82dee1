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
  struct Config {
    float mergeWindow = 0.45f;  // game seconds from a number's first hit
    std::size_t maxFloating = 18;
  };
  void Configure(DamageText& templ, const Config& config);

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
  Config _config;
  std::vector<Entry> _floating;  // oldest first
  std::vector<engine::Ref<DamageText>> _idle;
};
