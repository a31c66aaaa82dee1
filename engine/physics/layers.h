#pragma once
// Named collision layers, shared by every scene. "Default" is layer 0; "Mobs" and "Ground" are
// always present; scenes add their own names with Add.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
 public:
  static constexpr int kCount = 32;

  // -1 for a name never registered.
  static int NameToLayer(std::string_view name);
  // Empty for a layer without a name.
  static std::string LayerToName(int layer);
  // The layer of `name`, registering it if new. Throws std::invalid_argument for an empty name
  // and std::length_error when all layers are named.
  static int Add(std::string_view name);
  // Bits of the named layers. Throws std::invalid_argument naming an unknown layer, so that a
  // misspelt name cannot silently match nothing.
  static LayerMask Mask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static LayerMask Mask(const Names&... names) {
    return Mask({std::string_view(names)...});
  }
  // Layers outside 0..31 belong to no mask.
  static LayerMask Bit(int layer);
  static bool InMask(int layer, LayerMask mask) { return (Bit(layer) & mask) != 0; }
};

}  // namespace engine
