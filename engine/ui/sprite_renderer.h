/*
 * Holds what is needed to show a picture in the world: sprite name, tint, outline and size. The
 * setters only store values, while enabling and disabling enter and remove the component from its
 * scene's set.
 */
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/picture_shape.h"

namespace engine {

// A flat picture in the world at its object's transform, `Size` world units across.
class SpriteRenderer : public Component {
 public:
  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  Vec4 Color() const { return _color; }
  void SetColor(Vec4 color) { _color = color; }
  float Alpha() const { return _color.a; }
  // Changes only the tint's alpha; a later SetColor replaces it.
  void SetAlpha(float alpha) { _color.a = alpha; }
  PictureShape Shape() const { return _shape; }
  void SetShape(PictureShape shape) { _shape = shape; }
  Vec2 Size() const { return _size; }
  void SetSize(Vec2 size) { _size = size; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _sprite;
  Vec4 _color{1.f};
  // Matters only for a sprite name the SpriteLibrary does not define.
  PictureShape _shape = PictureShape::Panel;
  Vec2 _size{1.f, 1.f};
};

}  // namespace engine
