#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

class Arrow;

// Keeps the copies of one arrow template: a landed arrow waits, hidden, to be shot again
// instead of being built anew for every shot and every bounce of a chain.
class ArrowQuiver : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    Arrow* arrowTemplate = nullptr;
  };

  void Configure(const Setup& setup);

  // An arrow at `at`, active and not yet aimed: a waiting one if there is one, else a new copy.
  Arrow& Take(engine::Vec3 at);
  std::size_t Idle() const { return _idle.size(); }

 private:
  friend class Arrow;
  void Release(Arrow& arrow);

  engine::Ref<Arrow> _template;
  std::vector<engine::Ref<Arrow>> _idle;
};

// A new arrow of `templ` at `at`: through the template's quiver when it has one, else a copy.
Arrow& TakeArrow(Arrow& templ, engine::Vec3 at);
