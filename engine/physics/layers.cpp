#include "engine/physics/layers.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::vector<std::string>& Names() {
  static std::vector<std::string> names = {"Default", "Mobs", "Ground"};
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  const auto& names = Names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Layers::LayerToName(int layer) {
  const auto& names = Names();
  if (layer < 0 || layer >= static_cast<int>(names.size())) return {};
  return names[static_cast<std::size_t>(layer)];
}

int Layers::Add(std::string_view name) {
  if (name.empty()) throw std::invalid_argument("a physics layer needs a name");
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = Names();
  if (names.size() >= static_cast<std::size_t>(kCount))
    throw std::length_error("no free physics layer for \"" + std::string(name) + "\"");
  names.emplace_back(name);
  return static_cast<int>(names.size()) - 1;
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) throw std::invalid_argument("unknown physics layer \"" + std::string(name) + "\"");
    mask |= Bit(layer);
  }
  return mask;
}

LayerMask Layers::Bit(int layer) {
  if (layer < 0 || layer >= kCount) return 0;
  return LayerMask{1} << layer;
}

}  // namespace engine
