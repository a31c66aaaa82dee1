/*
 * Matches keys against a widget's list and maps digits to keys, throwing for digits outside 1 to
 * 4.
 */
#include "engine/ui/key_shortcut.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

bool KeyShortcut::Answers(Key key) const { return std::find(_keys.begin(), _keys.end(), key) != _keys.end(); }

Key DigitKey(int digit) {
  if (digit < 1 || digit > 4) throw std::out_of_range("no digit key for " + std::to_string(digit));
  // Needs Digit1 to Digit4 to stay consecutive in Key.
  return static_cast<Key>(static_cast<int>(Key::Digit1) + digit - 1);
}

}  // namespace engine
