#pragma once
// Sprites drawn from shapes: a named sprite is a stack of layers (rectangles, rounded panels,
// ellipses, font glyphs) placed in the unit square of whatever shows it. A world service
// (world.Get<SpriteLibrary>()); an Image or SpriteRenderer whose sprite name is defined here is
// drawn from its layers, each tinted by the widget's colour.
#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct SpriteLayer {
  enum class Shape { Rect, Rounded, Ellipse, Glyph };
  Shape shape = Shape::Rect;
  // Centre and size in the unit square of the picture: (0, 0) lower left, (1, 1) upper right.
  // A glyph is drawn size.y high (its font size), centred on `center`.
  Vec2 center{0.5f, 0.5f};
  Vec2 size{1.f, 1.f};
  Vec4 color{1.f};
  std::string glyph;  // UTF-8, for Shape::Glyph
};

struct SpriteShape {
  std::vector<SpriteLayer> layers;
};

class SpriteLibrary {
 public:
  void Define(const std::string& name, SpriteShape shape) { _shapes[name] = std::move(shape); }
  // Null for a name that is not defined (it is drawn the plain way).
  const SpriteShape* Find(const std::string& name) const {
    auto it = _shapes.find(name);
    return it == _shapes.end() ? nullptr : &it->second;
  }
  std::size_t Count() const { return _shapes.size(); }

 private:
  std::map<std::string, SpriteShape> _shapes;
};

}  // namespace engine
