/*
 * Keeps the names in a list whose index is the layer number; names are only appended, so a number
 * once given stays valid.
 */
#include "engine/physics/layers.h"

#include <stdexcept>

namespace engine {

Layers::Layers() : _names{"Default"} {}

int Layers::NameToLayer(std::string_view name) const {
  for (std::size_t i = 0; i < _names.size(); ++i)
    if (_names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Layers::LayerToName(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_names.size())) return {};
  return _names[static_cast<std::size_t>(layer)];
}

int Layers::Add(std::string_view name) {
  if (name.empty()) throw std::invalid_argument("a physics layer needs a name");
  // Looked up before the capacity check, so a known name still succeeds when all 32 are taken.
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  if (_names.size() >= static_cast<std::size_t>(kCount))
    throw std::length_error("no free physics layer for \"" + std::string(name) + "\"");
  _names.emplace_back(name);
  return static_cast<int>(_names.size()) - 1;
}

// Layers 0 and 2 give 1 | 4 = 5; an empty list gives 0.
LayerMask Layers::Mask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) throw std::invalid_argument("unknown physics layer \"" + std::string(name) + "\"");
    mask |= Bit(layer);
  }
  return mask;
}

LayerMask Layers::Bit(int layer) {
  // Shifting by a negative count or by the full width is undefined, so such layers get no bit.
  if (layer < 0 || layer >= kCount) return 0;
  return LayerMask{1} << layer;
}

}  // namespace engine
