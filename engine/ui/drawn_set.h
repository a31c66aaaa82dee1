#pragma once
// The enabled components of one kind in a scene, in the order the scene holds their objects
// (creation order), kept as they enable and disable. Renderers and the pointer walk these
// instead of every object, and still meet them in the order a scan of the scene would.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Scene;

template <class T>
class DrawnSet {
 public:
  explicit DrawnSet(Scene&) {}

  void Add(T* item) { _items.insert(std::upper_bound(_items.begin(), _items.end(), item, Before), item); }
  void Remove(T* item) {
    auto [first, last] = std::equal_range(_items.begin(), _items.end(), item, Before);
    if (auto it = std::find(first, last, item); it != last) _items.erase(it);
  }
  // Objects asked to be destroyed stay until the end of the frame; callers skip them.
  const std::vector<T*>& Items() const { return _items; }

 private:
  // Several components of one object keep their order on it.
  static bool Before(const T* a, const T* b) {
    const auto& oa = a->GetGameObject();
    const auto& ob = b->GetGameObject();
    if (&oa != &ob) return oa.SceneOrder() < ob.SceneOrder();
    return oa.IndexOf(a) < ob.IndexOf(b);
  }

  std::vector<T*> _items;
};

}  // namespace engine
