#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/picture_shape.h"

namespace engine {

// A picture filling its RectTransform: a sprite by name (empty: a plain rectangle) tinted by a
// colour, optionally only partly filled.
class Image : public Component {
 public:
  // Radial360 starts at the top and fills clockwise; Horizontal from the left; Vertical from
  // the bottom.
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  Vec4 Color() const { return _color; }
  void SetColor(Vec4 color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  PictureShape Shape() const { return _shape; }
  void SetShape(PictureShape shape) { _shape = shape; }

  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  // 0..1; ignored with FillMethod::None.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  // Whether the image catches pointer presses (passing them to the widget it belongs to).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool catches) { _raycastTarget = catches; }

 private:
  std::string _sprite;
  Vec4 _color{1.f};
  PictureShape _shape = PictureShape::Panel;
  FillMethod _fillMethod = FillMethod::None;
  float _fillAmount = 1.f;
  bool _raycastTarget = true;
};

}  // namespace engine
