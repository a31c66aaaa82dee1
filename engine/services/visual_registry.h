#pragma once
// The enabled components of one kind in a scene, kept as they enable and disable, so that a
// renderer walks exactly what it draws instead of every object of the scene.
#include <cstddef>
#include <vector>

namespace engine {

class Scene;

template <class T>
class ActiveSet {
 public:
  explicit ActiveSet(Scene&) {}

  void Add(T* item) {
    item->_activeSlot = static_cast<int>(_items.size());
    _items.push_back(item);
  }
  void Remove(T* item) {
    const int slot = item->_activeSlot;
    if (slot < 0) return;
    T* last = _items.back();
    _items[static_cast<std::size_t>(slot)] = last;
    last->_activeSlot = slot;
    _items.pop_back();
    item->_activeSlot = -1;
  }
  const std::vector<T*>& Items() const { return _items; }

 private:
  std::vector<T*> _items;
};

}  // namespace engine
