#pragma once
// A shop view's subscription to the level-ups of the kind it shows. A load of the record replaces
// its kinds with new objects, so the view follows whichever one the record holds now.
#include <functional>
#include <utility>

#include "engine/core/ref.h"

namespace MenuShop {

template <class Kind>
class LevelUpFollower {
 public:
  // Hears `kind`'s level-ups from now on; the one already followed keeps its handler.
  template <class Owner>
  void Follow(Kind* kind, const Owner* owner, std::function<void()> onUpgrade) {
    if (!kind || _followed == kind) return;
    Stop(owner);
    _followed = kind;
    kind->OnUpgrade.Add(std::move(onUpgrade), owner);
  }
  void Stop(const void* owner) {
    if (Kind* old = _followed.Get()) old->OnUpgrade.RemoveOwner(owner);
    _followed = nullptr;
  }

 private:
  engine::Ref<Kind> _followed;
};

}  // namespace MenuShop
