#pragma once
// Named collision layers of one world (a world service: world.Get<Layers>()). "Default" is
// layer 0; a game registers the names it uses with Add before its scenes refer to them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
 public:
  static constexpr int kCount = 32;

  Layers();

  // -1 for a name never registered.
  int NameToLayer(std::string_view name) const;
  // Empty for a layer without a name.
  std::string LayerToName(int layer) const;
  // The layer of `name`, registering it if new. Throws std::invalid_argument for an empty name
  // and std::length_error when all layers are named.
  int Add(std::string_view name);
  // Bits of the named layers. Throws std::invalid_argument naming an unknown layer, so that a
  // misspelt name cannot silently match nothing.
  LayerMask Mask(std::initializer_list<std::string_view> names) const;
  template <class... Names>
  LayerMask Mask(const Names&... names) const {
    return Mask({std::string_view(names)...});
  }
  // Layers outside 0..31 belong to no mask.
  static LayerMask Bit(int layer);
  static bool InMask(int layer, LayerMask mask) { return (Bit(layer) & mask) != 0; }

 private:
  std::vector<std::string> _names;
};

}  // namespace engine
