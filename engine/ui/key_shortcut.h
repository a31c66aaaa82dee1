#pragma once
// Keys a widget answers to, as a press at its centre would: UiPointer::PressKey delivers a key
// to the topmost widget that carries it, is not covered by anything at its centre and takes it
// (a greyed widget refuses the key as it refuses a press).
#include <initializer_list>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class Key { Escape, Space, P, Digit1, Digit2, Digit3, Digit4, Plus, Minus };

class KeyShortcut : public Component {
 public:
  KeyShortcut() = default;
  KeyShortcut(std::initializer_list<Key> keys) : _keys(keys) {}

  void SetKeys(std::vector<Key> keys) { _keys = std::move(keys); }
  const std::vector<Key>& Keys() const { return _keys; }
  bool Answers(Key key) const;

 private:
  std::vector<Key> _keys;
};

// Key::Digit1 .. Key::Digit4 for 1 .. 4.
Key DigitKey(int digit);

}  // namespace engine
